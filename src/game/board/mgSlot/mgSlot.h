#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/animation/Tween.h"
#include "engine/core/Json.h"
#include "engine/scene/Component.h"

class Image;
class MergeBoard;
class mgItem;
struct nvProbabilityItem;

/// One cell of a merge board, and the rules of whatever happens to the piece in it. Its screen file is "BoardCell".
/// Touches come from `mgBoardSlot`. The virtual steps are where another kind of board plays differently.
///
/// The board counts the pieces that orders can take (`IsCounted`). Every operation here keeps that count right, apart
/// from the plain setters that say otherwise. Positions are in world units.
class mgSlot : public Component {
public:
    using Action = std::function<void()>;

    /// The usual length of a fly-in, in seconds.
    static constexpr float FlyTime = 0.6f;
    /// Values of `m_nDropNo` that are no cell.
    static constexpr int DropInventory = -1, DropOutside = -9;
    /// The answers of `BeginBoostMerge`.
    enum BoostAnswer { NoMerge = 0, PlainMerge = 1, BoostTarget = 2 };

    static void Describe(Schema<mgSlot>& schema);

    // ---- Set-up and placing (mgSlot.cpp)

    void Set(int no, MergeBoard* board);
    /// Even cells show their square in the board's colour.
    virtual void SetBackColor(int no);
    void SetSlotVisible(bool visible);
    /// Places a new piece, which enters the count with `bQuestCnt` and the book unless `bSeal`. False for an id
    /// without "_".
    bool SetItem(const std::string& id, bool bQuestCnt = true, bool bSeal = false);
    /// The old id stays in the count.
    void SetID(const std::string& id, bool bQuestCnt);
    /// Leaves the count alone. Without `bQuick` the caller takes the piece over.
    void SetVoid(bool bQuick);
    /// Gives the piece another id where it stands.
    void ChangeItem(const std::string& id);
    /// Flies the piece in from `start`. With `bCheck` it pops and reloads its look on landing.
    void Charge(Vec2 start, float fCreateTime = FlyTime, bool bAutoSelect = false, bool bCheck = false,
                bool bAutoHint = true);
    /// Ends at once whatever is on its way: a fly-in, a drag, a merge, a cauldron's meal.
    void ChargeComplete();
    /// Places a counted piece and flies it in.
    void MakeItem(const std::string& id, Vec2 start, float fCreateTime = FlyTime, bool bAutoSelect = false);
    void CheckQuest();

    void SetClose(bool close) { m_bClose = close; }
    void SetLucky() { m_bLucky = true; }
    void SetAttr(const std::string& grade) { m_sAttr = grade; }
    void SetDragFail() { m_bDragFail = true; }

    // ---- Queries (mgSlot.cpp)

    /// Empty for an empty cell.
    const std::string& GetID() const { return m_sID; }
    int GetNo() const { return m_nNo; }
    /// An empty cell still has its piece while a sale can be undone.
    mgItem* GetItem() const { return m_mgItem; }
    std::string GetName() const;
    int GetLevel() const;
    /// With `bSelf`, the cell being dragged from counts as empty.
    bool IsVoid(bool bSelf = false) const;
    /// In the ninth row, while that is not bought.
    bool IsNoExtend() const;
    bool IsBubble() const;
    bool IsSeal() const;
    bool IsFixed() const;
    bool IsLock() const;
    bool IsUnLocking() const;
    bool IsMaxLevel() const;
    /// Holds a piece that is neither in a bubble, fixed nor sealed.
    bool IsCounted() const;
    bool IsDragItem() const { return IsCounted() && !m_bClose; }
    /// -1 is the piece's own level.
    bool IsActiveMake(int level = -1) const;
    /// Whether there is room for a new piece.
    bool IsMakeItem() const;
    bool IsBoostItem() const;
    bool IsMakeCharge() const;
    int GetItemOrder() const;
    bool IsBeginDrag() const { return m_bDrag; }
    /// Its piece is being dragged, or gliding into a merge.
    bool IsInHand() const { return m_bDrag || m_mergeGlide.IsActive(); }
    bool IsClose() const { return m_bClose; }
    const std::string& GetAttr() const { return m_sAttr; }

