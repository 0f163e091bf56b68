#pragma once

#include <set>

#include "engine/core/Math.h"
#include "game/tables/Table.h"

/// When a merge event runs.
/// A schedule with a weekday rule ("event_week", as the timed events have it) runs again every week: each run is a
/// schedule of its own, whose id is the rule's id, "@" and the run's first date.
struct CEventMergeSchedule {
    std::string ID, StartDate, EndDate;
    /// Days of play for each player; below 1, play runs to the end of the window.
    int EventDay = 0;
    nvEncrypt xLv, xEvent;
    /// The weights of a drop of 1, 2, 3... event items, joined by ",".
    nvEncrypt xRate;
};

/// A merge event as one schedule runs it.
struct CEventMerge {
    /// The last second of the end date, in local seconds.
    int64_t EndTimer() const;
    /// The level gate; never below 10.
    int GetLv() const;
    bool IsPeriod() const { return EventDay < 1; }
    /// Draws the merges until the next drop.
    int GetRandNum() const;
    void SetRate(const std::vector<std::string>& weights);
    /// Draws how many event items drop; 0 without weights.
    int GetRandItemNum() const;

    /// The schedule's id and the event's.
    std::string SID, ID;
    nvEncrypt xStartNum;
    Color EventColor, BackColor, OddSlotColor, EvenSlotColor;
    int StartRand = 0, EndRand = 0;
    nvItemPtr xItem, xMission;
    std::vector<nvItemPtr> xMissions;
    /// One a mission, as in `EventRewards`.
    std::vector<nvItemPtr> xRewardMissions, xRewardMissionAlt, xRewardMissionBonus;
    /// The final reward; the last two may be null.
    nvItemPtr xRewardItem, xRewardItemAlt, xRewardItemBonus;
    nvEncrypt xParade, xCheckIn;
    std::string StartDate, EndDate;
    int EventDay = 0;
    int m_nTotalRate = 0;
    std::vector<int> m_arrRate;
    std::string EventLog;
    const CEventMergeSchedule* Schedule = nullptr;
};

struct CEventMergeSupriseGift {
    std::string ID;
    /// The mission rewards after which it is offered.
    std::set<int> RewardNo;
    nvEncrypt xRewardNo;
    /// Minutes that it stays.
    nvEncrypt xMin;
    std::vector<nvItemPtr> xItems;
};

/// The schedules of merge events. An event is built when it is first asked for; null when "emerge" lacks its row.
class CEventMergeManager : public Table<CEventMergeSchedule> {
public:
    CEventMergeManager();

    CEventMerge* GetEvent(std::string_view scheduleId);
    CEventMerge* GetEvent(const CEventMergeSchedule& schedule);
    std::string GetEventID(std::string_view scheduleId);
    /// The event of the first schedule whose window holds this "yyyy-MM-dd".
    CEventMerge* CheckEvent(std::string_view date);

    /// The event's own gift, else the row "default".
    CEventMergeSupriseGift* GetSupriseGift(std::string_view eventId);
    bool IsSupriseGiftRewardNo(std::string_view eventId, int rewardNo);

private:
    /// The run of a weekday rule that holds this date; null on a day that is off.
    CEventMergeSchedule* RunOf(std::string_view ruleId, std::string_view date);

    struct WeeklyRule {
        CEventMergeSchedule Schedule;
        std::vector<int> Week, StartDays;
    };
    std::vector<WeeklyRule> m_listWeekly;
    Table<CEventMerge> m_dicEvent;
    Table<CEventMergeSupriseGift> m_dicSupriseGift;
};
