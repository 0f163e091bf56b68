#include "game/rewards/ceremony/UI_Panel_RecieveReward/UI_Panel_RecieveReward.h"

#include "engine/scene/Stage.h"
#include "engine/scene/Time.h"
#include "game/rewards/RewardItems.h"
#include "game/rewards/ceremony/RewardLayout.h"
#include "game/rewards/ceremony/UI_Reward_Panel.h"

namespace {

constexpr float BOX_AUTO_DELAY_ALL_BOXES = 1.35f, BOX_AUTO_DELAY_MIXED = 0.35f, CARDPACK_AUTO_DELAY = 0.5f;
constexpr float BOX_MOVE_DURATION = 0.67f, CARDPACK_MOVE_DURATION = 0.45f;
constexpr float SHAKE_DURATION = 0.6f;
constexpr float ITEM_FLY_DURATION = 0.4f, ITEM_APPEAR_INTERVAL = 0.06f, BOX_ITEMS_FLY_WAIT = 1;
constexpr float kStageMove = 0.4f;

void MoveTo(UI_Reward_Panel& tile, RewardLayout::Fan::Place place, float seconds, float delay, Ease moveEase,
            Ease poseEase = Ease::OutQuad) {
    Node* node = tile.GetNode();
    tile.StopMoving();
    tile.ShowPicture(true);
    Tween::LocalMove(node, place.position, seconds).SetEase(moveEase).SetDelay(delay);
    Tween::Scale(node, place.scale, seconds).SetEase(poseEase).SetDelay(delay);
    Tween::Rotate(node, place.rotation, seconds).SetEase(poseEase).SetDelay(delay);
}

/// Faster and wider as it goes. The box stays a little swollen.
Routine Shake(Ref<Node> box) {
    const Vec2 position = box->LocalPosition(), scale = box->Scale();
    for (float elapsed = 0; elapsed < SHAKE_DURATION; elapsed += Time::Delta()) {
        const float t = elapsed / SHAKE_DURATION;
        const float phase = elapsed * Lerp(25.f, 50.f, t), intensity = Lerp(3.f, 18.f, t * t);
        box->SetLocalPosition(position + Vec2{intensity * std::sin(phase), 0});
        box->SetRotation(intensity * std::sin(1.3f * phase) * 0.2f);
        box->SetScale(scale * (1 + 0.1f * t));
        co_await NextFrame();
    }
    box->SetLocalPosition(position);
    box->SetRotation(0);
}

void SpillOut(UI_Reward_Panel* tile, Vec2 fromWorld, Vec2 slot, float delay) {
    Node* node = tile->GetNode();
    node->SetPosition(fromWorld);
    node->SetScale(0);
    Tween::Sequence(node)
        .Append(Tween::Scale(node, 1.15f, 0.28f).SetEase(Ease::OutBack, 1.3f))
        .Append(Tween::Scale(node, 1, 0.1f))
        .Insert(0, Tween::LocalMove(node, slot, ITEM_FLY_DURATION))
        .SetDelay(delay)
        .OnComplete(tile, [tile] { tile->Ani_Boing(); });
}

Tween JumpAway(Node* box) {
    const float y = box->LocalPosition().y;
    return Tween::Sequence(box)
        .Append(Tween::LocalMoveY(box, y + 50, 0.15f))
        .Append(Tween::LocalMoveY(box, y - 1500, 0.35f).SetEase(Ease::InQuad));
}

}  // namespace

bool UI_Panel_RecieveReward::AreAllRewardsBoxOrCardPack() const {
    return std::ranges::all_of(rewards(), &Reward_SQ::IsBoxOrCardPack);
}

bool UI_Panel_RecieveReward::AreAllRewardsCardPack() const {
    return !rewards().empty() && std::ranges::all_of(rewards(), &Reward_SQ::IsCardPack);
}

// ---- On to the stage

