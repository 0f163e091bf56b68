#pragma once

#include <vector>

#include "game/events/common/nvUIEventHooks.h"

/// What the event centre asks of the town bingo whether or not its main is live: whether it may run at all (only
/// with valid tables), and what its end pays (every reward still held).
class uie_TownBingo_Hooks {
public:
    static nvUIEventHook Make();
    static bool IsTarget(const nvUIEventHookContext& context);
    static std::vector<nvItemPtr> Settle(const nvUIEventHookContext& context);
};
