#pragma once

#include "engine/scene/Component.h"

/// The town's button for a floor's parade. The feature is not there yet.
class btnShopParade : public Component {
public:
    void Check() { SetActive(false); }
};