    // ---- Taps and the selection (mgSlot.Taps.cpp)

    void OnPointerDown();
    void OnPointerUp();
    /// `bScale` squashes the piece; `bDrag` opens the info panel in its quiet form.
    void SelectItem(bool bScale, bool bDrag);
    void unSelectItem();
    void Shake(float fStrong);
    /// The free cell nearest to this cell, or else to its piece. With none, the board says that it is full.
    mgSlot* GetVoidSlot(bool bSlotPos);
    void explode();
    virtual void rewardItem();

    // ---- Drags and drops (mgSlot.Drag.cpp)

    void OnBeginDrag();
    void OnDrag(Vec2 pointer);
    void OnRollOver();
    void OnRollOut();
    /// On the cell under the release.
    void OnDrop();
    void OnDropOut();
    void OnEndDrag();
    /// Ends a running drag with no drop.
    void CancelDrag();
    /// Slides the piece onto this cell.
    void MoveItem();
    void PushingItem(mgSlot* target);
    /// Takes a piece that was in another cell, which the caller has emptied.
    void RePos(mgItem* piece);
    void rejectInventory();
    void rejectMakeInventory();

    // ---- Merge partners and booster targets (mgSlot.Targets.cpp)

    virtual bool IsMerge() const;
    /// What a drop of the dragged cell's piece would do here: a `BoostAnswer`. Clears the target mark.
    int BeginBoostMerge(const mgSlot* dragged);
    /// Marks the cell as a target, or greys its piece.
    void SetBoostMerge(bool bBoost);
    void EndBoostMerge(const mgSlot* dragged = nullptr);
    bool IsBoostMerge() const;
    bool CheckAutoHint(const mgSlot* other) const;
    bool IsAutoHintBoost() const;
    bool IsAutoHintBoostTarget(const mgSlot* booster) const;
    /// What a drop of this booster here would do, leaving the marks as they are.
    BoostAnswer AnswerBooster(const mgSlot* dragged) const;
    /// The highest level that a booster acts on.
    virtual int getBoostCheckLevel(const std::string& boosterId) const;

    // ---- Merges and boosters (mgSlot.Merge.cpp, mgSlot.LevelUp.cpp)

    /// Glides the piece onto the target, and merges them a moment later.
    void MergeOK(mgSlot* target, bool bBoost);
    /// Resolves now a merge from this cell that is still gliding.
    void FinishMerge() { m_mergeGlide.Complete(); }
    /// The new id enters the count; the caller takes the old one off.
    void LevelUp(int nStepLv, bool bMergeSound);
    /// The piece that a "bubble" or "copy" drop stands for.
    std::string makeToItem(const std::string& sItem, int nLv) const;

    // ---- Producers and cauldrons (mgSlot.Make.cpp)

    /// Pays for one piece and makes it. False, with nothing paid, when none was made.
    virtual bool MakeItem();
    void StartAutoMake() { m_bStartAutoMake = true; }
    /// One pop. 0 when nothing was drawn; else the change of the cauldron's charges, in units.
    int MakePopCauldron();
    void EffectMakeCaludron();
    void RefreshMakePowerMode();

    // ---- Delivery, overlays, sale and tokens (mgSlot.Operations.cpp)

    /// Empties the cell now and flies its piece to an order.
    void ClearQuest(Node* target, Action onComplete);
    /// `bFlag` frees the piece; otherwise the bubble bursts and takes it along.
    void BubblePang(bool bFlag);
    void SetAdLock(bool bLock);
    /// A seal of level 2 or more breaks only by force.
    void UnSeal(bool bForce);
    void UnFixed();
    /// Takes a chest's lock off.
    void SetLock(bool = false);
    /// Locks a chest that needs unlocking.
    void CheckChest();
    /// The board does the counting for these two.
    void SellHide();
    void SellShow(const std::string& id);
    void CheckCEvtItem(float bonus);
    void CheckCEvt2Item(float bonus);
    void CreateCEvtItem();
    void CreateCEvt2Item();
    void RemoveCEvt();
    void RemoveCEvt2();
    Json GetSlotData() const;

