#include "game/events/common/nvUIEventCenter.h"
#include "engine/core/Log.h"
#include "framework/foundation/codecs/StringExtensions.h"
#include "game/rewards/Extensions_ZoviDivave.h"
#include "game/rewards/RewardQueueItem.h"
#include "game/rewards/RewardQueueManager.h"
#include "game/rewards/events/UIEventRewardItem.h"

namespace {

RewardPtr Contents(const nvItemPtr& item, const std::string& source) {
    RewardPtr reward =
        Reward_SQ::Make(Extensions_ZoviDivave::RewardNameToAssetName(item->xID.AsString()), item->xNum.AsInt());
    reward->source = source.empty() ? "box" : source;
    return reward;
}

std::string SourceOf(const nvUIEventCenter::Options& options, const std::string& event) {
    std::string source = options ? options->source : std::string();
    if (source.empty() && !event.empty()) source = "event:" + event;
    return source;
}

void StartRewardQueue(RewardList rewards, nvUIEventCenter::Action done, const nvUIEventCenter::Options& options,
                      RecieveRewardAniType animation = RecieveRewardAniType::showThenFly) {
    RewardQueueManager* queue = RewardQueueManager::instance;
    if (!queue) {
        Log::Error("[nvUIEventCenter] RewardQueueManager.instance is null!");
        if (done) done();
        return;
    }
    if (queue->IsProcessing()) {
        queue->Enqueue(std::move(rewards), RewardQueueType::Normal, animation, {}, std::move(done), options);
    } else {
        queue->StartRewardSession(std::move(rewards), RewardQueueType::Normal, std::move(done), animation, {}, options);
    }
}

/// Plain items become rewards as they are; a box becomes one reward that holds its contents, drawn once for each box
/// it counts. A box with no row holds nothing.
RewardList ConvertItemsToRewards(nvUIEventCenter& centre, const std::string& event, const nvUIEventCenter::Items& items,
                                 const std::string& source) {
    RewardList rewards;
    for (const nvItemPtr& item : items) {
        if (!item) continue;
        const std::string id = item->xID.AsString();
        if (!StringExtensions::StartsWithIgnoreCase(id, nvUIEventCenter::BOX_PREFIX)) {
            RewardPtr reward = Reward_SQ::FromItem(nvItem::Make(id, item->xNum.AsInt(), item->xRate, item->xAttr));
            reward->source = source;
            rewards.push_back(std::move(reward));
            continue;
        }
        RewardList inside;
        for (int i = 0; i < item->xNum.AsInt(); ++i) {
            for (const nvItemPtr& content : centre.GetBoxRewardItems(event, id, false)) {
                inside.push_back(Contents(content, source));
            }
        }
        RewardPtr box = std::make_shared<Reward_SQ>(nvEncrypt(id), item->xNum.AsInt(), std::move(inside), Vec2{});
        box->source = source;
        rewards.push_back(std::move(box));
    }
    return rewards;
}

}  // namespace

void nvUIEventCenter::OpenUIEventRewardListCeremony(Text event, const Items& items, Action done, Options options) {
    if (items.empty()) {
        if (done) done();
        return;
    }
    RewardList rewards = ConvertItemsToRewards(*this, event, items, SourceOf(options, event));
    if (options) {
        if (options->HasStartPosition()) {
            for (const RewardPtr& reward : rewards) reward->startPosition = options->startPosition;
        }
        ApplyStartPositions(rewards, options);
        if (options->skipTouchToCollect && done) std::exchange(done, {})();
    }
    StartRewardQueue(std::move(rewards), std::move(done), options);
}

void nvUIEventCenter::ApplyStartPositions(const RewardList& rewards, const Options& options) {
    if (!options) return;
    const RewardCeremonyOptions& o = *options;
    for (size_t i = 0; i < rewards.size() && i < o.startPositions.size(); ++i) {
        const Vec2 position = o.startPositions[i];
        if (position.x * position.x + position.y * position.y < 1e-10f) continue;
        Reward_SQ& reward = *rewards[i];
        reward.startPosition = position;
        reward.appearDelay = i < o.startDelays.size() ? o.startDelays[i] : 0;
        reward.appearCue = i < o.startCues.size() ? o.startCues[i] : nullptr;
        reward.appearCueLead = reward.appearCue ? o.startCueLead : 0;
    }
}

