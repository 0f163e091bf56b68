#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Routine.h"
#include "framework/foundation/cells/nvItem.h"
#include "framework/services/pools/zPrefabPool.h"
#include "game/board/MergeBoard.h"

class BoardView;
class ItemEnergy;
class MoneyPanel;
class MoneyStar;
class mgCooltimeZero;
class mgCopyBank;
class mgDailyQuest;
class mgDanceTimeEvent;
class mgEventLevel;
class mgEventMerge;
class mgItem;
class mgPigBank;
class mgQuest;
class mgQuestCollectEvent;
class mgQuestCollectEvent2;
class mgQuestLvUpEvent;
class mgQuestReward;
class mgSlot;
class prefabQuestBonus1;
class uiMergeInventory;
struct CBook;
struct CBookItem;
struct CBookItemCustom;
struct CBookItemReward;
struct CChestItem;
struct CCollectEvent;
struct CCollectEvent2;
struct CDailyQuestList;
struct CMakeLevel;
struct Sprite;
struct nvFlyEffectSO;

/// The board screen, "Merge": it shows the main board or an event's board, and is the hub through which cells, pieces,
/// orders and events reach each other. While hidden it keeps its pieces. See docs/board.md.
///
/// Positions are in world units. A chain is named "bread", a piece "bread_03".
class uiMerge : public MergeBoard {
public:
    static void Describe(Schema<uiMerge>& schema);
    uiMerge();
    ~uiMerge() override;

    // ---- Opening and leaving (uiMerge.cpp, uiMerge.Opening.cpp)

    void onCreate() override;
    void onOpen() override;
    /// Ignored while the screen shows. The board is rebuilt from its save only when it is another than last time.
    void Open(BoardType type, const std::string& eventId = {});
    void Close();
    void OnClose();
    void OnBackKeyClicked();
    /// Leaving is refused while a delivery plays.
    void OnClickLobby();
    void GoLobby(LobbyMode mode);
    void OnClickLobbyBuild();
    void OnClickLobbyDanceParty();
    void OnClickPass();
    void OnClickQuit();
    void OnClickOpenUI(const std::string& name);
    void OnClickOpenPackageEtc(const std::string& productId);
    void OnClickCollection();
    void OnClickAllCollection();
    void OnOpen();
    void MiniGameQuit();
    /// Runs the oldest of the deferred popup actions.
    void CheckAutoPopup();

    bool IsMainBoard() const override { return m_enumBoardType != BoardType::Event; }
    bool IsEventBoard() const override { return m_enumBoardType == BoardType::Event; }
    /// Whether something lies over the board.
    bool IsOpenActiveUI() const;
    bool IsUIEventChecked() const { return m_bUIEventChecked; }
    float GetScaleFactor() const;
    SpriteHandle GetSprite(std::string_view id, bool nullCheck = false) const override;

    BoardType m_enumBoardType = BoardType::None;
    /// Empty on the main board.
    std::string m_sBoardEventID;
    /// The prefix of this board's saved keys: empty, or the event's id and "_".
    std::string m_sBoardEventStrID;
    std::deque<Action> m_listAutoPopup;

    // ---- Cells and tables (uiMerge.Cells.cpp)

    /// The last cell whose piece has that id and is neither in a bubble, fixed nor sealed.
    mgSlot* GetBoardItem(std::string_view id) const;
    bool CheckBoardItem(std::string_view id) const;
    /// The cells that are sealed with a level from 2 to `level`.
    std::vector<Ref<mgSlot>> GetBoardEventItemList(int level) const;
    /// Appends the chain's producers on the board, and with an "@" in front those in the inventory.
    void GetMakeItemList(const std::string& chain, std::vector<std::string>& list) const;
    /// The level of the one cauldron that all the player's cauldrons would merge into.
    float GetMaxCauldronLevel(bool unused = false) const;
    /// A piece from the pool, showing that id.
    Ref<mgItem> GetItem(const std::string& id) override;

