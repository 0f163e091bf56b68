#include "game/rewards/ceremony/UI_Panel_RecieveReward/UI_Panel_RecieveReward.h"

#include "engine/animation/Animator.h"
#include "engine/core/Log.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "framework/services/screen/nvBackKey.h"
#include "framework/ui/effects/nvFlyEffectSO.h"
#include "game/player/Player/Player.h"
#include "game/player/money/MoneyPanel.h"
#include "game/rewards/Extensions_ZoviDivave.h"
#include "game/rewards/RewardQueueManager.h"
#include "game/rewards/ceremony/RewardLayout.h"
#include "game/rewards/ceremony/UI_Reward_Panel.h"
#include "game/rewards/flight/Panel_AddEventItemEffect.h"
#include "game/shell/Main/Main.h"

REGISTER_COMPONENT(UI_Panel_RecieveReward, zViewBehaviour);

namespace {

constexpr float FADE_ANIMATION_DURATION = 0.35f;
/// Real seconds, after which event items that never landed are given up.
constexpr int kEventItemWaitLimit = 3;

void SetTouchable(Node& node, bool touchable) {
    const Ref<CanvasGroup> group = node.GetOrAddComponent<CanvasGroup>();
    group->SetBlocksRaycasts(touchable);
    group->SetInteractable(touchable);
}

/// A pack opens one at a time, each with its own tile and its own record: a reward of several packs that none of has
/// opened yet becomes that many rewards of one, the first keeping the name of an opening that was begun.
void SplitCardPacks(RewardList& list) {
    RewardList split;
    for (const RewardPtr& reward : list) {
        if (!reward->IsCardPack() || reward->paid || reward->amount() < 2) {
            split.push_back(reward);
            continue;
        }
        for (int i = 0; i < reward->amount(); ++i) {
            const RewardPtr one = Reward_SQ::Make(reward->assetType(), 1, reward->startPosition);
            one->source = reward->source;
            one->appearDelay = reward->appearDelay;
            one->appearCueLead = reward->appearCueLead;
            if (i == 0) {
                one->appearCue = reward->appearCue;
                one->opening = reward->opening;
            }
            split.push_back(one);
        }
    }
    list = std::move(split);
}

}  // namespace

void UI_Panel_RecieveReward::Describe(Schema<UI_Panel_RecieveReward>& schema) {
    using Self = UI_Panel_RecieveReward;
    schema.Field("rect_Center", &Self::rect_Center)
        .Field("rect_Panel_StartPos", &Self::rect_Panel_StartPos)
        .Field("trs_RewardPanelParent", &Self::trs_RewardPanelParent)
        .Field("trs_RewardBoxParent", &Self::trs_RewardBoxParent)
        .Field("prf_RewardPanel", &Self::prf_RewardPanel)
        .Field("_panel_AddEventItemEffect", &Self::_panel_AddEventItemEffect)
        .Field("_nextCardPackButton", &Self::_nextCardPackButton)
        .Field("_nextCardPackImage", &Self::_nextCardPackImage)
        .Field("anim_Panel_Congrats", &Self::anim_Panel_Congrats)
        .Field("anim_Panel_ChapterComplete", &Self::anim_Panel_ChapterComplete)
        .Field("go_Heading", &Self::go_Heading)
        .Field("go_TouchToCollect", &Self::go_TouchToCollect)
        .Field("go_BlackBack", &Self::go_BlackBack)
        .Field("ps_FlyEffect_Start", &Self::ps_FlyEffect_Start)
        .Field("flyEffect_Setting_Reward_Default", &Self::flyEffect_Setting_Reward_Default)
        .Field("spr_BubblePopBurst", &Self::spr_BubblePopBurst)
        .Field("spr_BubblePopDrop", &Self::spr_BubblePopDrop)
        .Field("m_MoneyPanel", &Self::m_MoneyPanel)
        .Handler("Click_TouchToCollectButton", &Self::Click_TouchToCollectButton)
        .Handler("OnClickNextCardPack", &Self::OnClickNextCardPack)
        .Handler("OnBackKeyClicked", &Self::OnBackKeyClicked);
}

