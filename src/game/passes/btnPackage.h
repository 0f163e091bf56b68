#pragma once

#include "engine/scene/Component.h"

/// The town's button for an anniversary package. The feature is not there yet.
class btnPackage : public Component {
public:
    void Check() { SetActive(false); }
};
