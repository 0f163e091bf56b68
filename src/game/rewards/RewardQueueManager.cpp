// What enters the queue, and how it is granted and saved. RewardQueueManager.Display.cpp shows it.
#include "game/rewards/RewardQueueManager.h"

#include "engine/animation/Tween.h"
#include "engine/scene/Schema.h"
#include "game/events/common/nvUIEventCenter.h"
#include "game/player/Player/Player.h"
#include "game/player/RewardHold.h"
#include "game/player/money/MoneyPanel.h"
#include "game/rewards/CardAlbumCalls.h"

REGISTER_COMPONENT(RewardQueueManager, Component);

namespace {

RewardQueueManager::Queue SavedQueue(std::string_view key) {
    return {Player::DB2->GetNewEncrypt(key, ""), &RewardQueueItem::FromJson,
            [](const RewardQueueItemPtr& batch) { return batch->ToJson(); }};
}

void SavePlayer() {
    if (const auto player = Player::inst()) player->Save(false);
}

}  // namespace

void RewardQueueManager::Describe(Schema<RewardQueueManager>& schema) {
    schema.Optional("touchBlocker", &RewardQueueManager::touchBlocker);
}

void RewardQueueManager::Awake() {
    if (instance) return GetNode()->Destroy();
    instance = this;
    m_listReward = SavedQueue("RewardQueueItems");
    pendingRewards = SavedQueue("PendingRewardQueueItems");
    m_listReward.OnRemove.Subscribe(this, [](const RewardQueueItemPtr&) { RewardHold::NotifyChanged(); });
    m_listReward.OnClear.Subscribe(this, [] { RewardHold::NotifyChanged(); });
    GetNode()->MakePersistent();
    SetBlockerActive(false);
}

// ---- Entering

RewardQueueItemPtr RewardQueueManager::Enqueue(RewardList rewards, RewardQueueType type, RecieveRewardAniType aniType,
                                               Json extraData, Action onComplete, RewardOptionsPtr options,
                                               bool bDeferDisplay) {
    std::erase(rewards, nullptr);
    if (rewards.empty()) return nullptr;
    const bool restoredWaiting = EnsureLoadedFromDB();
    const auto batch = std::make_shared<RewardQueueItem>(std::move(rewards), type, aniType, std::move(extraData),
                                                         std::move(onComplete), options);
    {
        const RewardHold::Batch oneNotice;
        PreGrant(batch->rewards);
        if (bDeferDisplay || (options && options->deferDisplay)) {
            if (options) options->deferredItem = batch;
            m_listDeferred.push_back(batch);
            Tween::DelayedCall(this, DEFERRED_EXPIRE, [this, batch] { ReleaseDeferred(batch); }).SetUnscaled();
        }
        m_listReward.Enqueue(batch);
        RewardHold::NotifyChanged();
    }
    RequestSave();
    if (m_listReward.Count() == 1 || restoredWaiting) ProcessNextReward();
    return batch;
}

void RewardQueueManager::StartRewardSession(RewardList rewards, RewardQueueType type, Action onAllComplete,
                                            RecieveRewardAniType aniType, Json extraData, RewardOptionsPtr options) {
    if (rewards.empty()) {
        if (onAllComplete) onAllComplete();
        return;
    }
    AwaitIdle(std::move(onAllComplete));
    Enqueue(std::move(rewards), type, aniType, std::move(extraData), {}, std::move(options));
}

void RewardQueueManager::AwaitIdle(Action onIdle) {
    // A session that starts while another is still showing waits with it: each of them hears the queue go idle, so a
    // window that waits for its ceremony is never left waiting for good.
    if (!onIdle) return;
    if (!onQueueSessionComplete) {
        onQueueSessionComplete = std::move(onIdle);
        return;
    }
    onQueueSessionComplete = [first = std::move(onQueueSessionComplete), then = std::move(onIdle)] {
        first();
        then();
    };
}

void RewardQueueManager::EnqueueHiddenItemTokenRewardDirect(const std::vector<nvItemPtr>& items) {
    Enqueue(Reward_SQ::FromItemList(items), RewardQueueType::HiddenItemToken);
}

void RewardQueueManager::PreGrant(const RewardList& rewards) {
    for (const RewardPtr& reward : rewards) {
        if (!reward || reward->paid) continue;
        if (reward->IsBox()) {
            std::erase(reward->insideRewards, nullptr);
            PreGrant(reward->insideRewards);
        }
        if (MoneyPanel::IsDeferredReward(reward->assetType())) continue;

        const std::vector<nvItemPtr> granted = MoneyPanel::Grant(reward->item).listGranted;
        if (granted.empty()) continue;
        reward->paid = true;
        const bool asListed = granted.size() == 1 && granted[0]->xID.AsString() == reward->assetType();
        if (!asListed) reward->drawn = Reward_SQ::ToDrawnString(granted);
    }
}

