#include "game/events/dance/mgDanceTimeEvent.h"

#include <algorithm>

#include "engine/animation/Tween.h"
#include "engine/ui/Label.h"
#include "framework/foundation/time/nvDateTime.h"
#include "framework/services/sound/GameSnd.h"
#include "framework/ui/widgets/nvGauge.h"
#include "framework/ui/widgets/nvHourTimer.h"
#include "game/board/uiMerge/uiMerge.h"
#include "game/events/dance/DanceSave.h"
#include "game/events/dance/DanceTables.h"
#include "game/events/dance/uiCollectEvent2Start.h"
#include "game/player/Player/Player.h"
#include "game/shell/Main/Main.h"
#include "game/tables/GameDataManager.h"

REGISTER_COMPONENT(mgDanceTimeEvent, Component);

namespace {

constexpr float kGrowSeconds = 0.5f;
constexpr float kAlignSeconds = 0.75f;

}  // namespace

void mgDanceTimeEvent::Describe(Schema<mgDanceTimeEvent>& schema) {
    schema.Optional("GaugeBar", &mgDanceTimeEvent::GaugeBar)
        .Optional("TitleText", &mgDanceTimeEvent::TitleText)
        .Optional("LvGroup", &mgDanceTimeEvent::LvGroup)
        .Field("LvText", &mgDanceTimeEvent::LvText)
        .Field("RewardOnGroup", &mgDanceTimeEvent::RewardOnGroup)
        .Field("EventID", &mgDanceTimeEvent::EventID)
        .Handler("OnClickDanceTimeEvent", &mgDanceTimeEvent::OnClickDanceTimeEvent);
}

void mgDanceTimeEvent::onCreate() {
    if (std::exchange(m_bCreate, true)) return;
    m_cDanceTime = GameDataManager::inst()->DanceTimeManager->GetDanceEvent(EventID);
    if (m_cDanceTime && m_cDanceTime->xLvList.empty()) m_cDanceTime = nullptr;
}

// ---- The event's states

void mgDanceTimeEvent::CheckEvent() {
    onCreate();
    if (!m_cDanceTime) return;
    if (DanceSave::State() == EventState::None && Player::inst()->GetLevel() < m_cDanceTime->xLv.AsInt()) return;

    ResetOnNewDay();
    if (DanceSave::State() == EventState::Play && nvDateTime::IsExpired(DanceSave::EndTime()))
        DanceSave::SetState(EventState::End);

    switch (DanceSave::State()) {
        case EventState::None:
            if (!Main::MergeUI()->IsOpenActiveUI()) StartEvent();
            break;
        case EventState::Ready: OpenStartPopup(); break;
        case EventState::Start:
            DanceSave::SetState(EventState::Play);
            ScaleToCurrentFloor();
            break;
        case EventState::Play:
            m_cDanceTime->RefreshMissionPerFloorWeight(DanceSave::Event().GetInt("Floor"));
            RefreshHasPendingReward();
            break;
        case EventState::End: return EndEvent();
        default: break;
    }
    ShowIcon(DanceSave::State() == EventState::Play);
}

void mgDanceTimeEvent::ResetOnNewDay() {
    nvEncryptDictionary& saved = DanceSave::Event();
    const int state = DanceSave::State();
    if (nvDateTime::IsToday(saved.GetString("Date"))) return;
    if (state != EventState::Wait && !nvDateTime::IsEnded(DanceSave::EndTime())) return;

    if (state == EventState::Play) Main::OpenUI("DanceTimeEventEnd");
    saved.RemoveAll();
    saved.Update("Date", nvDateTime::GetDate());
}

void mgDanceTimeEvent::StartEvent() {
    const auto seconds = static_cast<int64_t>(m_cDanceTime->xHour.AsDouble() * 3600);
    DanceSave::Event().Update("ID", EventID);
    DanceSave::Event().Update("Timer", nvDateTime::GetUnixTimeStamp(seconds));
    DanceSave::SetState(EventState::Ready);
    ScaleToCurrentFloor();
    OpenStartPopup();
}

