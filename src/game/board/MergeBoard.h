#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/foundation/cells/nvItem.h"
#include "framework/ui/zViewBehaviour.h"
#include "game/board/BoardTypes.h"

class BoardEffects;
class Graphic;
class ItemEnergy;
class MoneyPanel;
class MoneyStar;
class mgItem;
class mgSlot;
struct CBook;
struct CBookItemCustom;
struct CBookItemReward;
struct CChestItem;
struct CMakeLevel;
struct Sprite;
struct nvFlyEffectSO;

/// Two pieces that could merge, or a booster and its target.
struct CAutoHint {
    Ref<mgItem> ItemA, ItemB;
    /// How many of the two are fixed. Higher ranks are shown first.
    int SortRank = 0;
    /// The second piece pulses in place.
    bool HoldItemB = false;
};

/// What cells and pieces need of the screen that they lie on; `uiMerge.h` describes each operation. One that has a
/// body here belongs to a feature that a board may lack, and the body is that feature switched off.
class MergeBoard : public zViewBehaviour {
public:
    using Action = std::function<void()>;
    using SpriteHandle = std::shared_ptr<const Sprite>;
    using FlySettings = std::shared_ptr<nvFlyEffectSO>;

    virtual bool IsMainBoard() const = 0;
    virtual bool IsEventBoard() const = 0;
    virtual void OnChangeBoardSlot(bool save = false) = 0;

    /// The energy that this board spends.
    Ref<ItemEnergy> Energy;

    // ---- Cells, tables and pictures

    /// Null for a number off the board.
    virtual mgSlot* GetSlot(int no) const;
    /// The free cell nearest to a point, or null. With `self`, the cell being dragged from counts as free. Of two at
    /// the same distance, the higher number wins.
    virtual mgSlot* GetVoidSlot(Vec2 position, bool self = false) const;
    int GetVoidSlotNum() const;
    virtual Ref<mgItem> GetItem(const std::string& id) = 0;
    virtual bool IsBoardExtend() const { return true; }
    virtual void UnSealEWSN(int no) {}

    const CBook* GetBook(const std::string& chain) const;
    const CBookItemCustom* GetBookItemCustom(const std::string& id) const;
    const CBookItemReward* GetItemReward(const std::string& id) const;
    const CChestItem* GetChestItem(const std::string& id) const;
    /// The producer's own row, else the row of that level.
    const CMakeLevel* GetMakeLevel(int level, const std::string& id) const;
    /// 0 for an unknown chain.
    int GetMaxLevel(const std::string& chain) const;
    bool IsMake(const std::string& chain) const;
    bool IsActiveMake(const std::string& chain, int level) const;
    bool IsNormalItem(const std::string& chain) const;
    bool IsAllNormalItem(const mgSlot* slot, bool withProducers) const;
    /// The point of a piece whose reward row is its chain's last, else 0.
    int IsMaxPoint(const std::string& id, const std::string& chain, int level) const;
    virtual int GetGoldSellPrice(const std::string& chain, int level) const { return 0; }
    /// Whether that producer has had its one-time bonus charges, on any board. Every board reads and writes the
    /// stored list itself, so that none writes back a stale copy over another's.
    bool IsMakeHPUniqBonus(const std::string& id) const;
    void AddMakeHPUniqBonus(const std::string& id);

    virtual SpriteHandle GetSprite(std::string_view id, bool nullCheck = false) const = 0;
    virtual SpriteHandle GetSealSprite() const = 0;
    virtual SpriteHandle GetFixedSprite() const = 0;

    /// Cell n is child n of the grid.
    std::vector<Ref<mgSlot>> m_listSlot;
    /// Stays while the frame is hidden.
    Ref<mgSlot> m_selectSlot;

    /// The colour of every other cell.
    Color SlotColor;
    Color m_colLvSeal;

    // ---- Drags, hints and the selection

