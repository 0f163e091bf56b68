#pragma once

#include "engine/scene/Component.h"

struct CButtonCheckIn30Pass;

/// The town's button for a 30-day check-in pass. The feature is not there yet.
class btnCheckIn30Pass : public Component {
public:
    void Check(const CButtonCheckIn30Pass&) { SetActive(false); }
};