    const CBookItem* GetBookItem(const std::string& id) const;
    bool IsMakeWithoutEnergy(const std::string& chain) const;
    bool IsMaxLevelRewardItem(const std::string& chain, int level) const override;
    /// Negative unless the piece is worth gold of its own.
    int GetGoldPrice(const std::string& id) const;
    int GetGoldSellPrice(const std::string& chain, int level) const override;
    bool SingleMake_Is(const mgSlot* slot) const;
    bool SingleMake_IsSellable(const mgSlot* slot) const;

    // ---- Saving, locked areas and the ninth row (uiMerge.Save.cpp, uiMerge.Areas.cpp, uiMerge.Repair.cpp)

    /// Marks the board as changed, and with `save` writes it at once.
    void OnChangeBoardSlot(bool save = false) override;
    void SaveBoardItem();
    void LoadBoardItem();
    void ClearBoard();
    void UnSealArea(const std::string& name, bool effect);
    /// Breaks the plain seals on the four neighbours of a cell.
    void UnSealEWSN(int no) override;
    void CheckBoardExtend();
    bool IsBoardExtend() const override;
    void OnClickBoardExpand();
    /// The diamonds that free the fixed piece of that cell.
    int GetUnSealDiamond(int no) const;
    SpriteHandle GetSealSprite() const override;
    SpriteHandle GetFixedSprite() const override;
    Color GetSealLvColor() const { return m_colLvSeal; }

    bool m_bChanged = false;

    // ---- Drags, hints and hold-to-make (uiMerge.Hints.cpp)

    void BeginDrag(mgSlot* slot) override;
    void EndDrag(mgSlot* slot) override;
    void InitBoostMode() { m_nBoostInActiveNum = 0; }
    /// Something changed, or that piece is leaving: looks for hints again in a while.
    void CheckAutoHint(mgItem* piece = nullptr) override;
    /// With `cancelRestart`, no further hint follows until the next change.
    void StopAutoHint(bool cancelRestart) override;
    void InitAutoHint() override;
    /// Under a window's dim (ScreenDim), the hint and the selection's pulse rest where they stand, and no new hint
    /// starts: seen only through the dim, their motion would be lost on the player and would have the picture kept
    /// under the window mended frame after frame. They go on from there once the dim has gone.
    void RestUnderADim();
    void StartAutoMake(mgSlot* slot) override;
    void StopAutoMake() override;
    bool IsActiveSkill() const;
    /// State 0 starts its wait again; 9 suspends it.
    void HideHelpMakeHand(int state) override;

    std::string m_dragID;

    // ---- Inventory, sorting and power mode (uiMerge.Inventory.cpp)

    void OnClickMergeInventory();
    /// Before the storage opens, its lock says from which level.
    void OnClickStorageLocked();
    void OnDropInventory();
    void RejectInventory() override;
    void RejectMakeInventory() override;
    /// False when the inventory is full. The caller empties the cell.
    bool SendInventory(mgSlot* slot) override;
    /// False when the board is full. The piece pops out at the next `RefreshInventory`.
    bool SendMergeBoard(const nvEncryptItem& stored);
    void RefreshInventory();
    void OnClickSort();
    void ShowBoardSortButton() override;
    void OnAddSortMerge() override;
    int GetSortMergeNum() const;
    bool IsPowerMode() const override;
    void CheckPowerMode();

    Ref<uiMergeInventory> MergeInventoryUI() const;

    // ---- Tutorials, tips, automatic popups and test tools (uiMerge.Tutorials.cpp, uiMerge.Popups.cpp)

    void CheckTutorial(TutorialType type) override;
    /// The scripted make of this step, whose count is the cell to make it in; null once the script is over.
    nvItemPtr GetTutorialMakeItem() const override;
    void CloseStory(const std::string& code);
    /// The guided start has yet to make the first producer: the story that follows its third merge is not closed.
    bool IsGuidedStart() const;
    /// Shrinks a hint that fills the tutorial's playfield as the board shrinks within its own once the ninth row is
    /// open, so that the hint stays on its cells.
    void FitToBoard(Node& hint) const;
    /// Lets only the drag between the group's two markers happen; with no markers, none. False, and nothing is held
    /// back, when the board no longer fits the hint: one of the two cells is empty.
    bool CheckDragTutorial(Node* hintGroup);
    void StopDragTutorial();
    bool IsTutorialDrag(int no) const override;
    /// -1 is the inventory button.
    bool IsTutorialDrop(int no) const override;

