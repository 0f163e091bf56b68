#include "game/rewards/ceremony/UI_Panel_RecieveReward/UI_Panel_RecieveReward.h"

#include "engine/core/Log.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Time.h"
#include "engine/ui/LayoutSource.h"
#include "framework/ui/effects/nvFlyEffectSO.h"
#include "game/player/Player/Player.h"
#include "game/player/money/MoneyPanel.h"
#include "game/rewards/Extensions_ZoviDivave.h"
#include "game/rewards/RewardItems.h"
#include "game/rewards/ceremony/UI_Reward_Panel.h"
#include "game/rewards/flight/AssetController.h"
#include "game/rewards/flight/Panel_AddEventItemEffect.h"
#include "game/rewards/flight/UI_Asset_Panel.h"
#include "game/rewards/flight/UI_FlyingAssetController.h"

namespace {

/// A reward's icons all leave within this time, however many they are, up to a great many (below).
constexpr float TOTAL_FLY_TIME = 0.67f;
constexpr float GOLD_DIVISION_RATIO = 100, MIN_FLY_COUNT = 1, MAX_FLY_COUNT = 10;
constexpr float PANEL_SCALE_ANIMATION_DURATION = 0.35f, WAIT_FOR_SCALE_DURATION = 0.2f, FADE_OUT_DURATION = 0.13f;
constexpr float kBetweenRewards = 0.2f;
/// So many flying icons are made ahead in a frame, while the rewards are shown.
constexpr int kFlyersMadeAFrame = 10;
/// Long enough for any icon to land, from the first of its reward's launches, as long as they last TOTAL_FLY_TIME.
constexpr float kLandingTime = 2;
/// A great many icons (a star each of a large reward) leave at most so many a second, which still reads as a burst:
/// at once, their stream would lie some twenty deep over the way to the counter, and cost a frame several times what
/// the screen under it does.
constexpr float kMostLaunchesASecond = 140;
/// In a dense stream each icon's ribbon lies under the icons that follow it along much the same way, and shows only
/// where none does. So an icon that leaves less than this after the last that trails a ribbon flies without one,
/// except for the last of the stream, which nothing follows.
constexpr float kRibbonEvery = 0.05f;
constexpr float kRibbonsAtTheEnd = 0.1f;
/// In such a stream an icon swings back for the first part of its flight before it heads off, and lies meanwhile in a
/// pile of some fifty that left just before and after it, drawn over one another in a few of the screen's tiles: the
/// pile costs a frame more than all else in it. An icon that trails no ribbon shows only once it leaves the pile: the
/// icons with ribbons, some seven in it at a time, give it the same outline, and the pile's frames differ from one
/// drawn whole in a few hundredths of its pixels, along its edge.
constexpr float kUnseenInThePile = 0.3f;

/// The time over which a reward's icons leave.
float LaunchTime(int count) {
    return std::max(TOTAL_FLY_TIME, static_cast<float>(count) / kMostLaunchesASecond);
}

}  // namespace

int UI_Panel_RecieveReward::CalculateFlyCount(AssetType type, int64_t amount) {
    if (type == AssetType::gold) return std::ceil(Clamp(amount / GOLD_DIVISION_RATIO, MIN_FLY_COUNT, MAX_FLY_COUNT));
    if (type == AssetType::golddouble_time || type == AssetType::stage_free_time) return 1;
    return type > AssetType::stage_free_ticket ? 0 : static_cast<int>(amount);
}

float UI_Panel_RecieveReward::CalculateItemDelay(int itemCount) {
    return Clamp(1.5f / std::max(itemCount, 1), 0.02f, 0.12f);
}

/// The icons that the rewards will send flying are made while they are shown, a few a frame, so that the flight
/// itself makes none.
Routine UI_Panel_RecieveReward::MakeFlyersAhead() {
    int flyers = 0;
    std::vector<nvItemPtr> toCounters;
    for (const RewardPtr& reward : rewards()) {
        if (reward->IsBoxOrCardPack() || reward->recieveRewardType == RecieveRewardType::EventItem) continue;
        if (const RewardData data = GetRewardData(*reward); data.target) {
            flyers += std::max(CalculateFlyCount(data.type, reward->amount()), 0);
        } else if (RewardItems::GoesToTopBar(reward->assetType())) {
            for (const nvItemPtr& item : reward->GrantedItems()) toCounters.push_back(item);
        }
    }
    for (;;) {
        int left = kFlyersMadeAFrame;
        if (UI_FlyingAssetController::Instance) left -= UI_FlyingAssetController::Instance->Ready(flyers, left);
        for (const nvItemPtr& item : toCounters) {
            if (m_MoneyPanel && left > 0) left -= m_MoneyPanel->Ready(item, left);
        }
        if (left > 0) co_return;
        co_await NextFrame();
    }
}

