#include "game/events/dance/ui_DanceTimeEvent.h"

#include "engine/animation/Tween.h"
#include "framework/foundation/nvTransform.h"
#include "framework/ui/widgets/nvHourTimer.h"
#include "game/events/dance/DanceLvItem.h"
#include "game/events/dance/DanceSave.h"
#include "game/events/dance/DanceTables.h"
#include "game/player/Player/Player.h"
#include "game/shell/Main/Main.h"
#include "game/tables/GameDataManager.h"
#include "game/town/uiLobby/uiLobby.h"

REGISTER_COMPONENT(ui_DanceTimeEvent, GamePopup);
REGISTER_COMPONENT(ui_DanceTimeEventEnd, GamePopup);

void ui_DanceTimeEvent::Describe(Schema<ui_DanceTimeEvent>& schema) {
    schema.Field("DanceLvItemPrefab", &ui_DanceTimeEvent::DanceLvItemPrefab)
        .Field("DanceLvList", &ui_DanceTimeEvent::DanceLvList)
        .Field("ReadyButton", &ui_DanceTimeEvent::ReadyButton)
        .Field("EventTimer", &ui_DanceTimeEvent::EventTimer)
        .Handler("OnClickGoMerge", &ui_DanceTimeEvent::OnClickGoMerge);
}

void ui_DanceTimeEvent::Open() {
    if (isVisible()) return;
    if (!m_cDanceTime) BindRows();
    if (!m_cDanceTime) return;
    if (!Main::IsLobby()) return onShow();
    if (!Player::inst()->IsDanceTimeEvent()) return;

    // The guests' presents are still flying.
    Tween::DelayedCall(this, 1.5f, [this] {
        if (Main::IsLobby() && !Main::LobbyUI()->IsOpenActiveUI()) onShow();
    }).SetUnscaled();
}

void ui_DanceTimeEvent::BindRows() {
    const CDanceTime* event =
        GameDataManager::inst()->DanceTimeManager->GetDanceEvent(DanceSave::Event().GetString("ID"));
    if (!event || event->xLvList.empty()) return;
    m_cDanceTime = event;
    for (const CDanceTimeMission& mission : event->xLvList) {
        const auto row = nvTransform::GetOrNewComponent<DanceLvItem>(DanceLvList, mission.Lv, DanceLvItemPrefab);
        row->Set(this, mission);
        m_listDanceLvItem.push_back(row);
    }
}

void ui_DanceTimeEvent::onShow() {
    show();
    for (const Ref<DanceLvItem>& row : m_listDanceLvItem) row->RefreshNum();
    ReadyButton->SetActive(Main::IsLobby());
    EventTimer->SetTimer(DanceSave::EndTime());
}

int ui_DanceTimeEvent::GetNum() const {
    return DanceSave::Notes();
}

bool ui_DanceTimeEvent::IsRewarded(int level) const {
    return DanceSave::IsClaimed(level);
}

int ui_DanceTimeEvent::GetRewardedNum() const {
    int claimed = 0;
    for (int level = 0; level < GetListNum(); ++level) claimed += IsRewarded(level);
    return claimed;
}

int ui_DanceTimeEvent::GetMaxNum() const {
    return m_cDanceTime ? m_cDanceTime->xLvList.back().xMission.AsInt() : 0;
}

void ui_DanceTimeEvent::SetReward(int level) {
    DanceSave::Claim(level);
    if (GetRewardedNum() >= GetListNum()) DanceSave::SetState(EventState::End);
}

void ui_DanceTimeEvent::OnClickGoMerge() {
    OnClose();
    if (const Ref<uiLobby> lobby = Main::LobbyUI()) lobby->FadeToMerge();
}
