#pragma once

#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "framework/foundation/cells/nvItem.h"
#include "game/shell/GamePopup.h"

class Image;
class Label;
class MoneyPanel;
class uiCheckIn2;
struct CCheckIn2;

/// The weekly check-in's saved days, in the store "Main": one claim a calendar date. The latest date claimed is kept
/// apart from the day's own mark, so that a clock moved back between two runs finds no day to claim until it passes
/// that date again, and a clock moved forward and back again claims each date at most once and loses none.
namespace CheckIn2Days {
/// The latest date on which the board opened the check-in by itself.
constexpr const char* kShownByItself = "ChkIn2_Auto";
/// Days claimed so far; the day of the week is this modulo 7, the week this divided by 7.
int Claimed();
/// Starts a new date: the day's claim mark is emptied when the date differs from the last one seen.
void SeeDate(const std::string& today);
bool ClaimedToday(const std::string& today);
/// True while today is after every date claimed and today's claim is not taken.
bool CanClaim(const std::string& today);
/// Marks the claim: the next day is counted, and today and the latest date claimed are today.
void MarkClaimed(const std::string& today);
}  // namespace CheckIn2Days

/// A reward and its count, in a cell of a check-in day.
struct ChkInSlotItem {
    static void Describe(Schema<ChkInSlotItem>& schema);

    /// Its icon, its count when above 1, and the info button for items that have a page.
    void Show(const nvItemPtr& item) const;

    Ref<Image> ItemImage;
    Ref<Label> ItemNumText;
    Ref<Node> InfoButton;
};

/// Grants a check-in day, each reward flying from its slot (or from the cell), and returns the log text: "id:count"
/// for an ordinary day, "id:count," for each reward of day 7.
std::string GrantCheckInDay(Node* cell, const nvItemPtr& item, const std::vector<nvItemPtr>& items7,
                            const std::vector<ChkInSlotItem>& slots, MoneyPanel* money);

/// A day of the weekly check-in: waiting for its day, claimable on it, or claimed.
class prefabCheckIn2Day : public Component {
public:
    static void Describe(Schema<prefabCheckIn2Day>& schema);

    /// Binds the cell to a day index (0 to 6) and its reward: one item for an ordinary day, a list for day 7.
    void Set(uiCheckIn2* screen, int day, nvItemPtr item, const std::vector<nvItemPtr>* items7);
    bool IsReward() const;
    void OnClickReward();
    void OnClickOpenCollection();
    int Day() const { return x_nDay; }

    Ref<Node> GetButton, RewardedGroup, TimeGroup;
    std::vector<ChkInSlotItem> SlotList;
    Ref<Label> FreeGetText, DayText;

private:
    int x_nDay = 0;
    nvItemPtr x_Item;
    std::vector<nvItemPtr> x_Item7;
    uiCheckIn2* m_uiCheckIn2 = nullptr;
};

/// "CheckIn2": seven days of rewards a week, one day claimed a date, the weeks of the check-in table in turn.
class uiCheckIn2 : public GamePopup {
public:
    static void Describe(Schema<uiCheckIn2>& schema);

    void onCreate() override;
    void onOpen() override { Open(); }
    void Open();
    void Close() override;
    void OnClose() override;
    void OnChangeRewarded();
    MoneyPanel* GetMoney() const { return Money.Get(); }

    /// Shows once no day waits for its tap: then closing is what there is to do.
    Ref<Node> OkButton;
    Ref<Node> Day1_6List, Day7CharList;
    Ref<prefabCheckIn2Day> Day7;
    Ref<MoneyPanel> Money;

private:
    void onShowScreen();
    void refreshWeek();
    void refreshOk();

    std::vector<Ref<prefabCheckIn2Day>> m_listDay6;
    CCheckIn2* m_cWeek = nullptr;
    std::string m_sDate;
    bool m_bChangeRewarded = false;
};
