#pragma once

#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "framework/foundation/cells/nvItem.h"
#include "game/passes/uiCheckIn2.h"
#include "game/shell/GamePopup.h"

class Label;
class MoneyPanel;
class nvHourTimer;
class uiCheckInEvent;
struct CCheckIn2;

/// The merge event's check-in days, kept in the event's own record so that a new event starts them afresh: seven days,
/// one claimed a calendar date. As with the weekly check-in, the latest date claimed is kept beside the day's mark, so
/// that a clock put back between two runs claims nothing until it passes that date again.
namespace CheckInEventDays {
/// Set once day 7 has been claimed.
constexpr int kDone = 9;
int Claimed();
bool IsDone();
void SeeDate(const std::string& today);
bool ClaimedToday(const std::string& today);
bool CanClaim(const std::string& today);
/// Marks today's claim; the seventh also ends the check-in.
void MarkClaimed(const std::string& today, bool lastDay);
}  // namespace CheckInEventDays

/// A day of the merge event's check-in: waiting for its day, claimable on it, or claimed. The days run 0 to 6 once.
class prefabCheckInDayEvent : public Component {
public:
    static void Describe(Schema<prefabCheckInDayEvent>& schema);

    void Set(uiCheckInEvent* popup, int day, nvItemPtr item, const std::vector<nvItemPtr>* items7);
    bool IsReward() const;
    void OnClickReward();
    void OnClickOpenCollection();

    Ref<Node> GetButton, RewardedGroup, TimeGroup;
    std::vector<ChkInSlotItem> SlotList;
    Ref<Label> FreeGetText, DayText;

private:
    int x_nDay = 0;
    /// The days claimed as they stood when the cell was bound.
    int x_nRewardDay = 0;
    nvItemPtr x_Item;
    std::vector<nvItemPtr> x_Item7;
    uiCheckInEvent* m_uiCheckInEvent = nullptr;
};

/// "CheckInEvent": the seven days of the running merge event's check-in. The town's button opens it with the event's
/// row; opened by name alone it shows nothing.
class uiCheckInEvent : public GamePopup {
public:
    static void Describe(Schema<uiCheckInEvent>& schema);

    void onOpen() override {}
    void Open(CCheckIn2* row);
    void Close() override;
    void OnClose() override;
    void OnChangeRewarded();
    std::string GetEventLog() const;
    MoneyPanel* GetMoney() const { return Money.Get(); }

    /// Shows once no day waits for its tap: then closing is what there is to do.
    Ref<Node> OkButton;
    Ref<Node> EventList, EventPeriod;
    Ref<Label> TitleText, EventPeriodText;
    Ref<nvHourTimer> EventTimer;
    Ref<MoneyPanel> Money;

private:
    void refreshWeek();
    void refreshOk();

    std::vector<Ref<prefabCheckInDayEvent>> m_listDay6;
    CCheckIn2* m_cWeek = nullptr;
    std::string m_sDate, m_sEventID;
    bool m_bChangeRewarded = false;
};
