#include "game/passes/uiCheckInEvent.h"

#include "engine/core/Format.h"
#include "engine/scene/Schema.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "framework/foundation/containers/nvEncryptDictionary.h"
#include "framework/foundation/nvTransform.h"
#include "framework/foundation/time/nvDateTime.h"
#include "framework/services/language/nvLangMng.h"
#include "framework/services/sound/GameSnd.h"
#include "framework/ui/widgets/nvHourTimer.h"
#include "game/player/Player/Player.h"
#include "game/player/money/MoneyPanel.h"
#include "game/rewards/RewardQueueManager.h"
#include "game/shell/Main/Main.h"
#include "game/tables/events/PassTables.h"
#include "game/town/uiLobby/uiLobby.h"

REGISTER_COMPONENT(prefabCheckInDayEvent, Component);
REGISTER_COMPONENT(uiCheckInEvent, GamePopup);

namespace CheckInEventDays {
namespace {
constexpr const char* kDay = "CI_Day";
constexpr const char* kDate = "CI_Date";
constexpr const char* kReward = "CI_Reward";
constexpr const char* kState = "CI_State";
constexpr const char* kLatest = "CI_Last";

nvEncryptDictionary& Record() {
    return *Player::inst()->xEventMerge;
}

std::string Latest() {
    const std::string latest = Record().GetString(kLatest);
    return latest.empty() ? Record().GetString(kReward) : latest;
}
}  // namespace

int Claimed() {
    return Record().GetInt(kDay);
}

bool IsDone() {
    return Record().GetInt(kState) == kDone;
}

void SeeDate(const std::string& today) {
    if (Record().GetString(kDate) == today) return;
    Record().Update(kDate, today);
    Record().Update(kReward, "");
}

bool ClaimedToday(const std::string& today) {
    return Record().GetString(kReward) == today;
}

bool CanClaim(const std::string& today) {
    // Dates are "yyyy-MM-dd", which order as text.
    return !IsDone() && !ClaimedToday(today) && today > Latest();
}

void MarkClaimed(const std::string& today, bool lastDay) {
    if (lastDay) Record().Update(kState, kDone);
    Record().Update(kReward, today);
    Record().Update(kLatest, today);
    Record().Update(kDay, Claimed() + Player::Num1());
}
}  // namespace CheckInEventDays

void prefabCheckInDayEvent::Describe(Schema<prefabCheckInDayEvent>& schema) {
    schema.Field("GetButton", &prefabCheckInDayEvent::GetButton)
        .Field("RewardedGroup", &prefabCheckInDayEvent::RewardedGroup)
        .Field("TimeGroup", &prefabCheckInDayEvent::TimeGroup)
        .Field("SlotList", &prefabCheckInDayEvent::SlotList)
        .Optional("FreeGetText", &prefabCheckInDayEvent::FreeGetText)
        .Optional("DayText", &prefabCheckInDayEvent::DayText)
        .Handler("OnClickReward", &prefabCheckInDayEvent::OnClickReward)
        .Handler("OnClickOpenCollection", &prefabCheckInDayEvent::OnClickOpenCollection);
}

void prefabCheckInDayEvent::Set(uiCheckInEvent* popup, int day, nvItemPtr item, const std::vector<nvItemPtr>* items7) {
    m_uiCheckInEvent = popup;
    x_nDay = day;
    x_Item = std::move(item);
    x_Item7 = items7 ? *items7 : std::vector<nvItemPtr>{};
    x_nRewardDay = CheckInEventDays::Claimed();
    if (items7)
        for (size_t i = 0; i < SlotList.size() && i < x_Item7.size(); ++i) SlotList[i].Show(x_Item7[i]);
    else if (!SlotList.empty())
        SlotList[0].Show(x_Item);

    // Claimed today, or a clock behind the latest date claimed: the days show as they stood after that claim.
    const bool claimable = IsReward();
    const int a = x_nRewardDay - (CheckInEventDays::CanClaim(nvDateTime::GetDate()) ? 0 : 1);
    SetActiveIfAny(RewardedGroup, a >= x_nDay && !claimable);
    SetActiveIfAny(GetButton, claimable);
    SetActiveIfAny(TimeGroup, a + 1 == x_nDay && !CheckInEventDays::IsDone());
    if (DayText) DayText->SetText(Format(nvLangMng::GetText("CHECKIN2_DAY"), x_nDay + 1));
    if (FreeGetText && claimable) FreeGetText->SetTextKey("FREEGIFT_GET");
}

bool prefabCheckInDayEvent::IsReward() const {
    return CheckInEventDays::CanClaim(nvDateTime::GetDate()) && x_nRewardDay == x_nDay;
}

