#pragma once

#include <any>
#include <map>
#include "engine/scene/Component.h"
#include "framework/foundation/containers/nvListQueue.h"
#include "game/rewards/RewardQueueItem.h"

class UI_Panel_RecieveReward;

/// The one reward queue. A batch is granted as it enters, saved with the player, and shown when its turn comes; until
/// then the top bar holds its amounts back. A grant and the note of it in the saved queue always fall into one frame,
/// so a reward is granted exactly once wherever the process ends. See docs/rewards.md.
class RewardQueueManager : public Component {
public:
    using Action = std::function<void()>;
    using Queue = nvListQueue<RewardQueueItemPtr>;

    static constexpr float DEFERRED_EXPIRE = 30;

    static void Describe(Schema<RewardQueueManager>& schema);

    /// Null until the main scene has made it.
    static inline Ref<RewardQueueManager> instance;

    /// Grants and queues a batch; null for no rewards. `onComplete` runs after its ceremony, and never for a batch that
    /// passes automatically.
    RewardQueueItemPtr Enqueue(RewardList rewards, RewardQueueType type = RewardQueueType::Normal,
                               RecieveRewardAniType aniType = RecieveRewardAniType::showThenFly, Json extraData = {},
                               Action onComplete = {}, RewardOptionsPtr options = {}, bool bDeferDisplay = false);
    /// The same, but `onAllComplete` waits until the whole queue is idle. With no rewards it runs at once.
    void StartRewardSession(RewardList rewards, RewardQueueType type = RewardQueueType::Normal,
                            Action onAllComplete = {}, RecieveRewardAniType aniType = RecieveRewardAniType::showThenFly,
                            Json extraData = {}, RewardOptionsPtr options = {});
    void EnqueueHiddenItemTokenRewardDirect(const std::vector<nvItemPtr>& items);

    bool IsProcessing() const { return !m_listReward.IsEmpty(); }
    void ReleaseDeferred(const RewardQueueItemPtr& batch);
    /// The ceremony of the first batch has ended.
    void RewardOK();
    void ResumeRewardProcessing();
    void RemoveCurrentQueueItemIfEmpty();
    /// Shows whatever the last run left in either list.
    void CheckAndProcessAllRewards();

    // Pending rewards are saved, but neither granted nor shown until they are started.
    void AddPendingRewards(RewardList rewards, RewardQueueType type, RecieveRewardAniType aniType);
    bool HasPendingRewards() const { return !pendingRewards.IsEmpty(); }
    void StartPendingRewards(Action onComplete = {});

    /// Has the next card pack opened once the queue is idle.
    void RequestChainAfterIdle(Action chain) { m_actPendingChain = std::move(chain); }
    bool HasPendingChain() const { return static_cast<bool>(m_actPendingChain); }
    /// Whether the card album will take the screen when the queue runs empty.
    bool WillHandOffOnIdle() const;
    /// The card album's named call "CardAlbum." + `name`; nothing when the album has filed no such call. The game
    /// asks through the typed functions of `CardAlbumCalls`, which call this.
    static std::any CallCardAlbum(const std::string& name, std::vector<std::any> arguments = {});

    /// How much of a `RewardHold` key has been granted and still waits to be shown.
    int64_t GetPaidHold(std::string_view key);
    void MarkPaidHoldDirty() { m_bPaidHoldDirty = true; }

    /// Grants what is unpaid, also inside boxes, and marks it. Card packs are left for the album to open.
    static void PreGrant(const RewardList& rewards);

    /// Makes the ceremony's screen now if it is not made yet, hidden, with the pages of its pictures and the glyphs of
    /// its texts at hand: a moment that ends in a ceremony (a batch of marks, a box on the road) then does not build
    /// it in its last frame, nor write the glyph atlas, which would have the screen's kept picture painted again.
    static void PrepareCeremony();
    /// Saves the player at the end of the frame, once however often it is asked for.
    static void RequestSave();
    /// Writes the queue into the player's store, and tells the counters now or in the next frame.
    void SaveQueueToDB(bool bNotifyNow);
    void LoadFromDB();
    void Clear();

    Queue& GetList() { return m_listReward; }
    Queue& GetPendingList() { return pendingRewards; }
    void SetBlockerActive(bool active) { SetActiveIfAny(touchBlocker, active); }

private:
    void Awake() override;
    void OnDisable() override;

    void LoadOnce();
    bool EnsureLoadedFromDB();
    Routine SaveAtEndOfFrame();
    void CountPaid(const RewardList& rewards);

    void ProcessNextReward();
    void FilterInvalidRewardsFromQueue();
    bool IsDeferred(const RewardQueueItemPtr& batch) const;
    void ProcessRewardQueue(const RewardQueueItemPtr& batch);
    void ProcessRewardWithPanel(const RewardQueueItemPtr& batch, UI_Panel_RecieveReward& panel);
    void ProcessAutoPassBatch(UI_Panel_RecieveReward& panel);
    void HandleEmptyQueue();
    bool RunPendingChain();
    /// Adds to what runs once the queue is idle, keeping what waits already.
    void AwaitIdle(Action onIdle);

    Ref<Node> touchBlocker;

    Queue m_listReward, pendingRewards;
    Action onQueueSessionComplete;
    bool hasLoadedFromDB = false;
    /// The last run left batches, and nobody has started them yet.
    bool m_bRestoredPending = false;
    std::vector<RewardQueueItemPtr> m_listDeferred;
    bool m_bWaitingDeferred = false;
    /// The screen, while it shows the first batch.
    Ref<UI_Panel_RecieveReward> m_ceremony;
    int m_autoPassRefCount = 0, m_autoPassGeneration = 0;
    Action m_actPendingChain;
    std::map<std::string, int64_t, std::less<>> m_dicPaidHold;
    bool m_bPaidHoldDirty = true;
    bool m_bSaveRequested = false;
};
