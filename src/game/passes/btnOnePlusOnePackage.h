#pragma once

#include "engine/scene/Component.h"

/// The town's button for the one-plus-one package. The feature is not there yet.
class btnOnePlusOnePackage : public Component {
public:
    void Check() { SetActive(false); }
};