void prefabCheckInDayEvent::OnClickReward() {
    if (!Main::CheckNetwork()) return;
    if (Player::inst()->EventMerge_IsExpiredTimer()) {
        if (m_uiCheckInEvent) m_uiCheckInEvent->Close();
        if (const Ref<uiLobby> lobby = Main::LobbyUI()) lobby->CheckCheckInEvent();
        return;
    }
    // The cell may have been bound before another claim: the record decides.
    if (!IsReward() || CheckInEventDays::Claimed() != x_nDay) return;
    GameSnd::Play("check");
    SetActiveIfAny(RewardedGroup, true);

    // The day is marked and its reward granted in one step, before anything flies, so that the next save holds both
    // or neither.
    const std::string day = std::to_string(CheckInEventDays::Claimed() % 7 + 1);
    CheckInEventDays::MarkClaimed(nvDateTime::GetDate(), !x_Item7.empty());
    const std::string log = GrantCheckInDay(GetNode(), x_Item, x_Item7, SlotList,
                                            m_uiCheckInEvent ? m_uiCheckInEvent->GetMoney() : nullptr);
    RewardQueueManager::RequestSave();
    Player::inst()->CheckIn2_log(day, log);
    SetActiveIfAny(GetButton, false);
    if (m_uiCheckInEvent) m_uiCheckInEvent->OnChangeRewarded();
}

void prefabCheckInDayEvent::OnClickOpenCollection() {
    const nvItemPtr& item = x_Item7.empty() ? x_Item : x_Item7.front();
    if (!item) return;
    GameSnd::Play("click");
    Main::OpenCollection(item->ToString(), true);
}

void uiCheckInEvent::Describe(Schema<uiCheckInEvent>& schema) {
    schema.Field("EventList", &uiCheckInEvent::EventList)
        .Optional("TitleText", &uiCheckInEvent::TitleText)
        .Optional("EventTimer", &uiCheckInEvent::EventTimer)
        .Optional("EventPeriod", &uiCheckInEvent::EventPeriod)
        .Optional("EventPeriodText", &uiCheckInEvent::EventPeriodText)
        .Optional("Money", &uiCheckInEvent::Money)
        .Optional("OkButton", &uiCheckInEvent::OkButton);
}

void uiCheckInEvent::Open(CCheckIn2* row) {
    if (!row || !Main::CheckNetwork() || isVisible()) return;
    const Player& player = *Player::inst();
    if (row->ID != m_sEventID) {
        m_sEventID = row->ID;
        m_sDate.clear();
        const Ref<Node> view = nvTransform::AllHideChildsIndexOf(EventList, row->ID);
        m_listDay6 = view ? view->GetComponentsInChildren<prefabCheckInDayEvent>(Inactive::Include)
                          : std::vector<Ref<prefabCheckInDayEvent>>{};
        SetActiveIfAny(EventPeriod, player.EventMerge_IsPeriod());
        if (EventPeriodText) EventPeriodText->SetText(player.EventMerge_GetPeriod());
    }
    if (m_listDay6.empty()) {
        m_sEventID.clear();
        return;
    }
    show();
    m_cWeek = row;
    refreshWeek();
    if (TitleText)
        // Chinese and Japanese write the two words with no space between them.
        TitleText->SetText(Format(nvLangMng::GetText("CHKIN_EVENT_NAMED"), nvLangMng::GetText("CHKIN_EVENT_" + row->ID),
                                  nvLangMng::GetText("CHKIN_EVENT_TITLE")));
    if (EventTimer) EventTimer->SetTimer(player.EventMerge_GetTimer());
    m_bChangeRewarded = false;
    refreshOk();
}

void uiCheckInEvent::OnChangeRewarded() {
    m_bChangeRewarded = true;
    refreshOk();
}

void uiCheckInEvent::refreshOk() {
    bool waiting = false;
    for (const Ref<prefabCheckInDayEvent>& day : m_listDay6)
        waiting = waiting || (day->GetButton && day->GetButton->ActiveSelf());
    SetActiveIfAny(OkButton, !waiting);
}

void uiCheckInEvent::refreshWeek() {
    const std::string today = nvDateTime::GetDate();
    CheckInEventDays::SeeDate(today);
    if (today == m_sDate || !m_cWeek) return;
    m_sDate = today;
    const size_t last = m_listDay6.size() - 1;
    for (size_t i = 0; i < last; ++i)
        m_listDay6[i]->Set(this, int(i), i < m_cWeek->xDay6.size() ? m_cWeek->xDay6[i] : nullptr, nullptr);
    m_listDay6[last]->Set(this, 6, nullptr, &m_cWeek->xDay7);
}

std::string uiCheckInEvent::GetEventLog() const {
    return m_cWeek ? m_cWeek->EventLog : std::string();
}

void uiCheckInEvent::Close() {
    if (!isVisible()) return;
    GamePopup::Close();
    Main::HideBanner();
    if (m_bChangeRewarded)
        if (const Ref<uiLobby> lobby = Main::LobbyUI()) {
            lobby->CheckCheckInNew();
            lobby->CheckCheckInEvent();
        }
}

void uiCheckInEvent::OnClose() {
    Main::HideTutorial();
    GameSnd::Play("click");
    Close();
}
