#pragma once

#include "engine/scene/Component.h"

struct CButtonSeasonPass;

/// The town's button for a season pass. The feature is not there yet.
class btnSeasonPass : public Component {
public:
    void Check(const CButtonSeasonPass&) { SetActive(false); }
};
