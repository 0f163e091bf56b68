#pragma once

#include "engine/scene/Component.h"

/// The town's button for the merge event. The feature is not there yet.
class btnEventMerge : public Component {
public:
    void Check() { SetActive(false); }
};
