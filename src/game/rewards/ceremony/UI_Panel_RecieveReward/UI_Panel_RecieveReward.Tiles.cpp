#include "game/rewards/ceremony/UI_Panel_RecieveReward/UI_Panel_RecieveReward.h"

#include "engine/core/Random.h"
#include "engine/scene/Stage.h"
#include "game/events/common/nvUIEventCenter.h"
#include "game/rewards/RewardItems.h"
#include "game/rewards/ceremony/BubblePop.h"
#include "game/rewards/ceremony/RewardLayout.h"
#include "game/rewards/ceremony/UI_Reward_Panel.h"

namespace {

constexpr float FLY_INTERVAL_DELAY = 0.07f;
constexpr float SINGLE_PANEL_CREATE_WAIT = 0.35f;
constexpr float CUSTOM_START_INTRO_DURATION = 0.4f;
constexpr float GATHER_POP_DURATION = 0.5f, GATHER_HOLD_DURATION = 0.3f, GATHER_MOVE_DURATION = 0.7f;
constexpr float REVEAL_STAGGER = 0.12f, REVEAL_WOBBLE_DURATION = 0.36f, REVEAL_SWELL_DURATION = 0.12f;
constexpr float REVEAL_EMERGE_GAP = 0.06f, REVEAL_EMERGE_DURATION = 0.4f;
constexpr float kSeedScale = 0.3f;

/// From where the node stands now.
Tween ArcTo(Node* node, Vec2 slot, float seconds) {
    const Vec2 start = node->LocalPosition();
    const float height = 60 + Random::Range(0.f, 40.f);
    return Tween::Value(node, 0, 1, seconds, [=](float t) {
        node->SetLocalPosition(Lerp(start, slot, t) + Vec2{0, std::sin(kPi * t) * height});
    });
}

void GrowInPlace(UI_Reward_Panel* tile) {
    tile->GetNode()->SetScale(kSeedScale);
    // Boxes and packs grow on their way to the stage.
    if (tile->reward->IsBoxOrCardPack()) return;
    Tween::Scale(tile->GetNode(), 1, 0.3f).SetEase(Ease::OutBack).OnComplete(tile, [tile] { tile->Ani_Boing(); });
}

/// What a single chest turns into as it is received; null for any other reward.
nvItemPtr InstantDrawOf(const Reward_SQ& reward) {
    if (reward.IsBoxOrCardPack() || reward.amount() > 1) return nullptr;
    if (reward.paid) {
        const std::vector<nvItemPtr> drawn = reward.GetDrawnItems();
        return drawn.empty() ? nullptr : drawn.front();
    }
    const auto events = nvUIEventCenter::inst();
    std::string id;
    int count = 0;
    return events && events->ResolveInstantDraw(reward.assetType(), id, count) ? nvItem::Make(id, count) : nullptr;
}

Tween Wobble(Node* node, float delay) {
    const float stroke = REVEAL_WOBBLE_DURATION / 4;
    const Tween wobble = Tween::Sequence(node).AppendInterval(delay);
    wobble.Append(Tween::Scale(node, {1.14f, 0.88f}, stroke).SetEase(Ease::OutSine));
    for (const Vec2 scale : {Vec2{0.9f, 1.12f}, {1.08f, 0.94f}, {0.97f, 1.04f}}) {
        wobble.Append(Tween::Scale(node, scale, stroke).SetEase(Ease::InOutSine));
    }
    return wobble.Append(Tween::Scale(node, 1.22f, REVEAL_SWELL_DURATION).SetEase(Ease::InQuad));
}

}  // namespace

// ---- The pool

UI_Panel_RecieveReward::Tile UI_Panel_RecieveReward::GetRewardPanel(const RewardPtr& reward) {
    const auto free = std::ranges::find_if(pool_RewardPanels, [](const Tile& tile) { return !tile->ActiveSelf(); });
    const Tile tile = free != pool_RewardPanels.end()
                          ? *free
                          : pool_RewardPanels.emplace_back(Instantiate(prf_RewardPanel, trs_RewardPanelParent));
    Node* node = tile->GetNode();
    node->SetParent(trs_RewardPanelParent);
    node->SetLocalPosition({});
    node->SetRotation(0);
    node->SetActive(true);
    ChainSort_Apply(tile);
    tile->reward = reward;
    tile->Refresh();
    return tile;
}

UI_Panel_RecieveReward::Tiles UI_Panel_RecieveReward::ActiveTiles() const {
    Tiles tiles = pool_RewardPanels;
    std::erase_if(tiles, [](const Tile& tile) { return !tile->ActiveSelf(); });
    return tiles;
}

void UI_Panel_RecieveReward::HideAllTiles() {
    for (const Tile& tile : pool_RewardPanels) tile->SetActive(false);
}

/// Draws the first tile on top.
void UI_Panel_RecieveReward::ReverseRewardPanelOrder(const Tiles& tiles) {
    for (const Tile& tile : tiles) tile->GetNode()->SetAsFirstSibling();
}

void UI_Panel_RecieveReward::PlaceAtStart(const Tile& tile) const {
    const Reward_SQ& reward = *tile->reward;
    tile->GetNode()->SetPosition(reward.HasStartPosition() ? reward.startPosition : rect_Panel_StartPos->Position());
}

// ---- Entrances

