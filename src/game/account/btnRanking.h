#pragma once

#include "engine/scene/Component.h"

/// The town's button for the ranking. The feature is not there yet.
class btnRanking : public Component {
public:
    void Check() { SetActive(false); }
};
