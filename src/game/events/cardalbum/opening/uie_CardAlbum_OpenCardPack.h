#pragma once

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/animation/Tween.h"
#include "engine/scene/Component.h"
#include "engine/scene/Field.h"
#include "game/events/cardalbum/rules/CardAlbumDraw.h"

class Image;
class uie_CardAlbum_CardAtReward;
class uie_CardAlbum_Main;
class uie_CardAlbum_TearPack;

/// The card album's pack opening. When the reward ceremony shows a pack, it runs `OpenCardPack`: the pack is drawn,
/// recorded and granted before anything shows (a pack opened again before its cards were collected shows the same
/// cards and grants nothing), then it tears open, or turns into its cards for the packs that choose one, and the
/// cards fly to their places and flip. A tap collects them: they fly into the album button, which bounces at each
/// arrival and slides away after the last.
class uie_CardAlbum_OpenCardPack : public Component {
public:
    static void Describe(Schema<uie_CardAlbum_OpenCardPack>& schema);

    static constexpr float WAIT_TIMEOUT = 10;
    /// The live one, or null.
    static inline Ref<uie_CardAlbum_OpenCardPack> inst;

    Ref<uie_CardAlbum_Main> emain;
    Prefab prf_ButtonCardAlbum;
    Ref<Node> trs_CardAlbumButtonHolder;
    Prefab prf_CardAtReward;
    Prefab prf_TearPack;
    Ref<Node> recyclePointUI;

    /// One collection of shown cards on their way into the album.
    struct CCollectBatch {
        int32_t nGen = 0;
        std::vector<Ref<uie_CardAlbum_CardAtReward>> lstCards;
        int32_t nFlyingCard = 0;
        float fSpeed = 1;
        bool bFinished = false;
        bool bAlbumRefHeld = false;
    };
    using BatchPtr = std::shared_ptr<CCollectBatch>;

    /// `opening` names this pack among those of its id, so that only it replays the record of its opening.
    Routine OpenCardPack(Ref<Node> rewardIcon, Ref<Node> collectButton, Ref<Node> cardCentre, std::string packId,
                         int count, std::string source, std::string opening = {});
    Routine CollectCards(Ref<Node> collectButton, float speed);
    bool IsOpeningPack() const { return m_nOpeningPack > 0; }
    const std::vector<Ref<uie_CardAlbum_CardAtReward>>& DisplayedCards() const { return displayedCards; }
    Node* CardAlbumButton() const { return m_cardAlbumButton.Get(); }
    int AlbumButtonRefs() const { return m_nAlbumButtonRef; }
    /// The result of the last pack opened, for the staging.
    const CardPackResult& LastResult() const { return m_lastResult; }

    // ---- Staging
    static Image* FindCardPackIcon(Node* rewardIcon);
    void CardLaunch_PlaceInsidePack(const std::vector<Ref<uie_CardAlbum_CardAtReward>>& views,
                                    uie_CardAlbum_TearPack* pack);
    void AnimateCardPlacement(const std::vector<Ref<uie_CardAlbum_CardAtReward>>& views, Node* centre, Vec2 start,
                              uie_CardAlbum_TearPack* pack, std::function<void()> done);
    Routine PlayMorphOpen(Ref<Node> rewardIcon, Ref<Node> centre, std::vector<Ref<uie_CardAlbum_CardAtReward>> views,
                          bool joker, std::string packId);
    Routine PlayBonusPopOuts(std::vector<Ref<uie_CardAlbum_CardAtReward>> views, Ref<Node> centre);
    static void PlayCardIdleFloat(uie_CardAlbum_CardAtReward* view, int index);
    static void StopCardIdleFloat(uie_CardAlbum_CardAtReward* view);
    void CollectNewCards(const BatchPtr& batch, std::vector<Ref<uie_CardAlbum_CardAtReward>> views,
                         std::function<void()> done);
    void PlayBoingAnimation(Node* target, Vec2 baseScale);
    void PlayAlbumPunch();
    void SlideOutCardAlbumButton(const BatchPtr& batch, std::function<void()> done);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    Routine OpeningSteps(Ref<Node> rewardIcon, Ref<Node> collectButton, Ref<Node> cardCentre, std::string packId,
                         int count, std::string source, std::string opening);
    void RegisterCalls();
    void InitializeIfNeeded(Node* rewardIcon);
    void EnsureCardAlbumButton();
    std::vector<Ref<uie_CardAlbum_CardAtReward>> CreateCardObjects(const CardPackResult& result);
    Ref<uie_CardAlbum_CardAtReward> GetCardAtReward();
    uie_CardAlbum_TearPack* SetupTearPack(Node* rewardIcon);
    bool AreAllImagesLoaded(const std::vector<Ref<uie_CardAlbum_CardAtReward>>& views) const;
    static Routine WaitUntilOrTimeout(std::function<bool()> condition, float seconds);
    BatchPtr CreateCollectBatch();
    void AcquireAlbumButtonRef(const BatchPtr& batch);
    void ReleaseAlbumButtonRef(const BatchPtr& batch);
    bool TryStartCollectTail(const BatchPtr& batch);
    Routine CollectTailRoutine(BatchPtr batch);
    void FinalizeCollection(const BatchPtr& batch);
    Image* MorphPack_Get(int index, Image* icon);
    void MorphPack_HideAll();
    void PlaySound(const std::string& name) const;
    /// Shown flags of the last result's slots: a bonus card that pops out of another card is not laid out yet.
    std::vector<bool> ShownSlots(size_t count) const;

    /// What lies under the reward ceremony, still, while packs open over it.
    Ref<Image> m_backdrop;
    Ref<Node> m_cardAlbumButton;
    Ref<uie_CardAlbum_TearPack> m_TearPack;
    std::vector<Ref<Image>> m_lstMorphPack;
    std::vector<Ref<uie_CardAlbum_CardAtReward>> pool_CardAtReward, displayedCards;
    Vec2 m_vCardAlbumButtonOrigPos, m_vCardAlbumButtonOrigScale;
    int32_t m_nBatchGenSeq = 0;
    std::vector<BatchPtr> m_lstLiveBatch;
    std::unordered_map<const uie_CardAlbum_CardAtReward*, int32_t> m_dicCardLease;
    int32_t m_nOpeningPack = 0;
    int32_t m_nAlbumButtonRef = 0;
    std::unordered_map<const Node*, Tween> m_dicBoingTween;
    Tween m_tweenAlbumSlide, m_tweenAlbumPunch;
    bool isInitialized = false;
    CardPackResult m_lastResult;
};
