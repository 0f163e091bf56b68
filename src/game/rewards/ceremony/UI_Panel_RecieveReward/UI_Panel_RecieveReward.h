#pragma once

#include "engine/animation/Ease.h"
#include "engine/render/Sprite.h"
#include "framework/services/tools/AssetType.h"
#include "framework/ui/zViewBehaviour.h"
#include "game/rewards/RewardQueueItem.h"

class Animator;
class Image;
class MoneyPanel;
class Panel_AddEventItemEffect;
class ParticleSystem;
class UI_Reward_Panel;
struct nvFlyEffectSO;
namespace RewardLayout {
struct Fan;
}

/// The reward ceremony. It shows one batch of the reward queue as tiles, waits for a touch, flies the icons to where
/// they belong, and then opens the boxes and card packs one by one on a stage. Each reward leaves the saved batch in
/// the frame in which it is applied. Only `RewardQueueManager` drives it.
class UI_Panel_RecieveReward : public zViewBehaviour {
public:
    using Action = std::function<void()>;
    /// What the album's calls "OpenCardPackRoutine" and "CollectCardsRoutine" answer with.
    using AlbumStep = std::function<Routine()>;

    static void Describe(Schema<UI_Panel_RecieveReward>& schema);

    /// Null until it has been opened.
    static inline Ref<UI_Panel_RecieveReward> instance;

    void onCreate() override;
    void onOpen() override { Open(); }
    void Open();
    /// Empties the batch. `onEnd` runs once, after the screen has closed or has chosen to wait for the next card pack.
    void DisplayRewards(const RewardQueueItemPtr& batch, Action onEnd);
    void OnClose();
    void Click_TouchToCollectButton();
    void OnClickNextCardPack();
    bool IsWaitingForTouch() const { return waitingForTouch; }

    // With no ceremony: only the icons and a top bar show, and touches pass through.
    void OpenNonBlocking();
    void ProcessAutoPassRewards(const RewardQueueItemPtr& batch, Action onFlown);
    void OnCloseNonBlocking();

    static int CalculateFlyCount(AssetType type, int64_t amount);
    /// Seconds between the flights of a box's contents.
    static float CalculateItemDelay(int itemCount);

private:
    using Tile = Ref<UI_Reward_Panel>;
    using Tiles = std::vector<Tile>;

    /// Where a reward's own icons go.
    struct RewardData {
        AssetType type = AssetType::gold;
        Ref<Node> target;
        Ref<ParticleSystem> endParticle;
    };

    // ---- The flow (UI_Panel_RecieveReward.cpp)
    void OnBackKeyClicked() {}
    void BeginShowing(std::string_view step, bool blocking);
    void ApplyDisplayPosition();
    Routine ProcessRewards();
    Routine ApplyRewardsWithoutAnimation();
    void ProcessNormalRewardsWithTouch();
    Routine WaitForEventItems();
    Routine WaitForEventItemCompleteThenClose();
    void CloseOrChain();
    void FadeInBlackBack();
    void FadeOutBlackBack();
    bool SkipsTouch() const { return m_ceremonyOptions->skipTouchToCollect; }
    RewardList& rewards() const { return m_batch->rewards; }
    static void SaveQueue(bool notifyNow);

    // ---- Opening panels (.Openings.cpp)
    float ShowOpeningPanel();
    void ShowCongratsPanel();
    void ShowChapterCompletePanel();
    void ShowMiniAlbumCompletePanel();
    void HideAnimationPanels();
    void HideAllAnimationPanels();

    // ---- Tiles (.Tiles.cpp)
    Tile GetRewardPanel(const RewardPtr& reward);
    Tiles ActiveTiles() const;
    void HideAllTiles();
    static void ReverseRewardPanelOrder(const Tiles& tiles);
    void PlaceAtStart(const Tile& tile) const;
    Routine CreateRewardPanelsWithDelay();
    Routine CreateRewardPanelsImmediately();
    Routine CreateSingleRewardPanel();
    void PopFromStartRect(const Tile& tile, Vec2 slot);
    float GatherFromStartPosition(const Tile& tile, Vec2 slot);
    Routine MoveCustomStartPanelsToCenter();
    Routine RevealInstantDraws(Tiles tiles);

