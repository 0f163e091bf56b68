#include "game/passes/uiCheckIn2.h"

#include <exception>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/scene/Schema.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "framework/foundation/nvTransform.h"
#include "framework/foundation/stores/nvEncryptDB.h"
#include "framework/foundation/time/nvDateTime.h"
#include "framework/online/games/PlayGamesAchievements.h"
#include "framework/services/language/nvLangMng.h"
#include "framework/services/sound/GameSnd.h"
#include "framework/services/text/nvInteger.h"
#include "game/board/uiMerge/uiMerge.h"
#include "game/player/Player/Player.h"
#include "game/player/money/MoneyPanel.h"
#include "game/rewards/RewardQueueManager.h"
#include "game/shell/Main/Main.h"
#include "game/shell/tutorial/TutorialMask.h"
#include "game/tables/GameDataManager.h"
#include "game/tables/events/PassTables.h"

REGISTER_COMPONENT(prefabCheckIn2Day, Component);
REGISTER_COMPONENT(uiCheckIn2, GamePopup);

namespace CheckIn2Days {
namespace {
constexpr const char* kDay = "ChkIn2_Day";
constexpr const char* kDate = "ChkIn2_Date";
constexpr const char* kReward = "ChkIn2_Reward";
constexpr const char* kLatest = "ChkIn2_Last";

nvEncryptDB& Store() {
    return *Player::DB2;
}

/// The latest date claimed; a save from before it was kept has only the day's mark.
std::string Latest() {
    std::string latest = Store().GetString(kLatest);
    return latest.empty() ? Store().GetString(kReward) : latest;
}
}  // namespace

int Claimed() {
    return Store().GetInt(kDay);
}

void SeeDate(const std::string& today) {
    if (Store().GetString(kDate) == today) return;
    Store().SetString(kDate, today);
    Store().SetString(kReward, "");
}

bool ClaimedToday(const std::string& today) {
    return Store().GetString(kReward) == today;
}

bool CanClaim(const std::string& today) {
    // Dates are "yyyy-MM-dd", which order as text.
    return !ClaimedToday(today) && today > Latest();
}

void MarkClaimed(const std::string& today) {
    Store().SetString(kReward, today);
    Store().SetString(kLatest, today);
    Store().SetInt(kDay, Claimed() + 1);
}
}  // namespace CheckIn2Days

void ChkInSlotItem::Describe(Schema<ChkInSlotItem>& schema) {
    schema.Field("ItemImage", &ChkInSlotItem::ItemImage)
        .Field("ItemNumText", &ChkInSlotItem::ItemNumText)
        .Optional("InfoButton", &ChkInSlotItem::InfoButton);
}

void prefabCheckIn2Day::Describe(Schema<prefabCheckIn2Day>& schema) {
    schema.Field("GetButton", &prefabCheckIn2Day::GetButton)
        .Field("RewardedGroup", &prefabCheckIn2Day::RewardedGroup)
        .Field("TimeGroup", &prefabCheckIn2Day::TimeGroup)
        .Field("SlotList", &prefabCheckIn2Day::SlotList)
        .Optional("FreeGetText", &prefabCheckIn2Day::FreeGetText)
        .Optional("DayText", &prefabCheckIn2Day::DayText)
        .Handler("OnClickReward", &prefabCheckIn2Day::OnClickReward)
        .Handler("OnClickOpenCollection", &prefabCheckIn2Day::OnClickOpenCollection);
}

void ChkInSlotItem::Show(const nvItemPtr& item) const {
    if (!item) return;
    const std::string id = item->ToString();
    const int count = item->xNum.AsInt();
    if (ItemImage) ItemImage->SetSprite(Main::GetSprite(id));
    if (ItemNumText) {
        ItemNumText->SetText(nvInteger::ToComma(count));
        ItemNumText->SetActive(count > 1);
    }
    SetActiveIfAny(InfoButton, Main::IsSpecialItemHelp(id));
}

std::string GrantCheckInDay(Node* cell, const nvItemPtr& item, const std::vector<nvItemPtr>& items7,
                            const std::vector<ChkInSlotItem>& slots, MoneyPanel* money) {
    const auto grant = [&](const nvItemPtr& reward, Node* at) {
        if (!reward) return;
        const MoneyPanel::GrantResult granted = MoneyPanel::Grant(reward, 1, money != nullptr);
        if (money) money->AddPaid(granted, (at ? at : cell)->Position());
    };
    std::string log;
    if (items7.empty()) {
        grant(item, cell);
        if (item) log = item->ToString() + ":" + std::to_string(item->xNum.AsInt());
        return log;
    }
    for (size_t i = 0; i < items7.size(); ++i) {
        if (!items7[i]) continue;
        Node* at = i < slots.size() && slots[i].ItemImage ? slots[i].ItemImage->GetNode() : cell;
        grant(items7[i], at);
        log += items7[i]->ToString() + ":" + std::to_string(items7[i]->xNum.AsInt()) + ",";
    }
    return log;
}

