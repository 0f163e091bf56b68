#pragma once

#include <map>
#include <string>
#include <vector>

#include "framework/foundation/cells/nvItem.h"

/// The account-link offer's rules that its entries share: whether an entry shows, and the reward table by medium code
/// (the table "almedia_reward_media"), whose "freecash_int" row is the link reward.
class AlmediaManager {
public:
    static constexpr const char* PREF_LINK_REWARD = "almedia_link_reward";
    static constexpr const char* FLAG_KEY = "almedia_active";
    static constexpr const char* LEVEL_KEY = "almedia_level";
    static constexpr const char* ARRAY_REWARD_MEDIA = "almedia_reward_media";
    static constexpr const char* DEFAULT_REWARD_CODE = "freecash_int";

    /// The remote switch is on and the player has the level.
    static bool IsEntryUnlocked();
    /// Codes compare without regard to case.
    static const std::map<std::string, std::vector<nvItemPtr>>& GetRewardMediaTable();
    static std::vector<nvItemPtr> GetLinkRewardItems();
    /// Into the player's counters; an id of no handled kind is reported and not granted.
    static void GiveItemDirect(const std::string& id, int count);
};