Routine UI_Panel_RecieveReward::FlyRewardsSequentially() {
    const Tiles tiles = ActiveTiles();
    co_await RevealInstantDraws(tiles);

    Tiles forTheStage;
    bool anyFlew = false;
    for (const Tile& tile : tiles) {
        if (tile->reward->IsBoxOrCardPack()) {
            forTheStage.push_back(tile);
            continue;
        }
        Collect(tile);
        if (tile->reward->recieveRewardType == RecieveRewardType::EventItem) continue;
        anyFlew = true;
        co_await Seconds(kBetweenRewards);
    }

    // Play shows through again while the last icons land.
    if (rewards().empty()) FadeOutBlackBack();
    if (anyFlew && !m_hasEventItemProcessed) co_await WaitForLandings();
    co_await WaitForEventItems();
    SaveQueue(true);
    co_await (forTheStage.empty() ? ApplyRewardsWithoutAnimation() : ProcessBoxRewards(forTheStage));
}

/// Applies a tile's reward, and sends its icons on their way.
void UI_Panel_RecieveReward::Collect(const Tile& tile) {
    const RewardPtr reward = tile->reward;
    const Vec2 from = tile->Position();
    ApplyRewardToPlayer(reward);

    if (reward->recieveRewardType == RecieveRewardType::EventItem) {
        FlyEventItem(*reward, from) ? tile->Vanish(1.2f, 0.75f, 0, 0.75f) : tile->SetActive(false);
    } else if (const RewardData data = GetRewardData(*reward); data.target) {
        tile->GetNode()->SetScale(1);
        tile->Vanish(1.5f, PANEL_SCALE_ANIMATION_DURATION, WAIT_FOR_SCALE_DURATION, FADE_OUT_DURATION);
        StartRoutine(FlyRewardFromPanel(reward, data, from));
    } else if (RewardItems::GoesToTopBar(reward->assetType())) {
        FlyPaidReward(*reward, from);
        tile->SetActive(false);
    } else {
        tile->Vanish(1.5f, 0.3f, 0.3f, 0.2f);
    }
}

/// An unpaid event item is left for its flight to grant, which follows in the same frame.
void UI_Panel_RecieveReward::ApplyRewardToPlayer(const RewardPtr& reward) {
    if (!reward->paid) Extensions_ZoviDivave::ApplyRewardToPlayer(*reward->item);
    std::erase(rewards(), reward);
    SaveQueue(false);
}

/// False when the event has no button, and the top bar has taken the item instead.
bool UI_Panel_RecieveReward::FlyEventItem(const Reward_SQ& reward, Vec2 from) {
    if (_panel_AddEventItemEffect->AddEventItem(reward.item, from, reward.paid)) return m_hasEventItemProcessed = true;
    m_MoneyPanel->SetActive(true);
    m_MoneyPanel->Add(reward.item, from, 1, reward.paid);
    return false;
}

void UI_Panel_RecieveReward::FlyPaidReward(const Reward_SQ& reward, Vec2 from) {
    for (const nvItemPtr& item : reward.GrantedItems()) m_MoneyPanel->Add(item, from, 1, true);
}

// ---- Gold and stars, which have panels of their own

UI_Panel_RecieveReward::RewardData UI_Panel_RecieveReward::GetRewardData(const Reward_SQ& reward) const {
    const auto type = Extensions_ZoviDivave::FindAssetType(reward.assetType());
    if (!type || !AssetController::inst || !UI_FlyingAssetController::Instance) return {};
    const Ref<UI_Asset_Panel> panel = AssetController::inst->PanelOf(*type);
    return panel ? RewardData{*type, panel->trs_Icon, panel->ps_FlyingAsset_Effect_End} : RewardData{};
}

