#pragma once

#include "engine/ui/Image.h"

/// An image that is drawn only where the mask above it is not.
class zOutSideMask : public Image {
public:
    zOutSideMask() { SetDrawsOutsideMask(true); }
};
