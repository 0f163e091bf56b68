#pragma once

#include "engine/scene/Component.h"

/// The town's button for the beginner's pass. The feature is not there yet.
class btnBeginnerPass : public Component {
public:
    void Check() { SetActive(false); }
};