    void CheckCheckIn2New();
    void checkWelcomeReward();
    void CheckShareReward();
    void CheckShare2New();
    void ShareReward(Vec2 position);
    void OnClickShareUI();
    void refreshInviteRewardNum();

    void OnClickTestMode();
    void OnClickTestItem();
    /// Puts a new piece on the free cell nearest to the point.
    void AddItem(Vec2 position, const std::string& id);
    void FillBoard();

    // ---- Feedback (uiMerge.Feedback.cpp)

    void ShakeBoard(float strength, bool boardFull) override;
    /// `ratio` is the level reached over the chain's last.
    void MergeEffectLevel(Vec2 position, float ratio, bool sound) override;
    void OpenNewItem(const std::string& id) override;
    void LuckyEffect(const std::string& name, Vec2 position) override;

    // ---- Orders (uiMerge.Orders.cpp, uiMerge.OrderBar.cpp)

    int GetQuestLevel() const;
    int GetQeustStep() const;
    /// Fills at most one free row.
    void NewQuest();
    /// Records a delivered order, whose row is free by now, and refills the bar.
    void ClearQuest(const std::string& orderId);
    void ClearQuestOk();
    bool IsAllClearQuest() const;
    int GetQuestActiveNum() const;
    void RemoveSubQuest(const std::string& orderId);
    void CheckSubQuest();
    /// Every row checks whether its pieces are on the board.
    void CheckAllQuest();
    /// Every piece checks whether an order wants it.
    void checkAllBoardQuest();
    void CheckQuestEvent();
    bool CheckClearQuestEvent(mgSlot* slot) override;
    void CheckSetEvent(bool autoAlign);
    void CheckRemoveProbabilityEventItem(const std::string& eventId, int maxLevel);
    void TestMode_ClearAllQuests();

    /// The pieces that orders can take, counted without "_open".
    void AddCntBoardItem(const std::string& id) override;
    void SubCntBoardItem(const std::string& id, bool checkOrders) override;
    int GetCountBoardItem(const std::string& id) const;
    bool IsExistBoardItem(const std::string& id, int count) const;
    /// The pieces that orders ask for.
    void AddCntQuestItem(const std::string& id);
    void SubCntQuestItem(const std::string& id) override;
    bool IsExistQuestItem(const std::string& id) const override;
    bool IsQuestItem(const std::string& id) const;

    /// Appends up to `count` pieces of the current orders, made easier.
    void GetDailyQuest(std::deque<nvItemPtr>& queue, int count) const;
    const CDailyQuestList* GetDailyQuestList() const;
    void LoadMaxLevelReward();
    void AddMaxLevelReward(const std::string& id, bool popUp) override;

    /// Sorts and lays out the bar. While it is locked, only with `force`.
    void AutoAlignQuest(bool force = false);
    /// The same, and scrolls the target to the middle.
    void AutoAlignQuest(bool force, Node* target, float seconds, Action onComplete = {});
    /// Lays out the bar, and scrolls it past the tiles before its first two orders as far as shows them whole.
    void ShowFirstOrders(float seconds, bool force = false, Action onComplete = {});
    /// NaN unless the target shows on the bar.
    float GetQuestSlotCenterX(const Node* target) const;
    /// Where the bar's first tile starts: far enough in that a chip of it that reaches out to the left stays in view.
    float BarStart() const;
    /// The leftmost order on the bar that can be served now; null when there is none.
    mgQuest* FirstReadyOrder() const;
    /// The leftmost tile on the bar that the player can take now: an order that can be served, or a special order
    /// whose step's reward waits; null when there is none.
    Node* FirstReadyTile() const;
    /// The width of the row's contents that keeps the grown row from growing past the first guest's pay chip at the
    /// screen's edge; 0 for no limit.
    float RoomForFirstPay(float firstPayEnd) const;
    /// Ends the bar's window before the event buttons while any shows, and grows the row no further than leaves the
    /// first guest room beside them (and `payRoom`, see RoomForFirstPay).
    void KeepOrdersClearOfEventButtons(float firstGuestEnd, float payRoom);
    /// Scrolls the bar to where `aim` says, from 0 to 1, and follows it while the bar changes; NaN stays still.
    void ScrollBar(const std::function<float()>& aim, float seconds, Action onComplete);
    int GetQuestMakeNo();
    int GetQuestOKNo();
    void MarkDelivery();
    bool isDeliveryPlaying() const;
    void AddQuestExp(Vec2 position, const nvEncrypt& amount);

