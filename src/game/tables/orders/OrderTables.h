#pragma once

#include "framework/foundation/containers/nvRivetArray.h"
#include "game/tables/Table.h"

class CQuestManager;
struct TablePlayer;

/// A guest's order. Its manager fills it the first time that it is asked for.
struct CQuest {
    void Parse();

    /// Level, step and number, joined by "-".
    std::string ID;
    /// Empty until the order's row on the board has drawn one.
    std::string Guest;
    std::vector<nvItemPtr> xOrderItems;
    nvEncrypt xRewardGold;
    std::vector<nvItemPtr> xRewardItems;
    int RewardGold1st = 0, RewardGold2nd = 0;
    /// A side order, shown from player level `SubLv`.
    bool IsSub = false;
    int SubLv = 0;
    /// -1 once parsed.
    int RowNo = -1;
    CQuestManager* Parent = nullptr;
};

/// The orders of one board, in groups by level and step.
class CQuestManager {
public:
    /// "main", or an event board whose rows in "mgevent_quest" begin with its name and "_".
    explicit CQuestManager(const std::string& board);
    CQuestManager(const CQuestManager&) = delete;

    /// Empty when there is no such group.
    const std::vector<CQuest*>& GetQuestList(int level, int step);
    CQuest* GetQuest(std::string_view id);
    /// Every order's id, in table order.
    std::vector<std::string> GetQuestIds() const { return m_orders.Keys(); }
    bool IsCheckQuest(int level, int step) const;
    Json GetQuestJSON(int row) const;
    /// The pieces that the group at this level and step and those after it ask for, in order, repeats included.
    std::vector<std::string> GetComingPieces(int level, int step, int groups);

private:
    void Add(const std::string& id, int row);

    OrderedMap<std::string, CQuest> m_orders;
    OrderedMap<std::string, std::vector<CQuest*>> m_dicQuest;
    nvRivetArray m_jsonQuest;
};

/// One mission of a special order.
struct CQuestEvent {
    std::string ID;
    nvItemPtr Quest, Reward;
};

/// A special order.
struct CQuestEventList {
    std::string ID, Judge;
    /// The tutorial bit that marks it as cleared.
    int Index = 0;
    std::vector<nvItemPtr> RewardItems, MissionList, MissionRewardList;
    std::vector<CQuestEvent> EventList;
    /// The weighted table that holds its drop.
    std::string RemoveRate;
    int RemoveLv = 0;
    /// The largest count among its missions.
    int MaxNum = 0;
};

class CQuestEventManager : public Table<CQuestEventList> {
public:
    explicit CQuestEventManager(const TablePlayer& player);
    CQuestEventList* GetQuestEvent(std::string_view event) { return Find(event); }
};
