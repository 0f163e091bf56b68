// Hands the batches to the ceremony screen, one after another.
#include "game/rewards/RewardQueueManager.h"

#include "engine/ui/Label.h"
#include "framework/services/screen/nvBackKey.h"
#include "game/player/RewardHold.h"
#include "game/rewards/CardAlbumCalls.h"
#include "game/rewards/Extensions_ZoviDivave.h"
#include "game/rewards/Reward_AutoCheckAndReceive.h"
#include "game/rewards/ceremony/UI_Panel_RecieveReward/UI_Panel_RecieveReward.h"
#include "game/shell/Main/Main.h"
#include "game/shell/PrepareArt.h"

namespace {

Ref<UI_Panel_RecieveReward> CeremonyScreen() {
    return Main::inst() ? Main::GetUI<UI_Panel_RecieveReward>("UI_Panel_RecieveReward") : nullptr;
}

bool HasCeremony(RewardQueueType type) {
    return type >= RewardQueueType::Normal && type <= RewardQueueType::HiddenItemToken &&
           type != RewardQueueType::RoyalWheel;
}

bool IsTownOnTop() {
    return Main::IsUIVisible("Lobby") && nvBackKey::GetTop() == Main::GetUI("Lobby")->GetNode();
}

}  // namespace

void RewardQueueManager::PrepareCeremony() {
    const Ref<UI_Panel_RecieveReward> screen = CeremonyScreen();
    if (!screen) return;
    PrepareGlyphs(*screen->GetNode());
    PrepareArt(*screen->GetNode(), true);
}

void RewardQueueManager::RewardOK() {
    m_ceremony = nullptr;
    if (!IsProcessing()) return;
    if (m_listReward.Peek()->rewards.empty()) {
        const RewardQueueItemPtr done = m_listReward.Dequeue();
        if (done->onComplete) Guarded(this, done->onComplete);
    } else {
        SaveQueueToDB(true);
    }
    ProcessNextReward();
}

void RewardQueueManager::ResumeRewardProcessing() {
    if (IsProcessing()) ProcessNextReward();
}

void RewardQueueManager::RemoveCurrentQueueItemIfEmpty() {
    if (!IsProcessing() || !m_listReward.Peek()->rewards.empty()) return;
    std::erase(m_listDeferred, m_listReward.Dequeue());
}

bool RewardQueueManager::IsDeferred(const RewardQueueItemPtr& batch) const {
    return std::ranges::find(m_listDeferred, batch) != m_listDeferred.end();
}

void RewardQueueManager::ReleaseDeferred(const RewardQueueItemPtr& batch) {
    if (std::erase(m_listDeferred, batch) > 0 && std::exchange(m_bWaitingDeferred, false)) ProcessNextReward();
}

void RewardQueueManager::ProcessNextReward() {
    // A completion that enqueues has started the next ceremony already.
    if (m_ceremony && m_ceremony->isVisible()) return;
    FilterInvalidRewardsFromQueue();

    const RewardQueueItemPtr batch = m_listReward.Peek();
    // The end of the run would close the screen under a ceremony, so only another run may overlap it.
    if (m_autoPassRefCount > 0 && !(batch && batch->PassesAutomatically())) return;
    if (!batch) return HandleEmptyQueue();
    if (IsDeferred(batch)) {
        m_bWaitingDeferred = true;
        return;
    }
    ProcessRewardQueue(batch);
}

void RewardQueueManager::FilterInvalidRewardsFromQueue() {
    // A paid card pack was opened before the last run ended: its cards are in the album. While the album still
    // holds the record of that opening (the player had not collected the cards), the pack stays, and its ceremony
    // shows the same cards again without granting them; otherwise it goes. An unpaid one stays for its ceremony,
    // which keeps it closed in the reward box when the album cannot open it.
    const auto unshowable = [](const RewardPtr& reward) {
        if (!reward->IsCardPack()) return !reward->IsValidReward();
        return reward->paid &&
               (reward->opening.empty() || !CardAlbumCalls::HasPendingOpen(reward->assetType(), reward->opening));
    };
    size_t removed = 0;
    for (const RewardQueueItemPtr& batch : m_listReward) removed += std::erase_if(batch->rewards, unshowable);
    while (IsProcessing() && m_listReward.Peek()->rewards.empty()) RemoveCurrentQueueItemIfEmpty();
    if (removed > 0) SaveQueueToDB(true);
}

