#pragma once

#include "engine/scene/Component.h"

/// The town's button for the VIP package. The feature is not there yet.
class btnVipPackage : public Component {
public:
    void Check() { SetActive(false); }
};