void mgDanceTimeEvent::ScaleToCurrentFloor() {
    const int floor = Player::inst()->GetFloor();
    DanceSave::Event().Update("Floor", floor);
    m_cDanceTime->RefreshMissionPerFloorWeight(floor);
}

void mgDanceTimeEvent::EndEvent() {
    Tween::KillAll(GetNode());
    Tween::Scale(GetNode(), 0, kGrowSeconds).SetEase(Ease::InBack).OnComplete(this, [this] {
        SetActive(false);
        Main::MergeUI()->AutoAlignQuest();
    });
    DanceSave::SetState(EventState::Wait);
    Main::OpenUI("DanceTimeEventEnd");
}

void mgDanceTimeEvent::OpenStartPopup() const {
    Main::GetUI<uiCollectEvent2Start>("CollectEvent2Start")->OpenDanceEvent(EventID);
}

void mgDanceTimeEvent::ShowIcon(bool show) {
    const bool appears = show && !ActiveSelf();
    SetActive(show);
    if (!appears) return;

    refreshTimer();
    Tween::KillAll(GetNode());
    GetNode()->SetScale(0);
    Tween::Scale(GetNode(), 1, kGrowSeconds).SetEase(Ease::OutBack);
    checkLevelUp();
    RefreshHasPendingReward();
    refreshEvent();
    Main::MergeUI()->AutoAlignQuest(false, GetNode(), kAlignSeconds);
}

void mgDanceTimeEvent::OnClickDanceTimeEvent() {
    Main::OpenUI("DanceTimeEvent");
}

// ---- The ladder of missions

int mgDanceTimeEvent::MaxNum() const {
    return m_cDanceTime->xLvList.back().xMission.AsInt();
}

bool mgDanceTimeEvent::IsMaxLevel() const {
    return !m_cDanceTime || DanceSave::Notes() >= MaxNum();
}

void mgDanceTimeEvent::AddDanceTimeEventItem() {
    // A note may still be in the air when the event ends, and must not stop the icon from leaving.
    if (!m_xLevel || DanceSave::State() != EventState::Play) return;
    Tween::KillAll(GetNode());
    GetNode()->SetScale(1.1f);
    Tween::Scale(GetNode(), 1, kGrowSeconds).SetEase(Ease::OutBack, 8);

    DanceSave::Event().Add("Num", Main::Num1());
    refreshEvent();
    if (!RewardOnGroup->ActiveSelf() && HasPendingReward())
        Main::MergeUI()->AutoAlignQuest(false, GetNode(), kAlignSeconds);
    RefreshHasPendingReward();
    GameSnd::Play("dnote_get");
}

bool mgDanceTimeEvent::HasPendingReward() const {
    if (!ActiveSelf() || !m_cDanceTime) return false;
    return std::ranges::any_of(m_cDanceTime->xLvList, [](const CDanceTimeMission& mission) {
        return DanceSave::Notes() >= mission.xMission.AsInt() && !DanceSave::IsClaimed(mission.Lv);
    });
}

void mgDanceTimeEvent::RefreshHasPendingReward() {
    RewardOnGroup->SetActive(HasPendingReward());
}

void mgDanceTimeEvent::checkLevelUp() {
    const auto& missions = m_cDanceTime->xLvList;
    const auto next = std::ranges::find_if(
        missions, [](const CDanceTimeMission& mission) { return mission.xMission.AsInt() > DanceSave::Notes(); });
    m_xLevel = next == missions.end() ? &missions.back() : &*next;
}

void mgDanceTimeEvent::levelUp() {
    GameSnd::Play("event_levelup");
    m_xLevel = &m_cDanceTime->xLvList.at(m_xLevel->Lv + 1);
}

void mgDanceTimeEvent::refreshEvent() {
    const int notes = std::max(0, std::min(DanceSave::Notes(), MaxNum()));
    while (m_xLevel != &m_cDanceTime->xLvList.back() && notes >= m_xLevel->xMission.AsInt()) levelUp();
    LvText->SetText(fmt::format("{}/{}", notes, m_xLevel->xMission.AsInt()));
}

void mgDanceTimeEvent::refreshTimer() {
    if (const auto timer = GetComponentInChildren<nvHourTimer>()) timer->SetTimer(DanceSave::EndTime());
}