void RewardQueueManager::ProcessRewardQueue(const RewardQueueItemPtr& batch) {
    // The blocker covers the hand-off to the album; a batch that the album queued from there (a mini album's prize)
    // needs the taps of its own ceremony.
    SetBlockerActive(false);
    const Ref<UI_Panel_RecieveReward> panel = CeremonyScreen();
    if (panel && batch->PassesAutomatically()) return ProcessAutoPassBatch(*panel);
    if (panel && HasCeremony(batch->type)) return ProcessRewardWithPanel(batch, *panel);

    for (const RewardPtr& reward : std::exchange(batch->rewards, {})) Extensions_ZoviDivave::Settle(*reward);
    RequestSave();
    RewardOK();
}

void RewardQueueManager::ProcessRewardWithPanel(const RewardQueueItemPtr& batch, UI_Panel_RecieveReward& panel) {
    if (batch->type == RewardQueueType::RecyclePoint) CardAlbumCalls::HideRecyclePointUI();
    m_ceremony = &panel;
    panel.Open();
    panel.DisplayRewards(
        batch, Owned(this, [this, batch] {
            const Json& album = batch->extraData["miniAlbumId"];
            if (batch->type == RewardQueueType::MiniAlbum && album.IsString() && !album.AsString().empty()) {
                CardAlbumCalls::MarkMiniAlbumRewarded(album.AsString());
            }
            RewardOK();
        }));
}

void RewardQueueManager::ProcessAutoPassBatch(UI_Panel_RecieveReward& panel) {
    panel.OpenNonBlocking();
    const Action onFlown = Owned(this, [this, screen = Ref(&panel), run = ++m_autoPassGeneration] {
        if (run != m_autoPassGeneration || --m_autoPassRefCount > 0) return;
        screen->OnCloseNonBlocking();
        ProcessNextReward();
    });

    // The flights take over the holds before the counters hear that the queue has let go of them.
    const RewardHold::Batch oneNotice;
    std::vector<RewardQueueItemPtr> batches;
    while (IsProcessing() && m_listReward.Peek()->PassesAutomatically() && !IsDeferred(m_listReward.Peek())) {
        batches.push_back(m_listReward.Dequeue());
    }
    m_autoPassRefCount = static_cast<int>(batches.size());
    for (const RewardQueueItemPtr& batch : batches) panel.ProcessAutoPassRewards(batch, onFlown);
    SaveQueueToDB(true);
}

void RewardQueueManager::HandleEmptyQueue() {
    SetBlockerActive(true);
    if (CardAlbumCalls::OnRewardQueueIdle(Owned(this, [this] { ProcessNextReward(); }))) return;
    SetBlockerActive(false);

    if (RunPendingChain()) return;
    if (const Action onIdle = std::exchange(onQueueSessionComplete, nullptr)) onIdle();
    if (Reward_AutoCheckAndReceive::inst && IsTownOnTop())
        Reward_AutoCheckAndReceive::inst->CheckAndReceiveEventRewards();
}

/// True when that has put another card pack into the queue.
bool RewardQueueManager::RunPendingChain() {
    const Action chain = std::exchange(m_actPendingChain, nullptr);
    if (!chain || CardAlbumCalls::IsCycleClosing()) return false;
    const Action onIdle = onQueueSessionComplete;
    chain();
    if (!onQueueSessionComplete) onQueueSessionComplete = onIdle;
    return IsProcessing();
}
