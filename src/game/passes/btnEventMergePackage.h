#pragma once

#include "engine/scene/Component.h"

/// The town's button for the merge event's package. The feature is not there yet.
class btnEventMergePackage : public Component {
public:
    void Check() { SetActive(false); }
    void SetNew(bool) {}
};
