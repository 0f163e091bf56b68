#include "game/passes/PassSteps.h"

#include <algorithm>

#include "game/tables/events/PassTables.h"

int StepsReached(int progress, int stepSize, int steps) {
    if (stepSize <= 0 || progress <= 0) return 0;
    return std::min(progress / stepSize, steps);
}

PassReward RewardOf(const CPassList& step, bool free) {
    const std::string& named = free ? step.RewardItem : step.RewardItemAD;
    if (!named.empty()) return {named, 0};
    return {step.Item, free ? step.Reward : step.RewardAD};
}
