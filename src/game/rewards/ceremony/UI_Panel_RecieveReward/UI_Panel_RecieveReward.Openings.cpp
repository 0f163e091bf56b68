#include "game/rewards/ceremony/UI_Panel_RecieveReward/UI_Panel_RecieveReward.h"

#include "engine/animation/Animator.h"
#include "engine/animation/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "game/rewards/CardAlbumCalls.h"
#include "game/rewards/RewardItems.h"
#include "game/rewards/RewardQueueManager.h"

namespace {

constexpr float ANIMATION_WAIT_TIME_NORMAL = 0, ANIMATION_WAIT_TIME_SHORT = 0.67f, ANIMATION_WAIT_TIME_LONG = 2.35f;
constexpr float CONGRATS_OVERSHOOT_SCALE = 1.2f;
constexpr float CONGRATS_SCALE_DURATION = 0.27f, CONGRATS_SETTLE_DURATION = 0.1f;

void PopIn(Node* panel) {
    const Ref<CanvasGroup> group = panel->GetOrAddComponent<CanvasGroup>();
    Tween::KillAll(panel);
    panel->SetActive(true);
    panel->SetScale(0);
    group->SetAlpha(0);
    Tween::Sequence(panel)
        .Append(Tween::Scale(panel, CONGRATS_OVERSHOOT_SCALE, CONGRATS_SCALE_DURATION).SetEase(Ease::OutBack))
        .Join(Tween::Fade(group, 1, CONGRATS_SCALE_DURATION))
        .Append(Tween::Scale(panel, 1, CONGRATS_SETTLE_DURATION).SetEase(Ease::InOutQuad));
}

}  // namespace

/// Gives the seconds that the tiles wait for it.
float UI_Panel_RecieveReward::ShowOpeningPanel() {
    switch (m_batch->type) {
        case RewardQueueType::Event:
        case RewardQueueType::Stage:
        case RewardQueueType::RecyclePoint: ShowCongratsPanel(); return ANIMATION_WAIT_TIME_SHORT;
        case RewardQueueType::ChapterClear: ShowChapterCompletePanel(); return ANIMATION_WAIT_TIME_SHORT;
        case RewardQueueType::MiniAlbum: ShowMiniAlbumCompletePanel(); return ANIMATION_WAIT_TIME_LONG;
        default:
            if (!SkipsTouch() && !m_ceremonyOptions->skipBackgroundDim && !AreAllRewardsCardPack()) PopIn(go_Heading);
            return ANIMATION_WAIT_TIME_NORMAL;
    }
}

void UI_Panel_RecieveReward::ShowCongratsPanel() {
    RewardItems::PlaySound("complete");
    PopIn(anim_Panel_Congrats);
}

void UI_Panel_RecieveReward::ShowChapterCompletePanel() {
    RewardItems::PlaySound("stage_complete");
    anim_Panel_ChapterComplete->SetActive(true);
    anim_Panel_ChapterComplete->Play("ani_panel_Chapter");
}

void UI_Panel_RecieveReward::ShowMiniAlbumCompletePanel() {
    const Json& id = m_batch->extraData["miniAlbumId"];
    CardAlbumCalls::OpenMiniAlbumCeremony(id.IsString() || id.IsNull() ? std::optional(id.AsString()) : std::nullopt);
}

void UI_Panel_RecieveReward::HideAnimationPanels() {
    anim_Panel_ChapterComplete->SetActive(false);
    anim_Panel_Congrats->SetActive(false);
    go_Heading->SetActive(false);
}

void UI_Panel_RecieveReward::HideAllAnimationPanels() {
    HideAnimationPanels();
    go_TouchToCollect->SetActive(false);
}