// ---- The pending list

void RewardQueueManager::AddPendingRewards(RewardList rewards, RewardQueueType type, RecieveRewardAniType aniType) {
    std::erase(rewards, nullptr);
    if (rewards.empty()) return;
    LoadOnce();
    const auto alike = [&](const RewardQueueItemPtr& batch) {
        return batch->type == type && batch->aniType == aniType;
    };
    if (const RewardQueueItemPtr batch = pendingRewards.Find(alike)) {
        batch->rewards.insert(batch->rewards.end(), rewards.begin(), rewards.end());
        pendingRewards.Save();
    } else {
        pendingRewards.Enqueue(std::make_shared<RewardQueueItem>(std::move(rewards), type, aniType));
    }
}

void RewardQueueManager::StartPendingRewards(Action onComplete) {
    LoadOnce();
    if (!HasPendingRewards()) {
        if (onComplete) onComplete();
        return;
    }
    AwaitIdle(std::move(onComplete));
    while (const RewardQueueItemPtr batch = pendingRewards.Dequeue()) {
        Enqueue(batch->rewards, batch->type, batch->aniType, batch->extraData);
    }
}

void RewardQueueManager::CheckAndProcessAllRewards() {
    EnsureLoadedFromDB();
    const bool hadPending = HasPendingRewards();
    if (hadPending) StartPendingRewards();
    if (!hadPending || IsProcessing()) ProcessNextReward();
}

// ---- What the counters hold back

int64_t RewardQueueManager::GetPaidHold(std::string_view key) {
    if (key.empty()) return 0;
    LoadOnce();
    if (std::exchange(m_bPaidHoldDirty, false)) {
        m_dicPaidHold.clear();
        for (const RewardQueueItemPtr& batch : m_listReward) CountPaid(batch->rewards);
    }
    const auto held = m_dicPaidHold.find(key);
    return held == m_dicPaidHold.end() ? 0 : held->second;
}

void RewardQueueManager::CountPaid(const RewardList& rewards) {
    for (const RewardPtr& reward : rewards) {
        CountPaid(reward->insideRewards);
        // A paid pack has gone into the album, which has no counter.
        if (!reward->paid || reward->IsCardPack()) continue;
        for (const nvItemPtr& item : reward->GrantedItems()) {
            const std::string key = RewardHold::KeyOf(item->xID.AsString());
            const int64_t amount = RewardHold::AmountOf(key, item->xNum.AsInt());
            if (!key.empty() && amount > 0) m_dicPaidHold[key] += amount;
        }
    }
}

// ---- Loading and saving

void RewardQueueManager::LoadFromDB() {
    m_listReward.Load();
    pendingRewards.Load();
}

void RewardQueueManager::LoadOnce() {
    if (std::exchange(hasLoadedFromDB, true)) return;
    LoadFromDB();
    MarkPaidHoldDirty();
    m_bRestoredPending = IsProcessing();
    if (m_bRestoredPending) RewardHold::NotifyChanged();
}

bool RewardQueueManager::EnsureLoadedFromDB() {
    LoadOnce();
    return std::exchange(m_bRestoredPending, false);
}

void RewardQueueManager::SaveQueueToDB(bool bNotifyNow) {
    if (!hasLoadedFromDB) return;
    m_listReward.Save();
    bNotifyNow ? RewardHold::NotifyChanged() : RewardHold::NotifyNextFrame();
}

void RewardQueueManager::Clear() {
    m_listReward.Clear();
    pendingRewards.Clear();
    m_listDeferred.clear();
    m_actPendingChain = nullptr;
    m_bWaitingDeferred = false;
}

void RewardQueueManager::RequestSave() {
    if (!instance || !instance->IsActiveAndEnabled()) return SavePlayer();
    if (!std::exchange(instance->m_bSaveRequested, true)) instance->StartRoutine(instance->SaveAtEndOfFrame());
}

Routine RewardQueueManager::SaveAtEndOfFrame() {
    co_await EndOfFrame();
    if (std::exchange(m_bSaveRequested, false)) SavePlayer();
}

void RewardQueueManager::OnDisable() {
    if (std::exchange(m_bSaveRequested, false)) SavePlayer();
}

// ---- The card album

std::any RewardQueueManager::CallCardAlbum(const std::string& name, std::vector<std::any> arguments) {
    const auto events = nvUIEventCenter::inst();
    return events ? events->Call("CardAlbum." + name, arguments) : std::any();
}

bool RewardQueueManager::WillHandOffOnIdle() const {
    return CardAlbumCalls::HasPendingAlbumCompletion();
}
