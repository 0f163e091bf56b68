#pragma once

#include <string>

/// One move for the dancing guests: a turn if it has a `Direction`, else an animation.
struct CDancePartyAction {
    /// "left", "right" or "flip".
    std::string Direction;
    std::string Animation;
    /// The range of the animation's speed.
    float TimeScale1 = 0, TimeScale2 = 0;
    bool Loop = false;
    float Delay = 0;
    /// The chance in 100 that a turn is taken.
    float Percent = 100;

    bool operator==(const CDancePartyAction&) const = default;
};