nvUIEventCenter::Options nvUIEventCenter::SpreadBoxSlot(const Options& options, size_t boxSlot, size_t total) {
    if (!options || boxSlot >= options->startPositions.size()) return options;
    const RewardCeremonyOptions& o = *options;
    auto spread = std::make_shared<RewardCeremonyOptions>(o);
    const auto first = [boxSlot](const auto& list) {
        using List = std::decay_t<decltype(list)>;
        return List(list.begin(), list.begin() + static_cast<std::ptrdiff_t>(std::min(boxSlot, list.size())));
    };
    spread->startPositions = first(o.startPositions);
    spread->startDelays = first(o.startDelays);
    spread->startCues = first(o.startCues);
    for (size_t item = boxSlot; item < total; ++item) {
        spread->startPositions.push_back(o.startPositions[boxSlot]);
        if (!o.startDelays.empty())
            spread->startDelays.push_back(boxSlot < o.startDelays.size() ? o.startDelays[boxSlot] : 0);
        if (!o.startCues.empty()) {
            const bool firstContent = item == boxSlot && boxSlot < o.startCues.size();
            spread->startCues.push_back(firstContent ? o.startCues[boxSlot] : nullptr);
        }
    }
    return spread;
}

void nvUIEventCenter::OpenUIEventRewardListWithBox(Text event, const Items& items, const nvItemPtr& box,
                                                   const Items& inside, Action done, Options options) {
    if (items.empty() && !box) {
        if (done) done();
        return;
    }
    if (!box || !IsBoxItem(box->xID.AsString()) || inside.empty()) {
        Items joined = items;
        std::ranges::copy(inside, std::back_inserter(joined));
        const size_t total = joined.size();
        return OpenUIEventRewardListCeremony(event, joined, std::move(done),
                                             SpreadBoxSlot(options, items.size(), total));
    }
    const std::string source = SourceOf(options, event);
    RewardList rewards = ConvertItemsToRewards(*this, event, items, source);
    RewardList contents;
    for (const nvItemPtr& item : inside) contents.push_back(Contents(item, source));
    RewardPtr boxed = std::make_shared<Reward_SQ>(box->xID, 1, std::move(contents), Vec2{});
    boxed->source = source;
    rewards.push_back(std::move(boxed));
    ApplyStartPositions(rewards, options);
    StartRewardQueue(std::move(rewards), std::move(done), options);
}

namespace {

nvUIEventCenter::Items TileItems(Node* tiles) {
    nvUIEventCenter::Items items;
    if (!tiles) return items;
    for (const Ref<UIEventRewardItem>& tile : tiles->GetComponentsInChildren<UIEventRewardItem>()) {
        if (tile->GetItem() && !tile->IsBoxReward()) items.push_back(tile->GetItem());
    }
    return items;
}

void GrantShown(const nvUIEventCenter::Items& items, nvUIEventCenter::Action done, RecieveRewardAniType animation) {
    if (items.empty()) {
        if (done) done();
        return;
    }
    StartRewardQueue(Reward_SQ::FromItemList(items), std::move(done), nullptr, animation);
}

}  // namespace

void nvUIEventCenter::OpenUIEventRewarditemFinish(Node* tiles, Action done, bool bypass) {
    GrantShown(TileItems(tiles), std::move(done),
               bypass ? RecieveRewardAniType::immediateFly : RecieveRewardAniType::showThenFly);
}

void nvUIEventCenter::OpenUIEventRewardNonPopUp(nvUIEventMain*, Node* tiles, Action done) {
    GrantShown(TileItems(tiles), std::move(done), RecieveRewardAniType::immediateFly);
}

void nvUIEventCenter::OpenUIEventRewardWithItems(const Items& items, const std::vector<Vec2>&, Action done) {
    GrantShown(items, std::move(done), RecieveRewardAniType::immediateFly);
}