Routine UI_Panel_RecieveReward::ProcessBoxRewardsAutomatically() {
    const bool comesFromElsewhere = std::ranges::any_of(rewards(), &Reward_SQ::HasStartPosition);
    co_await MoveCustomStartPanelsToCenter();
    if (!SkipsTouch() && !comesFromElsewhere) {
        const float forBoxes = AreAllRewardsBoxOrCardPack() ? BOX_AUTO_DELAY_ALL_BOXES : BOX_AUTO_DELAY_MIXED;
        co_await Seconds(AreAllRewardsCardPack() ? CARDPACK_AUTO_DELAY : forBoxes);
    }
    co_await FlyRewardsSequentially();
}

Routine UI_Panel_RecieveReward::ProcessBoxRewards(Tiles tiles) {
    if (tiles.size() > 1) co_await MoveAllToWaitingArea(tiles);
    const Tile first = tiles.front();
    first->ShowPicture(true);
    first->StopMoving();
    first->GetNode()->SetScale(1);
    if (tiles.size() == 1 && !IsMorphCardPackReward(*first->reward)) co_await MoveRewardToBottom(first);
    co_await ProcessNormalBox(first);
}

Routine UI_Panel_RecieveReward::MoveAllToWaitingArea(Tiles tiles) {
    constexpr float kStagger = 0.08f;
    waitingPanels.assign(tiles.begin() + 1, tiles.end());
    FanOut(tiles, RewardLayout::kWaitingRow, kStageMove, kStagger, Ease::OutBack);
    co_await Seconds(waitingPanels.size() * kStagger + kStageMove);
}

/// Sends the first tile to the stage, and the others into a fan under it.
void UI_Panel_RecieveReward::FanOut(const Tiles& tiles, const RewardLayout::Fan& fan, float seconds, float stagger,
                                    Ease moveEase) {
    const int count = static_cast<int>(tiles.size());
    for (int i = 0; i < count; ++i) {
        tiles[i]->GetNode()->SetParent(trs_RewardBoxParent, true);
        MoveTo(*tiles[i], i == 0 ? RewardLayout::Fan::Place{} : fan.At(i - 1, count - 1), seconds, i * stagger,
               moveEase);
    }
    ReverseRewardPanelOrder(tiles);
}

Routine UI_Panel_RecieveReward::MoveRewardToBottom(Tile tile) {
    const float seconds = tile->reward->IsCardPack() ? CARDPACK_MOVE_DURATION : BOX_MOVE_DURATION;
    tile->GetNode()->SetParent(trs_RewardBoxParent, true);
    MoveTo(*tile, {}, seconds, 0, Ease::OutBack);
    co_await Seconds(seconds);
}

Routine UI_Panel_RecieveReward::ProcessNextWaitingItem() {
    const Tile tile = waitingPanels.front();
    waitingPanels.erase(waitingPanels.begin());
    RearrangeWaitingItems();
    tile->GetNode()->SetParent(trs_RewardBoxParent, true);
    MoveTo(*tile, {}, kStageMove, 0, Ease::OutBack, Ease::OutBack);
    co_await Seconds(kStageMove);
    co_await ProcessNormalBox(tile);
}

void UI_Panel_RecieveReward::RearrangeWaitingItems() {
    const int count = static_cast<int>(waitingPanels.size());
    for (int i = 0; i < count; ++i) {
        waitingPanels[i]->GetNode()->SetParent(trs_RewardBoxParent, true);
        MoveTo(*waitingPanels[i], RewardLayout::kWaitingRow.At(i, count), 0.25f, 0, Ease::OutQuad);
    }
    ReverseRewardPanelOrder(waitingPanels);
}

// ---- Opening

Routine UI_Panel_RecieveReward::ProcessNormalBox(Tile tile) {
    currentBoxPanel = tile;
    currentBoxReward = tile->reward;
    co_await (currentBoxReward->IsBox() ? DistributeItemsFromBox(tile) : OpenCardPack(tile));
    boxItemsWaitingForCollection = true;
    ProcessNormalRewardsWithTouch();
}

