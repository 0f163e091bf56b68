#pragma once

#include <optional>
#include "framework/services/tools/AssetType.h"
#include "game/rewards/Reward_SQ.h"

/// Rules for single rewards: their names, their labels, and how to grant one that the queue has not paid.
class Extensions_ZoviDivave {
public:
    /// Grants a plain reward at once. Boxes, card packs and event items are left to their own roads.
    static void ApplyRewardToPlayer(const nvItem& item);
    /// Pays whatever is still owed of a reward that gets no ceremony: a box gives its contents, and a card pack is
    /// kept.
    static void Settle(Reward_SQ& reward);
    /// Puts a card pack that cannot be opened now into the reward inventory, closed.
    static void KeepUnopened(Reward_SQ& pack);

    static RecieveRewardType DetermineRewardType(const std::string& id);
    /// Every kind of gold becomes plain "gold".
    static std::string RewardNameToAssetName(const std::string& name);
    /// "x2", "150", "1.5K"; empty for a single one.
    static std::string RewardAmountToString(const nvItem& item);

    /// In any letter case.
    static std::optional<AssetType> FindAssetType(std::string_view id);
    /// Gold, with a warning, for an id that is no asset's name.
    static AssetType ToAssetType(const nvEncrypt& id);
    static std::string AssetName(AssetType type);
};
