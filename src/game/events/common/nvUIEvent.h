#pragma once

#include <optional>

#include "engine/core/OrderedMap.h"
#include "framework/foundation/random/nvWell512.h"
#include "game/events/common/nvUIEventTypes.h"
#include "game/events/common/tables/EventWeek.h"
#include "game/events/common/tables/nvEtcVal.h"

class TableRow;
class nvEncryptDictionary;
class nvUIEventGetItemWhereList;
class nvUIEventGetItemWhereManager;

/// The columns that an event's own row and its schedule rows share.
struct EventTerms {
    explicit EventTerms(const TableRow& row);

    nvEncrypt xID;
    /// Plays a run; 0 or less for no limit.
    int RepeatCount = 0;
    /// Both empty for no range.
    std::string EventStartDate, EventEndDate;
    EventWeek Week;
    /// The column that the event's own tables use in place of "reward".
    nvEncrypt xReward;
    nvEtcVal xEtc1, xEtc2, xEtc3, xEtc4, xEtc5, xTheme;
};

/// A row of "uie_list_schedule": it overrides its event on its dates.
struct nvUIEventSchedule : EventTerms {
    explicit nvUIEventSchedule(const TableRow& row);

    /// When a run that began now would end; 0 if the row does not cover today.
    int64_t EndOfRun() const;

    Json GetItem1, GetItem2;
};

struct nvUIEventGetItemWhereListRatio {
    float Ratio = 1;
    std::shared_ptr<const nvUIEventGetItemWhereList> WhereList;
};

/// One event's row of "uie_list", with its calendar, its drops and the state of its run. Times are local seconds.
class nvUIEvent : public EventTerms {
public:
    nvUIEvent(const TableRow& row, std::shared_ptr<nvEncryptDictionary> data, nvUIEventGetItemWhereManager& sources);

    // ---- The calendar
    void AddSchedule(const TableRow& row) { m_listSchedule.emplace_back(row); }
    /// Whether a run may start now. Sets `Timer` to its end, or to 0.
    bool CheckEvent();
    /// Applies the first schedule row that covers today, and gives its end; 0 for none.
    int64_t CheckScheduleList();
    int getEventDay() const;
    std::pair<std::string, std::string> GetEventPeriod() const { return Week.GetEventPeriod(); }

    // ---- The run. `State` is None after a restart until the event has been checked; the rest is read from the save.
    void SetState(nvUIEventState state);
    nvUIEventState GetState() const { return State; }
    bool IsPlay() const { return State == nvUIEventState::Play; }
    int64_t GetTimer() const;
    bool IsExpired() const;
    bool IsRepeat() const { return RepeatCount != 1; }
    int GetRepeatCount() const { return RepeatCount; }
    /// The currency's id, and how much of it the player holds.
    std::string GetItem() const { return xNeedItem->xID.AsString(); }
    int GetItemNum() const;
    /// The row's items from the column that the run names, if it has any there, or else from `column`.
    std::vector<nvItemPtr> GetRewardItems(const Json& row, std::string_view column = "reward") const;

    // ---- Drops, for an action key such as "merge_3". Every call rolls afresh.
    float GetWhereItemNum(std::string_view key) const;
    /// Whole units; the fraction is carried over to the next drop.
    int WhereEarnNum(std::string_view key);
    /// Appends one draw from each weighted table that is linked to the key's source. The draws come from the event's
    /// own stream (seeded from the run's seed and the event's id), so an event's drops move no other draw.
    void GetWhereProbItems(std::string_view key, std::vector<nvItemPtr>& drawn) const;
    float ItemPoint() const;
    void SetItemPoint(float carry);

    // ---- Drops that were kept back
    bool IsKeepEventItem() const { return IsPlay() && GetKeepEventItemNum() > 0; }
    int GetKeepEventItemNum() const;
    /// Both move them into the currency.
    void FlushKeepEventItem();
    std::optional<nvKeepEventItem> GetKeepEventItem();

    std::string ButtonTheme;
    nvEncrypt xEventDay, xLv, xTimeLimit, xPackWeek, xStartBonus, xGetRatio;
    nvItemPtr xNeedItem;
    bool IsStartPopup = false, IsPlayPopup = false, IsEndPopup = false, IsPlayTutorial = false;
    /// A player who spent less than this sees no finish window.
    int FinishUseItem = 0;
    std::vector<nvUIEventGetItemWhereListRatio> GetItemWhereListRatio;
    std::vector<nvItemPtr> GetItemProbList;

    std::shared_ptr<nvEncryptDictionary> xEventData;
    int64_t Timer = 0;
    nvUIEventState State = nvUIEventState::None;
    /// The button that checked the event last.
    Ref<nvUIEventButton> EventButton;

private:
    int64_t EndOfOwnRun() const;
    void Apply(const nvUIEventSchedule& schedule);
    void AddItemWhereListRatio(const Json& getitem, const Json& getitem2);

    nvUIEventGetItemWhereManager* EventWhereManager;
    std::vector<nvUIEventSchedule> m_listSchedule;
    /// The stream of the weighted drops, made again whenever the run is seeded anew.
    mutable std::optional<nvWell512> m_dropRand;
    mutable uint64_t m_dropSeedings = 0;
};