    virtual void BeginDrag(mgSlot* slot) = 0;
    virtual void EndDrag(mgSlot* slot) = 0;
    bool GetBoostMode() const { return m_nBoostInActiveNum > 0; }
    virtual void CheckAutoHint(mgItem* piece = nullptr) = 0;
    virtual void StopAutoHint(bool cancelRestart) = 0;
    virtual void InitAutoHint() = 0;
    virtual void StartAutoMake(mgSlot* slot) = 0;
    virtual void StopAutoMake() = 0;
    virtual void HideHelpMakeHand(int state) {}
    /// Moves the selection frame.
    virtual void SelectItem(Vec2 position, mgSlot* slot);
    /// Hides the frame only.
    virtual void UnSelectItem();
    virtual void SetInfoItem(mgSlot* slot, bool drag = false) = 0;
    virtual void RefreshInfoItem(mgSlot* slot, bool drag) {}
    virtual void UnLockChestBox(mgSlot* slot);
    bool IsSelectSlot(const mgSlot* slot) const;
    virtual void CloseBubbleEraseUI(mgSlot* slot) {}
    virtual Vec2 GetBubbleUnlockPosition() const = 0;

    /// The cell being dragged from, until the drop.
    Ref<mgSlot> m_dragItem;
    /// -1 outside a drag.
    int m_nDragNo = -1;
    int m_nBoostInActiveNum = 0;
    /// -1 while the panel shows no piece.
    int m_nSelectSlotNo = -1;

    // ---- Inventory, sorting, boosts and tutorials

    /// Null on a board without an inventory.
    Ref<Node> InventoryButton;
    virtual bool SendInventory(mgSlot* slot) { return false; }
    virtual void RejectInventory() {}
    virtual void RejectMakeInventory() {}
    /// Whether an equal or better producer, of at least that level, stays on the board.
    bool IsSellableMakeItem(const mgSlot* slot, int minLevel) const;
    virtual void ShowBoardSortButton() {}
    virtual void OnAddSortMerge() {}
    virtual bool IsPowerMode() const { return false; }
    virtual bool CooltimeZero_IsActive() const { return false; }

    virtual void CheckTutorial(TutorialType type) {}
    virtual nvItemPtr GetTutorialMakeItem() const { return nullptr; }
    virtual bool IsTutorialDrag(int no) const = 0;
    virtual bool IsTutorialDrop(int no) const = 0;

    // ---- Feedback

    /// "#code", "#code:literal text" or "#code::argument". A repeated message pops again unless `consecutively`.
    virtual void EffectText(std::string_view message, Vec2 position, bool consecutively = false);
    virtual void HideEffectText(std::string_view code);
    /// Plays a named effect. An empty sound is the sound of the effect's name. False for an unknown effect.
    virtual bool Effect(std::string_view name, Vec2 position, std::optional<std::string_view> sound = std::nullopt);
    virtual void ShakeBoard(float strength, bool boardFull) = 0;
    virtual void MergeEffectLevel(Vec2 position, float ratio, bool sound) {}
    /// Tells of a piece made for the first time.
    void NewItem(Vec2 position);
    virtual void OpenNewItem(const std::string& id) = 0;
    virtual void LuckyEffect(const std::string& name, Vec2 position) {}
    virtual void JoinHitEffect(Vec2 position);
    virtual void UnJoinHitEffect();

    // ---- Orders and rewards

    virtual void AddCntBoardItem(const std::string& id) = 0;
    virtual void SubCntBoardItem(const std::string& id, bool checkOrders) = 0;
    virtual void SubCntQuestItem(const std::string& id) = 0;
    virtual bool IsExistQuestItem(const std::string& id) const = 0;
    virtual bool CheckClearQuestEvent(mgSlot* slot) { return false; }
    virtual bool IsMaxLevelRewardItem(const std::string& chain, int level) const { return false; }
    virtual void AddMaxLevelReward(const std::string& id, bool popUp) {}

    virtual bool CheckItemRewardMerge(mgSlot* slot, Action reward) = 0;
    virtual bool CheckItemRewardTabTab(mgSlot* slot, Action reward) = 0;
    virtual bool ItemReward(mgSlot* slot) = 0;
    virtual std::optional<std::deque<std::string>> GetPopItem(const std::string& chestId, bool withDiamonds) const = 0;
    /// The open cauldrons that wait for room to pop.
    void AddMakePopItem(mgItem* piece);
    void RemoveMakePopItem(mgItem* piece);
    void CheckMakePopItem();
    virtual void AddItemEffect(const std::string& id, Vec2 position, float delay = 0) {}