Routine UI_Panel_RecieveReward::CreateRewardPanelsWithDelay() {
    HideAllTiles();
    const RewardList batch = rewards();
    const std::vector<Vec2> slots =
        RewardLayout::PreCalculatePositions(static_cast<int>(batch.size()), Stage::Current().CanvasSize().x);
    const bool gathers = m_ceremonyOptions->gatherToCenter && !SkipsTouch();
    RewardItems::PlaySound("rb_get");

    float gatherTime = 0;
    for (size_t i = 0; i < batch.size(); ++i) {
        const Tile tile = GetRewardPanel(batch[i]);
        PlaceAtStart(tile);
        if (!batch[i]->HasStartPosition()) {
            PopFromStartRect(tile, slots[i]);
            if (i + 1 < batch.size()) co_await Seconds(FLY_INTERVAL_DELAY);
        } else if (gathers) {
            gatherTime = std::max(gatherTime, GatherFromStartPosition(tile, slots[i]));
        } else if (!SkipsTouch()) {
            GrowInPlace(tile);
        }
    }
    if (gatherTime > 0) co_await Seconds(gatherTime);
    ReverseRewardPanelOrder(ActiveTiles());

    if (SkipsTouch() || IsFirstRewardBoxOrCardPack()) {
        co_await ProcessBoxRewardsAutomatically();
    } else {
        ProcessNormalRewardsWithTouch();
    }
}

void UI_Panel_RecieveReward::PopFromStartRect(const Tile& tile, Vec2 slot) {
    Node* node = tile->GetNode();
    node->SetScale(kSeedScale);
    node->SetRotation(Random::Range(-20.f, 20.f));
    Tween::Sequence(node)
        .Append(Tween::Scale(node, 1.15f, 0.21f).SetEase(Ease::OutBack, 1.3f))
        .Append(Tween::Scale(node, 1, 0.14f))
        .Insert(0, Tween::Rotate(node, 0, 0.28f).SetEase(Ease::OutElastic, 0.5f))
        .Insert(0, ArcTo(node, slot, 0.35f).SetEase(Ease::OutQuart))
        .OnComplete(tile, [tile] { tile->Ani_Boing(); });
}

/// Gives the seconds that it takes.
float UI_Panel_RecieveReward::GatherFromStartPosition(const Tile& tile, Vec2 slot) {
    Node* node = tile->GetNode();
    Reward_SQ& reward = *tile->reward;
    reward.startPosition = {};
    node->SetScale(0);

    const Tween gather = Tween::Sequence(node).AppendInterval(std::max(reward.appearDelay, 0.f));
    if (const Action cue = std::exchange(reward.appearCue, nullptr)) {
        gather.AppendCallback(tile, cue).AppendInterval(std::max(reward.appearCueLead, 0.f));
    }
    return gather.Append(Tween::Scale(node, 1, GATHER_POP_DURATION).SetEase(Ease::OutBack))
        .AppendInterval(GATHER_HOLD_DURATION)
        .Append(ArcTo(node, slot, GATHER_MOVE_DURATION).SetEase(Ease::InCubic))
        .OnComplete(tile, [tile] { tile->Ani_Boing(); })
        .Duration();
}

Routine UI_Panel_RecieveReward::MoveCustomStartPanelsToCenter() {
    bool anyMoved = false;
    for (const Tile& tile : ActiveTiles()) {
        if (!tile->reward->HasStartPosition()) continue;
        Node* node = tile->GetNode();
        tile->ShowPicture(true);
        tile->StopMoving();
        node->SetPosition(std::exchange(tile->reward->startPosition, {}));
        node->SetScale(kSeedScale);
        Tween::Move(node, rect_Panel_StartPos->Position(), CUSTOM_START_INTRO_DURATION).SetEase(Ease::OutCubic);
        Tween::Scale(node, 1, CUSTOM_START_INTRO_DURATION).SetEase(Ease::OutBack);
        anyMoved = true;
    }
    if (anyMoved) co_await Seconds(CUSTOM_START_INTRO_DURATION);
}

Routine UI_Panel_RecieveReward::CreateRewardPanelsImmediately() {
    HideAllTiles();
    for (const RewardPtr& reward : rewards()) {
        const Tile tile = GetRewardPanel(reward);
        PlaceAtStart(tile);
        tile->ShowPicture(false);
    }
    co_await FlyRewardsSequentially();
}

Routine UI_Panel_RecieveReward::CreateSingleRewardPanel() {
    const Tile tile = GetRewardPanel(rewards().front());
    if (tile->reward->IsBoxOrCardPack()) {
        PlaceAtStart(tile);
    } else {
        tile->ShowPicture(false);
        co_await Seconds(SINGLE_PANEL_CREATE_WAIT);
        tile->ShowPicture(true);
    }
    co_await FlyRewardsSequentially();
}

// ---- Chests that turn into a piece

Routine UI_Panel_RecieveReward::RevealInstantDraws(Tiles tiles) {
    float delay = 0, lastEnd = 0;
    for (const Tile& tile : tiles) {
        const nvItemPtr drawn = InstantDrawOf(*tile->reward);
        if (!drawn) continue;
        Node* node = tile->GetNode();
        tile->StopMoving();
        node->SetRotation(0);
        node->SetScale(1);

        const auto pop = [this, tile, node, drawn] {
            playBubblePop(*node, spr_BubblePopBurst, spr_BubblePopDrop);
            tile->reward->Become(drawn->xID.AsString(), std::max(drawn->xNum.AsInt(), 1));
            tile->Refresh();
            node->SetScale(0);
        };
        lastEnd = Wobble(node, delay)
                      .AppendCallback(this, pop)
                      .AppendInterval(REVEAL_EMERGE_GAP)
                      .Append(Tween::Scale(node, 1, REVEAL_EMERGE_DURATION).SetEase(Ease::OutBack, 1.8f))
                      .OnComplete(tile, [tile] { tile->Ani_Boing(); })
                      .Duration();
        delay += REVEAL_STAGGER;
    }
    if (lastEnd > 0) co_await Seconds(lastEnd + 0.15f);
}