Routine UI_Panel_RecieveReward::DistributeItemsFromBox(Tile box) {
    const RewardList contents = RewardLayout::SortInsideRewards(box->reward->insideRewards);
    if (contents.empty()) co_return;
    go_TouchToCollect->SetActive(false);
    box->StopMoving();
    RewardItems::PlaySound("rb_shake");
    co_await Shake(box->GetNode());
    box->PlayBoxOpenAnimation();
    co_await Seconds(0.2f);

    const std::vector<Vec2> slots =
        RewardLayout::PreCalculatePositions(static_cast<int>(contents.size()), Stage::Current().CanvasSize().x);
    for (size_t i = 0; i < contents.size(); ++i) {
        SpillOut(GetRewardPanel(contents[i]), box->Position(), slots[i], i * ITEM_APPEAR_INTERVAL);
    }
    co_await Seconds(contents.size() * ITEM_APPEAR_INTERVAL + ITEM_FLY_DURATION);
    co_await JumpAway(box->GetNode());
    box->SetActive(false);
}

// ---- Collecting

void UI_Panel_RecieveReward::ProcessBoxItemCollection(bool chainAsked) {
    if (currentBoxReward->IsCardPack()) return CollectCardPack(chainAsked);
    go_TouchToCollect->SetActive(false);

    // From here on the saved batch holds the contents in place of the box.
    const RewardPtr box = currentBoxReward;
    InheritBoxSource(*box);
    std::erase(rewards(), box);
    rewards().insert(rewards().end(), box->insideRewards.begin(), box->insideRewards.end());
    SaveQueue(true);

    FadeOutCurrentBoxPanel();
    StartRoutine(FlyBoxItemsToResources(box));
}

void UI_Panel_RecieveReward::InheritBoxSource(const Reward_SQ& box) {
    for (const RewardPtr& content : box.insideRewards) {
        if (content->source.empty()) content->source = box.source.empty() ? "box" : box.source;
    }
}

void UI_Panel_RecieveReward::FadeOutCurrentBoxPanel() {
    const Tile tile = std::exchange(currentBoxPanel, nullptr);
    if (!tile || !tile->ActiveSelf()) return;
    ChainSort_Restore(tile);
    tile->Vanish(0, 0.35f, 0, 0.35f, Ease::InBack);
}

Routine UI_Panel_RecieveReward::FlyBoxItemsToResources(RewardPtr box) {
    Tiles items, packs;
    for (const Tile& tile : ActiveTiles()) {
        if (std::ranges::count(box->insideRewards, tile->reward) == 0) continue;
        // A box that was inside this one waits for a turn of its own.
        (tile->reward->IsBox() ? waitingPanels : tile->reward->IsCardPack() ? packs : items).push_back(tile);
    }
    RearrangeWaitingItems();

    const float halfDelay = CalculateItemDelay(static_cast<int>(items.size())) / 2;
    for (const Tile& tile : items) {
        tile->StopMoving();
        Tween::Scale(tile->GetNode(), 1, 0.15f).SetEase(Ease::OutBack);
        co_await Seconds(halfDelay);
        Collect(tile);
        if (tile != items.back()) co_await Seconds(halfDelay);
    }
    if (rewards().empty()) FadeOutBlackBack();
    if (!items.empty()) co_await Seconds(std::min(BOX_ITEMS_FLY_WAIT + 0.1f * items.size(), 2.f));
    co_await WaitForEventItems();

    if (packs.empty()) {
        ProcessBoxItemCollectionComplete();
    } else {
        co_await ArrangeCardPacksInFanThenProcess(packs);
    }
}

void UI_Panel_RecieveReward::ProcessBoxItemCollectionComplete() {
    currentBoxReward = nullptr;
    boxItemsWaitingForCollection = false;
    if (!waitingPanels.empty()) {
        StartRoutine(ProcessNextWaitingItem());
    } else if (rewards().empty()) {
        StartRoutine(WaitForEventItemCompleteThenClose());
    } else {
        HideAllTiles();
        StartRoutine(m_batch->aniType == RecieveRewardAniType::showThenFly ? CreateSingleRewardPanel()
                                                                           : ProcessRewards());
    }
}