    /// The height of everything on the bar.
    static constexpr float QUEST_Y = 53;
    /// Set by a row while its delivery plays.
    bool LockAutoAlignQuest = false;
    bool m_bUIEventChecked = false;
    float GuestManRigY = 0, GuestGirlRigY = 15;
    /// Every order row, active or not.
    std::vector<Ref<mgQuest>> m_mgQuest;
    FlySettings QuestRewardFlyEffect;

    /// The tiles of the bar and of the top of the screen, found by their class; null where the screen has none.
    Ref<mgQuestReward> QuestReward;
    Ref<mgDailyQuest> DailyQuest;
    Ref<mgPigBank> PigBank;
    Ref<mgCopyBank> CopyBank;
    Ref<mgEventLevel> MgEventLevel;
    Ref<mgEventMerge> EventMerge;
    Ref<mgCooltimeZero> CooltimeZero;
    Ref<mgDanceTimeEvent> DanceTimeEvent;
    Ref<mgQuestLvUpEvent> QuestLvUpEvent;
    Ref<mgQuestCollectEvent> QuestCollectEvent;
    Ref<mgQuestCollectEvent2> QuestCollectEvent2;

    // ---- The selection and the info panel (uiMerge.Selection.cpp)

    void SelectSlotNo(int no) { m_nSelectSlotNo = no; }
    void RefreshSelectItem();
    /// Null empties the panel. With `drag`, no hint floats up from the piece.
    void SetInfoItem(mgSlot* slot, bool drag = false) override;
    void RefreshInfoItem(mgSlot* slot, bool drag) override;
    void OpenItemInfo(const std::string& id);
    /// Whether some chest's unlock timer runs.
    bool IsUnLocking() const;
    int GetChestRemainTime() const;
    void CloseBubbleEraseUI(mgSlot* slot) override;
    Vec2 GetBubbleUnlockPosition() const override;
    Vec2 GetMakeUnlockPosition() const;

    // ---- Rewards and contents (uiMerge.Rewards.cpp)

    /// True for a reward piece. `reward` runs after its animation; a tap pays at once when it has none.
    bool CheckItemRewardMerge(mgSlot* slot, Action reward) override;
    bool CheckItemRewardTabTab(mgSlot* slot, Action reward) override;
    bool ItemReward(mgSlot* slot) override;
    void AddGold(Vec2 position, int amount, bool bonus);
    /// Draws a chest's contents; nothing for an id that is no chest.
    std::optional<std::deque<std::string>> GetPopItem(const std::string& chestId, bool withDiamonds) const override;
    /// Sends a piece to the order reward box, flying if the board shows.
    void AddItemEffect(const std::string& id, Vec2 position, float delay = 0) override;

    // ---- Collect events, the level-up event and dance time (uiMerge.Events.cpp)