void prefabCheckIn2Day::Set(uiCheckIn2* screen, int day, nvItemPtr item, const std::vector<nvItemPtr>* items7) {
    m_uiCheckIn2 = screen;
    x_nDay = day;
    x_Item = std::move(item);
    x_Item7 = items7 ? *items7 : std::vector<nvItemPtr>{};
    if (items7)
        for (size_t i = 0; i < SlotList.size() && i < x_Item7.size(); ++i) SlotList[i].Show(x_Item7[i]);
    else if (!SlotList.empty())
        SlotList[0].Show(x_Item);
    if (DayText) DayText->SetText(Format(nvLangMng::GetText("CHECKIN2_DAY"), day + 1));

    const std::string today = nvDateTime::GetDate();
    // A clock behind the latest date claimed shows the days as they stood after that claim.
    const int claimed = CheckIn2Days::Claimed() - (CheckIn2Days::CanClaim(today) ? 0 : 1);
    const int a = claimed % 7;
    const bool claimable = IsReward();
    SetActiveIfAny(RewardedGroup, a >= x_nDay && !claimable);
    SetActiveIfAny(GetButton, claimable);
    SetActiveIfAny(TimeGroup, a + 1 == x_nDay);
    if (FreeGetText && claimable) FreeGetText->SetTextKey("FREEGIFT_GET");
}

bool prefabCheckIn2Day::IsReward() const {
    return CheckIn2Days::CanClaim(nvDateTime::GetDate()) && CheckIn2Days::Claimed() % 7 == x_nDay;
}

void prefabCheckIn2Day::OnClickReward() {
    if (!Main::CheckNetwork() || !IsReward()) return;
    GameSnd::Play("check");
    SetActiveIfAny(RewardedGroup, true);

    // The day is marked and its reward granted in one step, before anything is shown, so that the next save holds
    // both or neither.
    const int day = CheckIn2Days::Claimed() % 7 + 1;
    CheckIn2Days::MarkClaimed(nvDateTime::GetDate());
    const std::string log =
        GrantCheckInDay(GetNode(), x_Item, x_Item7, SlotList, m_uiCheckIn2 ? m_uiCheckIn2->GetMoney() : nullptr);
    RewardQueueManager::RequestSave();
    Player::inst()->CheckIn2_log(std::to_string(day), log);
    try {
        PlayGamesAchievements::OnCheckInRewarded();
    } catch (const std::exception& e) {
        Log::Warning("PlayGamesAchievements.OnCheckInRewarded failed: {}", e.what());
    }
    SetActiveIfAny(GetButton, false);
    if (m_uiCheckIn2) m_uiCheckIn2->OnChangeRewarded();
}

void prefabCheckIn2Day::OnClickOpenCollection() {
    const nvItemPtr& item = x_Item7.empty() ? x_Item : x_Item7.front();
    if (!item) return;
    GameSnd::Play("click");
    Main::OpenCollection(item->ToString(), true);
}

void uiCheckIn2::Describe(Schema<uiCheckIn2>& schema) {
    schema.Field("Day1_6List", &uiCheckIn2::Day1_6List)
        .Field("Day7", &uiCheckIn2::Day7)
        .Optional("Day7CharList", &uiCheckIn2::Day7CharList)
        .Optional("Money", &uiCheckIn2::Money)
        .Optional("OkButton", &uiCheckIn2::OkButton);
}

void uiCheckIn2::onCreate() {
    m_listDay6 = Day1_6List->GetComponentsInChildren<prefabCheckIn2Day>(Inactive::Include);
}

void uiCheckIn2::Open() {
    if (!Main::CheckNetwork()) return;
    Main::CheckTutorialMask(TutorialMask::CheckIn, "dialogue_checkin", [this](const std::string&) { onShowScreen(); });
}

void uiCheckIn2::onShowScreen() {
    if (isVisible()) return;
    show();
    refreshWeek();
    m_bChangeRewarded = false;
    refreshOk();
}

void uiCheckIn2::OnChangeRewarded() {
    m_bChangeRewarded = true;
    refreshOk();
}

void uiCheckIn2::refreshOk() {
    bool waiting = Day7 && Day7->GetButton && Day7->GetButton->ActiveSelf();
    for (const Ref<prefabCheckIn2Day>& day : m_listDay6)
        waiting = waiting || (day->GetButton && day->GetButton->ActiveSelf());
    SetActiveIfAny(OkButton, !waiting);
}

void uiCheckIn2::refreshWeek() {
    CCheckIn2Manager& weeks = *GameDataManager::inst()->CheckIn2Manager;
    if (weeks.GetWeekNum() <= 0) return Close();
    const std::string today = nvDateTime::GetDate();
    CheckIn2Days::SeeDate(today);
    if (today == m_sDate) return;
    m_sDate = today;

    const int week = CheckIn2Days::Claimed() / 7 % weeks.GetWeekNum();
    m_cWeek = weeks.GetWeek(week);
    if (!m_cWeek) return Close();
    if (Day7CharList) nvTransform::AllHideChilds(Day7CharList, std::to_string(week + 1));
    for (size_t i = 0; i < m_listDay6.size() && i < 6; ++i)
        m_listDay6[i]->Set(this, int(i), i < m_cWeek->xDay6.size() ? m_cWeek->xDay6[i] : nullptr, nullptr);
    Day7->Set(this, 6, nullptr, &m_cWeek->xDay7);
}

void uiCheckIn2::Close() {
    if (!isVisible()) return;
    GamePopup::Close();
    Main::HideBanner();
    if (m_bChangeRewarded)
        if (const Ref<uiMerge> board = Main::MergeUI()) board->CheckCheckIn2New();
}

void uiCheckIn2::OnClose() {
    Main::HideTutorial();
    GameSnd::Play("click");
    Close();
}