Routine UI_Panel_RecieveReward::FlyRewardFromPanel(RewardPtr reward, RewardData data, Vec2 from) {
    const int count = std::max(CalculateFlyCount(data.type, reward->amount()), 0);
    const float launching = LaunchTime(count);
    m_launchesEnd = std::max(m_launchesEnd, Time::Now() + launching);
    RefreshAssetUI(data.type, reward->amount(), launching);
    const auto onLanded = Owned(this, [this, data, display = m_displayNumber] {
        if (display == m_displayNumber) OnFlyEnd(data.endParticle);
    });
    flyEndCount_Max += count;

    float elapsed = 0, lastRibbon = 0;
    for (int launched = 0; launched < count; ++launched) {
        // By the clock, so that they keep their pace whatever the frames take.
        const float at = launching * static_cast<float>(launched) / static_cast<float>(count);
        for (; elapsed < at; elapsed += Time::Delta()) co_await NextFrame();
        ps_FlyEffect_Start->GetNode()->SetPosition(from);
        ps_FlyEffect_Start->Restart();
        const bool ribbon =
            launched == 0 || at - lastRibbon >= kRibbonEvery ||
            at >= launching * static_cast<float>(count - 1) / static_cast<float>(count) - kRibbonsAtTheEnd;
        if (ribbon) lastRibbon = at;
        const bool unseen = launching > TOTAL_FLY_TIME && !ribbon;
        UI_FlyingAssetController::Instance->Fly(Extensions_ZoviDivave::AssetName(data.type), from, data.target,
                                                onLanded, flyEffect_Setting_Reward_Default, 0, ribbon,
                                                unseen ? kUnseenInThePile : 0);
    }
}

/// Until the icons launched so far have had the time to land.
Routine UI_Panel_RecieveReward::WaitForLandings() {
    co_await Seconds(kLandingTime);
    co_await Until([this] { return Time::Now() >= m_launchesEnd + (kLandingTime - TOTAL_FLY_TIME); });
}

void UI_Panel_RecieveReward::RefreshAssetUI(AssetType type, int amount, float launching) {
    AssetController::inst->AssetPanel_ShowOnTop({type}, kLandingTime + (launching - TOTAL_FLY_TIME));
    const Ref<UI_Asset_Panel> panel = AssetController::inst->PanelOf(type);
    panel->ShowAmountBefore(amount);
    // It counts up as the icons land.
    panel->RefreshAssetTextWithTime(launching, flyEffect_Setting_Reward_Default->DurationStart);
    // Stars are granted with no notice, and no hold tells their other counters of them.
    if (type == AssetType::star) Player::inst()->ChangeStar();
}

void UI_Panel_RecieveReward::OnFlyEnd(ParticleSystem* endParticle) {
    if (endParticle) endParticle->Restart();
    ++flyEndCount;
    if (!pendingEndAction || !IsAllFliesCompleted() || boxItemsWaitingForCollection) return;
    StartRoutine(WaitForEventItemCompleteThenClose());
}

// ---- With no ceremony

void UI_Panel_RecieveReward::ProcessAutoPassRewards(const RewardQueueItemPtr& batch, Action onFlown) {
    if (!batch || batch->rewards.empty()) return onFlown();
    const Vec2 fallbackStart = batch->options ? batch->options->startPosition : Vec2{};
    bool anyFlew = false;
    for (const RewardPtr& reward : batch->rewards) anyFlew |= FlyAutoPassReward(reward, fallbackStart);

    if (ActiveInHierarchy()) {
        StartRoutine(CompleteAutoPass(anyFlew, std::move(onFlown)));
        return;
    }
    Log::Error("[AutoPass] Panel inactive, invoking callback immediately");
    Player::inst()->Save(false);
    onFlown();
}

/// Says whether anything flew. A fault costs only this reward's flight.
bool UI_Panel_RecieveReward::FlyAutoPassReward(const RewardPtr& reward, Vec2 fallbackStart) try {
    if (reward->assetType().empty()) return false;
    const Vec2 from = reward->HasStartPosition() ? reward->startPosition : fallbackStart;
    if (reward->IsBox()) {
        bool anyFlew = false;
        for (const RewardPtr& content : reward->insideRewards) anyFlew |= FlyAutoPassReward(content, from);
        return anyFlew;
    }
    if (reward->recieveRewardType == RecieveRewardType::EventItem) {
        FlyEventItem(*reward, from);
        return true;
    }

    Extensions_ZoviDivave::Settle(*reward);
    if (const RewardData data = GetRewardData(*reward); data.type == AssetType::star) {
        StartRoutine(FlyRewardFromPanel(reward, data, from));
        return true;
    }
    m_MoneyPanel->SetActive(true);
    Layout::Rebuild(*m_MoneyPanel->GetNode());
    FlyPaidReward(*reward, from);
    return true;
} catch (const std::exception& fault) {
    Log::Error("[AutoPass] Fly failed for {}: {}", reward->assetType(), fault.what());
    return false;
}

Routine UI_Panel_RecieveReward::CompleteAutoPass(bool anyFlew, Action onFlown) {
    if (anyFlew) {
        co_await WaitForLandings();
    } else {
        co_await NextFrame();
    }
    Player::inst()->Save(false);
    onFlown();
}
