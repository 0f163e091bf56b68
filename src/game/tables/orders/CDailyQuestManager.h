#pragma once

#include "framework/foundation/random/nvRangeChecker.h"
#include "game/tables/Table.h"

struct TablePlayer;

struct CDailyQuest {
    nvItemPtr xMission, xReward;
};

/// A daily challenge: its missions, and the reward for completing them all.
struct CDailyQuestList : std::vector<CDailyQuest> {
    std::string QuestID;
    nvRangeChecker RangeLvChecker;
    nvEncrypt xRate;
    nvItemPtr xRewardItem;
};

class CDailyQuestManager : public Table<CDailyQuestList> {
public:
    explicit CDailyQuestManager(const TablePlayer& player);

    CDailyQuestList* GetDailyQuest(std::string_view id) { return Find(id); }
    /// A weighted draw among the challenges that are open at the player's level.
    CDailyQuestList* GetDrawLotsDailyQuest();

private:
    const TablePlayer& m_player;
};