    /// Looks up the running collect events' rows; part of every opening.
    void RefreshCollectEventRows();
    void CheckCollectEventStart();
    void CheckCollectEvent2Start();
    /// Both tiles check their event; part of every opening.
    void CheckCollectEventTiles();
    /// After a pass purchase has moved an end.
    void RefreshCollectEventTimers();
    bool IsCEvt() const override;
    bool IsCEvt2() const override;
    bool IsCEvt2FeverTime() const override;
    /// Rolls whether that cell's piece gets a token.
    bool IsCEvtItem(const mgSlot* slot) const override;
    bool IsCEvt2Item(const mgSlot* slot) const override;
    void AddCollect(Vec2 position, const std::string& chain, int level, float multiplier) override;
    void AddCollect2(Vec2 position, const std::string& chain, int level, float multiplier) override;
    void CreateBonusCEvtItems();
    void CreateBonusCEvt2Items();
    void AllRemoveCEvtItems();
    void AllRemoveCEvt2Items();
    /// Flies tokens of the second event to its counter.
    void AddCollect2_Effect(Vec2 position, int count, const FlySettings& settings);
    void CheckFerverTime(Vec2 position, int count) override;
    /// Flies `count` icons of the item from a point to a target; each arrival runs `onArrival`.
    void Add_Effect(Vec2 position, int count, Node* target, const std::string& id, const FlySettings& settings,
                    Action onArrival);
    void CheckLevelUpEventStart();
    bool IsLevelUpEvent() const;
    bool IsDanceTime() const override;
    void AddDanceTime(mgSlot* slot) override;

    const CCollectEvent* m_cCollectEvent = nullptr;
    const CCollectEvent2* m_cCollectEvent2 = nullptr;
    /// Flying icons: images with an `nvFlyEffect`.
    zPrefabPool m_prefabFlyEffectItem;

    // ---- Order bonuses and the no-cooldown boost (uiMerge.Bonuses.cpp)

    void CheckUIEventBonus();
    /// Whether some active order holds a gift of that event's order bonus.
    bool hasUIEventBonus(const std::string& event) const;
    /// Empty when no gift waits.
    std::string GetUIEventBonusPrepareID() const;
    std::vector<CSupriseGiftItem> UIEventBonus_Draw(const std::string& bonusId) const;
    int StartUIEventBonus(const std::string& bonusId, const std::vector<CSupriseGiftItem>& gifts);
    /// Brings the first active bonus to its gift at once.
    void OnClickTestUIEventBonus();
    bool CooltimeZero_IsActive() const override;
    void CooltimeZero_Refresh();
    void CooltimeZero_CheckEvent();
    void CooltimeZero_CheckPopUp();
    /// Holds the screen until every boosted producer has grown and shrunk back.
    void CooltimeZero_Effect();
    void MakerHighlight_Effect(const std::string& chain);

    // ---- The merge event, the surprise gift and the capsule (uiMerge.Surprises.cpp)

    void checkSupriseGiftPending();
    void OpenSupriseGift();
    /// The end time is in Unix seconds.
    void StartSupriseGift(const std::vector<CSupriseGiftItem>& gifts, int64_t endTime);
    void StartSupriseCapsule(Vec2 position);
    bool isAllClearSupriseCapsule() const;
    void EventMerge_AddItem(const std::string& id, Vec2 position, int count);
    void EventMerge_Check(Vec2 position, int mergeValue) override;
    void EventMerge_Reset();
    void EventMerge_Refresh();
    void SetEventMergePopup() { m_bEventMergePopup = true; }
    /// A merge event that is due but was met while something covered the board begins once the board is clear.
    void EventMerge_CheckStart();

    bool m_bEventMergePopup = false;
    FlySettings SupriseGiftItemFlyEffect, SupriseCapsuleFlyEffect, DanceTimeFlyEffect, Collect2FlyEffect,
        FeverTimeFlyEffect;

private:
    /// The tokens that cashing a piece gives; a lucky draw multiplies them.
    int CollectTokens(const std::string& chain, int level, float multiplier, bool second, Vec2 position);
    /// Flies a gift's icon from its place to an order's bonus strip, which redraws on arrival.
    void FlyGift(const CSupriseGiftItem& gift, SpriteHandle sprite, prefabQuestBonus1& strip, const std::string& sound,
                 const FlySettings& settings);

    /// The private state and steps of all concerns: uiMerge.State.h.
    struct State;

    /// Reads the sounds that the board's play makes most, a make's and merges', from their files, one a frame, once
    /// the board has stood for a while: read as each was first played, they took the frame of a merge up to most of a
    /// millisecond.
    Routine LoadPlaySoundsAhead();

    void Update() override;

    Ref<BoardView> View;
    float m_fEventMergeCheck = 0;
    std::unique_ptr<State> m_state;
};
