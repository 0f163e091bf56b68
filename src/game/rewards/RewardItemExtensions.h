#pragma once

#include "game/rewards/Reward_SQ.h"

/// Ceremony data kept beside plain item records, for code that has no `Reward_SQ`. An item is known by its identity.
class RewardItemExtensions {
public:
    static void SetRewardType(const nvItemPtr& item, RecieveRewardType type);
    /// Decided from the id, unless one was set.
    static RecieveRewardType GetRewardType(const nvItemPtr& item);
    static void SetInsideRewards(const nvItemPtr& item, std::vector<nvItemPtr> inside);
    static std::vector<nvItemPtr> GetInsideRewards(const nvItemPtr& item);
    static void SetStartPosition(const nvItemPtr& item, Vec2 position);
    static Vec2 GetStartPosition(const nvItemPtr& item);
    static void RemoveRewardData(const nvItemPtr& item);
    static void ClearRewardData();
};
