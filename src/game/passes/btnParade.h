#pragma once

#include "engine/scene/Component.h"

/// The town's button for the weekly parade. The feature is not there yet.
class btnParade : public Component {
public:
    void Check() { SetActive(false); }
    void OnTimerEndParade() { SetActive(false); }
};
