#pragma once

#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "game/shell/GamePopup.h"

class Image;
class Label;
class MoneyPanel;
class btnCheckIn30Pass;
class uiCheckIn30Pass;
struct CPass;
struct CPassList;

/// A day of a 30-day check-in pass: waiting, claimable once the days counted reach it, or claimed.
class prefabCheckIn30 : public Component {
public:
    static void Describe(Schema<prefabCheckIn30>& schema);

    void Init(uiCheckIn30Pass* list, const CPassList& day);
    /// Shows the cell for this many days counted.
    void Check(int days);
    bool IsRewardOK() const;
    void OnClickReward();
    void OnClickOpenCollection();
    int Day() const;

    Ref<Label> DayText, NumText, GetText;
    Ref<Image> ItemImage;
    Ref<Node> CompletedButton, RewardButton, Timer, DetailInfo;

private:
    const CPassList* m_cPass = nullptr;
    uiCheckIn30Pass* m_parent = nullptr;
    int m_nRewardNum = 0;
    int m_nDays = 0;
};

/// The day list of a 30-day check-in pass: one cell for each row of the pass's day table, the first child of
/// `ContentList` being the one copied.
class uiCheckIn30Pass : public Component {
public:
    static void Describe(Schema<uiCheckIn30Pass>& schema);

    void Init(const std::string& code);
    void Open() { Refresh(); }
    void Refresh();
    /// Marks the day claimed and grants it, in one step.
    void AddRewardItem(int day, const CPassList& row, Node* at, int amount, bool free);
    void OnClose();
    const std::string& PassCode() const { return m_sPassCode; }
    void SetMoney(MoneyPanel* money) { m_money = money; }
    /// Shows the OK button once no day waits for its tap: then closing is what there is to do.
    void RefreshOk();

    Ref<Node> ContentList, OkButton;

private:
    MoneyPanel* m_money = nullptr;
    std::string m_sPassCode;
    std::vector<Ref<prefabCheckIn30>> m_listCheckIn30;
    int m_nDay = -1;
};

/// The popup of a 30-day check-in pass: its name and dates, and its day list. Opened by the town's button; opened by
/// name alone it shows nothing.
class ui_CheckIn30_Event : public GamePopup {
public:
    static void Describe(Schema<ui_CheckIn30_Event>& schema);

    void onOpen() override {}
    void Open(btnCheckIn30Pass* button);
    void Close() override;
    void OnClickTestLevelUp();
    /// "M/d~M/d": the first day of the season and the later of its last day and the pass's end date.
    static std::string DateText(const CPass& pass);

    Ref<Node> EventList, CheckInList;
    Ref<Label> EventNameText, EventDateText;
    Ref<MoneyPanel> Money;

private:
    const CPass* m_cPass = nullptr;
    Ref<uiCheckIn30Pass> m_uiCheckIn30;
    Ref<btnCheckIn30Pass> m_cButtonPass;
};