    FlySettings QuestOKFlyEffect;
    /// Where paid points fly to; without a star counter, stars are granted plainly.
    Ref<MoneyPanel> Money;
    Ref<MoneyStar> Star;

    // ---- Events that run on the board

    virtual bool IsCEvt() const { return false; }
    virtual bool IsCEvt2() const { return false; }
    virtual bool IsCEvt2FeverTime() const { return false; }
    virtual bool IsCEvtItem(const mgSlot* slot) const { return false; }
    virtual bool IsCEvt2Item(const mgSlot* slot) const { return false; }
    virtual void AddCollect(Vec2 position, const std::string& chain, int level, float multiplier) {}
    virtual void AddCollect2(Vec2 position, const std::string& chain, int level, float multiplier) {}
    virtual void CheckFerverTime(Vec2 position, int count) {}
    virtual bool IsDanceTime() const { return false; }
    virtual void AddDanceTime(mgSlot* slot) {}
    virtual void EventMerge_Check(Vec2 position, int mergeValue) {}

    /// Token multipliers: a merge with one token, with two, and a delivery.
    nvFloat CEvt_merge1, CEvt_merge2, CEvt_quest, CEvt2_merge1, CEvt2_merge2, CEvt2_quest;

    /// Hold-to-make: a producer held past a delay makes one piece after another, one more than the energy at the
    /// most (the last try says that it is out) and no more than the free cells.
    struct AutoMaker {
        enum class Step { Idle, Holding, Pausing, Making };
        Ref<mgSlot> Slot;
        Step State = Step::Idle;
        int Left = 0;
        /// The hold before the first make, and the pause between two; none means no hold-to-make.
        float Delay = 0, Pause = 0, Timer = 0;

        void Start(mgSlot* slot);
        void Stop();
    };
    /// The help hand's state for "start waiting again".
    static constexpr int HelpHandRestarts = 0;

protected:
    /// Adds the pairs of pieces that could merge, among the cells that `eligible` lets in, from the highest number
    /// down; each pair ranks by its fixed pieces.
    void FindHintPairs(std::vector<CAutoHint>& into, const std::function<bool(const mgSlot&)>& eligible) const;
    /// Shuffles the hints, then puts those with more fixed pieces first.
    static void RankHints(std::vector<CAutoHint>& hints);
    /// The two pieces wiggle toward each other.
    static void ShowHint(const CAutoHint& hint);
    /// The pair that shows stops wiggling, and is forgotten.
    static void HideHint(std::optional<CAutoHint>& shown);

    /// One frame of hold-to-make. When the run is used up, the board's sort button shows.
    void StepAutoMake(AutoMaker& maker);
    /// Shakes the board's body about its resting place; with `boardFull` it says that the board is full.
    void ShakeBody(Node* body, Vec2 rest, float strength, bool boardFull);

    /// The nodes through which the shared steps show themselves: the layer of effects and texts, the selection frame
    /// (its first child shows for a piece that takes no merge, its second for one that does) and the hover glow.
    void BindFeedback(BoardEffects* effects, Node* selectFrame, Graphic* hitGlow);
    Node* SelectFrame() const { return m_selectFrame.Get(); }
    /// Pays a reward row's points to their counter. False for a kind that is no currency.
    bool PayPoints(const CBookItemReward& row, Vec2 from) const;
    /// Plays a piece's reward scene, which runs `reward` at its end. False when it cannot open.
    static bool PlayRewardScene(const std::string& scene, const mgSlot& slot, Action reward);
    /// The piece pulses to that scale while its scene plays, and this touch leaves it unselected.
    void HoldForRewardScene(mgSlot& slot, float pulse);
    /// The shared halves of `CheckItemRewardTabTab` and `CheckItemRewardMerge`.
    bool PayRewardOnTap(mgSlot* slot, Action reward, float pulse);
    bool PayRewardOnMerge(mgSlot* slot, Action reward, float pulse);
    /// A booster's drag marks the pieces that it acts on and greys the rest; the drop takes the marks off.
    void MarkBoostTargets(mgSlot* dragged);
    void EndBoostTargets(mgSlot* dragged);

    std::vector<Ref<mgItem>> m_listMakePopItem;

private:
    Ref<BoardEffects> m_effects;
    Ref<Node> m_selectFrame;
    Ref<Graphic> m_hitGlow;
};