    // ---- Flight (.Flight.cpp)
    Routine MakeFlyersAhead();
    Routine FlyRewardsSequentially();
    void Collect(const Tile& tile);
    void ApplyRewardToPlayer(const RewardPtr& reward);
    bool FlyEventItem(const Reward_SQ& reward, Vec2 from);
    void FlyPaidReward(const Reward_SQ& reward, Vec2 from);
    RewardData GetRewardData(const Reward_SQ& reward) const;
    Routine FlyRewardFromPanel(RewardPtr reward, RewardData data, Vec2 from);
    Routine WaitForLandings();
    void RefreshAssetUI(AssetType type, int amount, float launching);
    void OnFlyEnd(ParticleSystem* endParticle);
    bool IsAllFliesCompleted() const { return flyEndCount >= flyEndCount_Max && rewards().empty(); }
    bool FlyAutoPassReward(const RewardPtr& reward, Vec2 fallbackStart);
    Routine CompleteAutoPass(bool anyFlew, Action onFlown);

    // ---- Boxes (.Boxes.cpp)
    bool IsFirstRewardBoxOrCardPack() const { return !rewards().empty() && rewards().front()->IsBoxOrCardPack(); }
    bool AreAllRewardsBoxOrCardPack() const;
    bool AreAllRewardsCardPack() const;
    Routine ProcessBoxRewardsAutomatically();
    Routine ProcessBoxRewards(Tiles tiles);
    Routine MoveAllToWaitingArea(Tiles tiles);
    Routine MoveRewardToBottom(Tile tile);
    void FanOut(const Tiles& tiles, const RewardLayout::Fan& fan, float seconds, float stagger, Ease moveEase);
    Routine ProcessNormalBox(Tile tile);
    Routine DistributeItemsFromBox(Tile box);
    bool ShouldProcessBoxItemCollection() const { return boxItemsWaitingForCollection && currentBoxReward; }
    void ProcessBoxItemCollection(bool chainAsked);
    void FadeOutCurrentBoxPanel();
    static void InheritBoxSource(const Reward_SQ& box);
    Routine FlyBoxItemsToResources(RewardPtr box);
    void ProcessBoxItemCollectionComplete();
    Routine ProcessNextWaitingItem();
    void RearrangeWaitingItems();

    // ---- Card packs (.CardPacks.cpp)
    static bool IsMorphCardPackReward(const Reward_SQ& reward);
    static bool HasCardPackReward(const RewardList& list);
    Routine OpenCardPack(Tile tile);
    Routine ArrangeCardPacksInFanThenProcess(Tiles packs);
    void CollectCardPack(bool chainAsked);
    Routine CollectCardsAndComplete(AlbumStep collect);
    void NextCardPack_Refresh();
    void NextCardPack_Hide() { _nextCardPackButton->SetActive(false); }
    void Chain_Begin();
    void Chain_End(bool close);
    Routine Chain_FallbackWatch(int generation);
    void ChainSort_Apply(const Tile& tile) const;
    static void ChainSort_Restore(const Tile& tile);

    Ref<Node> rect_Center, rect_Panel_StartPos;
    Ref<Node> trs_RewardPanelParent, trs_RewardBoxParent;
    Tile prf_RewardPanel;
    Ref<Panel_AddEventItemEffect> _panel_AddEventItemEffect;
    Ref<Node> _nextCardPackButton;
    Ref<Image> _nextCardPackImage;
    Ref<Node> anim_Panel_Congrats;
    Ref<Animator> anim_Panel_ChapterComplete;
    /// Heads a batch that has no opening panel.
    Ref<Node> go_Heading;
    Ref<Node> go_TouchToCollect, go_BlackBack;
    Ref<ParticleSystem> ps_FlyEffect_Start;
    std::shared_ptr<nvFlyEffectSO> flyEffect_Setting_Reward_Default;
    SpritePtr spr_BubblePopBurst, spr_BubblePopDrop;
    Ref<MoneyPanel> m_MoneyPanel;

    /// The batch on display, and its options or the default ones. Neither is ever null.
    RewardQueueItemPtr m_batch = std::make_shared<RewardQueueItem>();
    RewardOptionsPtr m_ceremonyOptions = RewardCeremonyOptions::Default();
    /// Taken by the first road that reaches the end.
    Action pendingEndAction;
    Tiles pool_RewardPanels;
    std::optional<Vec2> m_v2PanelParentBasePos;
    bool waitingForTouch = false;
    bool m_hasEventItemProcessed = false;
    /// Icons landed and launched. They outlive a display, so each remembers its number.
    int flyEndCount = 0, flyEndCount_Max = 0, m_displayNumber = 0;
    /// On game time, when the last of the icons launched so far leaves.
    double m_launchesEnd = 0;

    // The stage, and the row that waits for it.
    Tile currentBoxPanel;
    RewardPtr currentBoxReward;
    bool boxItemsWaitingForCollection = false;
    Tiles waitingPanels;

    // A chain keeps the screen open between the batches of card packs that are opened one after another.
    bool m_nextCardPackRequested = false, m_bChainActive = false;
    int m_nChainGen = 0, m_nChainDisplayGen = 0;
};