    Ref<MergeBoard> m_uiMerge;
    int m_nNo = 0;
    std::string m_sID;
    Ref<mgItem> m_mgItem;
    bool m_bClose = false;
    bool m_bDrag = false;
    /// Whether the drag was released over a cell, and where.
    bool m_bDrop = false;
    int m_nDropNo = 0;
    /// The board's own notes, for sorting cells and for finding hints.
    float m_fDist = 0;
    bool m_bAutoHint = false;

protected:
    /// A piece that a merge throws out.
    struct BonusDrop {
        std::string Id;
        bool InBubble = false;
        bool AllowsAdvert = true;
        bool ForNewItem = false;
    };

    /// Null unless the cell is occupied.
    mgItem* Held() const { return m_sID.empty() ? nullptr : m_mgItem.Get(); }
    /// Empties the cell for a delivery and hands over its piece, out of play and on top; null for an empty cell.
    mgItem* TakeForDelivery();
    bool IsSelected() const;
    bool IsOpened() const;
    void EnterCount();
    void LeaveCount();
    /// Empties the cell and hands its piece to the caller, still counted.
    mgItem* Lift();
    /// Takes over a piece that is on the board already.
    void Seat(mgItem* piece);
    void Land(bool bAutoSelect, bool bCheck);
    virtual void ShowLucky();
    /// Rolls what the running events drop for that action.
    virtual void EarnEventItems(const std::string& place);
    virtual void Vibrate(const std::string& pattern);

    /// These give false when the tap must not go on to select the cell.
    virtual bool Tap();
    virtual bool TapSelected();
    bool TapChest();
    bool TapRandomBox();
    virtual bool OpenChest();
    void ShakeRandomBox();
    void SettleRandomBox(const std::string& fate);
    void selectItemBox();
    void SetOpened(bool opened);
    /// Takes the next content out of a box, which explodes when that was its last.
    std::string TakeContent();

    void RefuseDrag();
    void DropOnInventory();
    void DropOnCell(mgSlot* target);
    virtual void DropOnEqual(mgSlot* target);
    void DropOnOther(mgSlot* target);
    void DropOnNearestCell();
    bool BouncesOff(const mgSlot* target) const;
    virtual void FeedCauldron(mgSlot* cauldron, bool full);

    virtual bool IsInReachOf(const mgSlot* booster) const;

    void ResolveMerge(mgSlot* target, bool bBoost);
    void CreditMergeTokens(mgSlot* target);
    void RaiseLevel(int carriedCharges);
    virtual void ReportMerge(bool plain, int sourcePower);
    virtual void ApplyBooster(const std::string& boosterId);
    /// False when the board is full.
    bool PlaceCopy(int power);
    void Split();
    void AddCharges(const std::string& boosterId);
    virtual BonusDrop ChooseBonusDrop(int level, bool first);
    void SpawnBonusDrop(BonusDrop drop, int level);
    void WrapInBubble(const BonusDrop& drop, int level);
    virtual void ShowLevelStep(int level, int maxLevel, bool bMergeSound);

    bool RefuseWithoutCharges();
    bool PayForMake(bool usesCharges);
    std::shared_ptr<nvProbabilityItem> DrawMake() const;
    void SettleDraw(const nvProbabilityItem& row, bool usesCharges);
    void RetireIfUsedUp();
    virtual void PlaceCauldronPop(const std::string& id);

    bool m_bBoostMerge = false;
    /// Hold-to-make runs; and it has begun making, so the release must not make again.
    bool m_bAutoMake = false, m_bStartAutoMake = false;
    /// This touch ends with the info panel in its quiet form.
    bool m_bDragFail = false;
    /// What the piece in flight shows when it lands: luck, and a grade.
    bool m_bLucky = false;
    std::string m_sAttr;

    Ref<Image> SlotImage;
    Ref<Image> BackImage;

private:
    void LateUpdate() override;

    /// Lights the cell while an order wants its piece.
    Ref<Image> WantedImage;
    Tween m_mergeGlide;
};
