#pragma once

#include "engine/scene/Component.h"

/// The town's button for the offer to try another app. The feature is not there yet.
class btnAdCross : public Component {
public:
    void Check() { SetActive(false); }
};