// ---- Opening and closing

void UI_Panel_RecieveReward::onCreate() {
    SetTouchable(*m_MoneyPanel->GetNode(), false);
}

void UI_Panel_RecieveReward::Open() {
    Log::Debug("Open Called : UI_Panel_RecieveReward");
    if (!m_bChainActive) go_BlackBack->SetActive(false);
    show();
    BeginShowing("open", true);
}

void UI_Panel_RecieveReward::OpenNonBlocking() {
    go_BlackBack->SetActive(false);
    // A run that is still flying keeps its top bar.
    if (!isVisible()) m_MoneyPanel->SetActive(false);
    nvBackKey::Remove(GetNode());
    m_bChainActive = false;
    SetActive(true);
    BeginShowing("openNonBlocking", false);
}

void UI_Panel_RecieveReward::BeginShowing(std::string_view step, bool blocking) {
    Main::ExceptionLog(std::string("UI_Panel_RecieveReward::").append(step));
    if (!instance) instance = this;
    SetTouchable(*GetNode(), blocking);
    m_hasEventItemProcessed = false;
    HideAllTiles();
    HideAllAnimationPanels();
    NextCardPack_Hide();
}

void UI_Panel_RecieveReward::OnCloseNonBlocking() {
    nvBackKey::Remove(GetNode());
    SetActive(false);
    SetTouchable(*GetNode(), true);
    m_MoneyPanel->SetActive(true);
}

void UI_Panel_RecieveReward::OnClose() {
    m_bChainActive = false;
    if (!isVisible()) return;
    Main::ExceptionLog("UI_Panel_RecieveReward::close");
    hide();
}

// ---- One batch

void UI_Panel_RecieveReward::DisplayRewards(const RewardQueueItemPtr& batch, Action onEnd) {
    if (batch->rewards.empty()) return onEnd();
    StopAllRoutines();
    m_batch = batch;
    m_ceremonyOptions = batch->options ? batch->options : RewardCeremonyOptions::Default();
    pendingEndAction = std::move(onEnd);
    ApplyDisplayPosition();

    m_nextCardPackRequested = false;
    m_bChainActive = m_bChainActive && HasCardPackReward(rewards());
    if (m_bChainActive) m_nChainDisplayGen = m_nChainGen;
    if (SkipsTouch()) go_BlackBack->SetActive(false);

    ++m_displayNumber;
    flyEndCount = flyEndCount_Max = 0;
    waitingForTouch = boxItemsWaitingForCollection = false;
    currentBoxPanel = nullptr;
    currentBoxReward = nullptr;
    waitingPanels.clear();

    SplitCardPacks(rewards());
    RewardLayout::SortRewards(rewards());
    StartRoutine(ProcessRewards());
    StartRoutine(MakeFlyersAhead());
}

void UI_Panel_RecieveReward::ApplyDisplayPosition() {
    if (!m_v2PanelParentBasePos) m_v2PanelParentBasePos = trs_RewardPanelParent->AnchoredPosition();
    const float ratio = RewardCeremonyOptions::GetDropRatio(m_ceremonyOptions->displayPosition);
    const float drop = ratio * trs_RewardPanelParent->Parent()->Size().y / 2;
    trs_RewardPanelParent->SetAnchoredPosition(*m_v2PanelParentBasePos - Vec2{0, drop});
}

Routine UI_Panel_RecieveReward::ProcessRewards() {
    HideAllAnimationPanels();
    if (m_batch->aniType == RecieveRewardAniType::immediateFly) {
        co_await CreateRewardPanelsImmediately();
    } else if (m_batch->aniType == RecieveRewardAniType::showThenFly) {
        if (!SkipsTouch()) FadeInBlackBack();
        co_await Seconds(ShowOpeningPanel());
        co_await CreateRewardPanelsWithDelay();
    } else {
        co_await ApplyRewardsWithoutAnimation();
    }
}

