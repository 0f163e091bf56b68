#pragma once

#include "engine/scene/Component.h"

/// The town's button for the merge event's parade. The feature is not there yet.
class btnEventMergeParade : public Component {
public:
    void Check() { SetActive(false); }
};
