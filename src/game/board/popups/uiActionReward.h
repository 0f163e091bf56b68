#pragma once

#include <functional>
#include <string>

#include "game/shell/GamePopup.h"

/// The little scene with which a reward piece pays. Registered as "ActionReward".
class uiActionReward : public GamePopup {
public:
    /// The position is the piece's, in world units. False when the scene did not start.
    bool Open(const std::string& scene, Vec2 position, std::function<void()> reward);
};
