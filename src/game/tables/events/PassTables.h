#pragma once

#include "game/tables/Table.h"

struct TablePlayer;

struct CPass {
    std::string ID;
    nvEncrypt xEventDate, xEndDate, xLimitLv;
    std::string Bonus;
    /// The progress that a step takes, and the number of steps.
    nvEncrypt xStep, xNum;
    /// Whether adverts unlock the second track, and whether there is a paid one.
    nvEncrypt xIsAd, xIsPass;
    nvEncrypt xInApp;
};

class CPassManager : public Table<CPass> {
public:
    CPassManager();
    CPass* GetPass(std::string_view code) { return Find(code); }
};

/// A step of a pass. Those of "level_pass" and "mission_pass" name an item for each track; the rest give counts.
struct CPassList {
    int No = 0;
    std::string Item;
    int Reward = 0, RewardAD = 0;
    std::string RewardItem, RewardItemAD;
    std::vector<nvItemPtr> xItems;
};

class CPassListManager : public Table<CPassList, int> {
public:
    explicit CPassListManager(std::string_view table);
    CPassList* GetPassList(int step) { return Find(step); }
};

/// A week of check-in rewards, or the check-in of an event.
struct CCheckIn2 {
    std::string ID;
    /// The reward of each of the first six days, and that of the seventh.
    std::vector<nvItemPtr> xDay6, xDay7;
    std::string BGColor;
    std::string EventStartDate, EventEndDate;
    int EventDay = 0;
    std::string EventLog;
};

/// Weeks are kept under their number from 0, events under their id.
class CCheckIn2Manager : public Table<CCheckIn2> {
public:
    explicit CCheckIn2Manager(const TablePlayer& player);

    int GetWeekNum() const { return m_nWeekNum; }
    CCheckIn2* GetWeek(int week);
    CCheckIn2* GetEvent(std::string_view id);
    /// The first event whose window holds this "yyyy-MM-dd".
    CCheckIn2* FindEvent(std::string_view date);

private:
    int m_nWeekNum = 0;
};
