#include "game/events/dance/DanceLvItem.h"

#include "engine/animation/Tween.h"
#include "framework/online/nvStageLogMng.h"
#include "framework/services/sound/GameSnd.h"
#include "framework/ui/widgets/nvGauge.h"
#include "game/board/uiMerge/uiMerge.h"
#include "game/events/dance/DanceTables.h"
#include "game/events/dance/uiDanceParty.h"
#include "game/events/dance/ui_DanceTimeEvent.h"
#include "game/player/Player/Player.h"
#include "game/shell/Main/Main.h"

REGISTER_COMPONENT(DanceLvItem, Component);

void DanceLvItem::Describe(Schema<DanceLvItem>& schema) {
    schema.Field("GaugeBar", &DanceLvItem::GaugeBar)
        .Field("RewardGetButton", &DanceLvItem::RewardGetButton)
        .Field("RewardedOkButton", &DanceLvItem::RewardedOkButton)
        .Field("CheckImage", &DanceLvItem::CheckImage)
        .Handler("OnClickReward", &DanceLvItem::OnClickReward);
}

void DanceLvItem::Set(ui_DanceTimeEvent* window, const CDanceTimeMission& mission) {
    SetActive(true);
    m_uiDanceTimeEvent = window;
    m_cDanceTimeMission = &mission;
    m_vec3CheckScale = CheckImage->Scale();
}

void DanceLvItem::RefreshNum() {
    const int target = m_cDanceTimeMission->xMission.AsInt();
    const int notes = m_uiDanceTimeEvent->GetNum();
    const bool claimed = m_uiDanceTimeEvent->IsRewarded(m_cDanceTimeMission->Lv);
    GaugeBar->GaugeMax = static_cast<float>(target);
    GaugeBar->ClearGauge();
    GaugeBar->SetGauge(static_cast<float>(notes), true);
    RewardGetButton->SetActive(!claimed && notes >= target);
    RewardedOkButton->SetActive(claimed);
}

void DanceLvItem::OnClickReward() {
    GameSnd::Play("click");
    RewardGetButton->SetActive(false);
    RewardedOkButton->SetActive(true);
    Main::LockScreen();
    CheckImage->SetScale(m_vec3CheckScale * 2);
    Tween::Scale(CheckImage, m_vec3CheckScale, 0.35f).SetEase(Ease::OutBack, 0.5f).OnComplete(this, [this] {
        Main::UnLockScreen();
        ThrowParty();
    });
    nvStageLogMng::inst()->Stage("dc", Player::inst()->GetLevel(), fmt::format("dc{}", m_cDanceTimeMission->Lv + 1));
}

void DanceLvItem::ThrowParty() {
    Main::GetUI<uiDanceParty>("DanceParty")->Open([window = m_uiDanceTimeEvent, level = m_cDanceTimeMission->Lv] {
        window->SetReward(level);
        window->Close();
        Main::MergeUI()->OnClickLobbyDanceParty();
    });
}