Routine UI_Panel_RecieveReward::ApplyRewardsWithoutAnimation() {
    for (const RewardPtr& reward : std::exchange(rewards(), {})) Extensions_ZoviDivave::Settle(*reward);
    SaveQueue(true);
    co_await WaitForEventItemCompleteThenClose();
}

void UI_Panel_RecieveReward::ProcessNormalRewardsWithTouch() {
    go_TouchToCollect->SetActive(true);
    waitingForTouch = true;
}

void UI_Panel_RecieveReward::Click_TouchToCollectButton() {
    if (!std::exchange(waitingForTouch, false)) return;
    if (!m_nextCardPackRequested) m_bChainActive = false;
    NextCardPack_Hide();
    HideAnimationPanels();
    if (ShouldProcessBoxItemCollection()) return ProcessBoxItemCollection(m_nextCardPackRequested);

    go_TouchToCollect->SetActive(false);
    StartRoutine(FlyRewardsSequentially());
}

void UI_Panel_RecieveReward::SaveQueue(bool notifyNow) {
    if (RewardQueueManager::instance) RewardQueueManager::instance->SaveQueueToDB(notifyNow);
}

// ---- The end

Routine UI_Panel_RecieveReward::WaitForEventItems() {
    if (!m_hasEventItemProcessed) co_return;
    // On game time, which the icons fly on: an absence or a paused game must not use the wait up.
    const double deadline = Time::Now() + kEventItemWaitLimit;
    co_await Until([&] { return _panel_AddEventItemEffect->IsAllRewardCompleted() || Time::Now() >= deadline; });
    if (_panel_AddEventItemEffect->IsAllRewardCompleted()) co_return;
    Log::Warning(
        "[UI_Panel_RecieveReward] the event items have not landed after {0} s; going on without them (a callback is "
        "likely missing)",
        kEventItemWaitLimit);
}

Routine UI_Panel_RecieveReward::WaitForEventItemCompleteThenClose() {
    co_await WaitForEventItems();
    const Action onEnd = std::exchange(pendingEndAction, nullptr);
    if (!onEnd) co_return;
    Player::inst()->Save(false);
    // The end action may start the next batch on this screen, so it comes after the closing.
    CloseOrChain();
    onEnd();
    if (isVisible() && m_bChainActive) StartRoutine(Chain_FallbackWatch(m_nChainGen));
}

void UI_Panel_RecieveReward::CloseOrChain() {
    const Ref<RewardQueueManager> queue = RewardQueueManager::instance;
    bool albumTakesOver = false;
    if (std::exchange(m_nextCardPackRequested, false) && m_ceremonyOptions->openNextCardPack && queue) {
        queue->RequestChainAfterIdle(m_ceremonyOptions->openNextCardPack);
        albumTakesOver = queue->WillHandOffOnIdle();
    }
    if (SkipsTouch()) {
        OnCloseNonBlocking();
    } else if (!m_bChainActive || albumTakesOver) {
        OnClose();
    }
}

// ---- The dim

void UI_Panel_RecieveReward::FadeInBlackBack() {
    if (m_bChainActive && go_BlackBack->ActiveSelf()) return;
    const Ref<CanvasGroup> dim = go_BlackBack->GetOrAddComponent<CanvasGroup>();
    go_BlackBack->SetActive(true);
    Tween::KillAll(dim);
    dim->SetAlpha(0);
    if (!m_ceremonyOptions->skipBackgroundDim) Tween::Fade(dim, 1, FADE_ANIMATION_DURATION);
}

void UI_Panel_RecieveReward::FadeOutBlackBack() {
    const Ref<CanvasGroup> dim = go_BlackBack->GetOrAddComponent<CanvasGroup>();
    Tween::KillAll(dim);
    Tween::Fade(dim, 0, FADE_ANIMATION_DURATION).OnComplete(this, [this] { go_BlackBack->SetActive(false); });
}
