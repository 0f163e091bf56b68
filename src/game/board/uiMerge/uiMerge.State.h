#pragma once

#include <unordered_map>

#include "engine/animation/Tween.h"
#include "engine/core/Json.h"
#include "game/board/areas/mgInitSlot.h"
#include "game/board/mgItem/mgItem.h"
#include "game/board/mgSlot/mgSlot.h"
#include "game/board/uiMerge/BoardView.h"
#include "game/board/uiMerge/uiMerge.h"
#include "game/player/Player/Player.h"
#include "game/shell/Main/Main.h"
#include "game/tables/GameDataManager.h"

class CQuestManager;
class mgQuestEvent;
class mgSealArea;
struct CQuest;

struct CGameTip {
    std::string LangID;
    float ShowTime = 0;
    Color TipColor;
};

/// Whether a list of the form ",a,b," holds that entry.
inline bool IsInCommaList(std::string_view list, std::string_view entry) {
    return list.find("," + std::string(entry) + ",") != std::string_view::npos;
}

/// What the board screen keeps, and the steps that only its own files call.
struct uiMerge::State : Object {
    explicit State(uiMerge& screen) : board(screen) {}

    uiMerge& board;
    BoardView& View() const { return *board.View; }

    // ---- Creation and leaving (uiMerge.cpp)
    void ReadSettings();
    void CreatePools();
    void CreateCells();
    void FindTiles();
    void LeaveForLobby();
    void GoLobby();
    zPrefabPool m_prefabItem;
    bool m_bShowInterstitial = false, m_bPlayMusic = true;

    // ---- Opening (uiMerge.Opening.cpp)
    void OnOpen2();
    void OnScreenTransitionIn();
    void checkChangeBoardType();
    void SetUpMainBoard();
    void SetUpEventBoard();
    void ShowTownBackground();
    void onOnceOpen();
    void CheckEventTiles();
    void CheckSupriseCapsule();
    void OnBackGroundMode();
    void OnForeGroundMode();
    bool m_bBoardTypeChange = false;
    /// How many of an opening's two ends, the fade and `OnOpen2`, are still to come.
    int m_refMergeStart = 0;
    int m_nPlayerLevel = 0;
    bool m_bOnceCreate = false, m_bCheckTutorial = false, m_bCheckCratelinkPurchasedList = false;

    // ---- Saving (uiMerge.Save.cpp)
    void setBoardItems(const Json& entries, bool effect);
    void setBoardItem(const Json& entry, bool effect);
    std::string m_sBoardID;
    bool m_bRepairMakeLock = false;

    // ---- Locked areas and the ninth row (uiMerge.Areas.cpp)
    void CreateLockAreas();
    bool initSlotLockLv();
    int getLockAreaLv(Vec2 position) const;
    int getInitSlotLv(int no) const { return m_initSlots[no].GetLv(); }
    Json getSealItems(int level) const;
    void checkCloseSlot();
    void checkSealArea();
    void xyToNo(int x, int y);
    void setBoardExtend(bool shown);
    std::vector<mgInitSlot> m_initSlots;
    std::vector<Ref<mgSealArea>> m_lockAreas;
    nvEncrypt x_sUnSealArea;
    std::string m_sCloseLv = ",";
    bool m_bInit = false;
    int m_nCheckLevel = -1, m_nBoard7Extend = 0;
    Vec2 m_vec3Board, m_vec2BoardSize;
    /// The strip's place under the eight rows, and how far its foot lies below the top of the cells.
    Vec2 m_stripHome;
    float m_stripFoot = 0;
    std::vector<SpriteHandle> m_arrSeal;
    SpriteHandle m_sprSeal, m_sprFixed;

    // ---- Repairs (uiMerge.Repair.cpp)
    /// What the player owns of each chain, in level 1 pieces.
    using Strengths = std::unordered_map<std::string, int64_t>;
    void checkRepairCloseSlot(mgSlot& slot);
    void checkRepairItem();
    Strengths RepairPieces();
    void GiveBackLostProducers(const Strengths& owned);

    // ---- Hints, hold-to-make and the help hand (uiMerge.Hints.cpp)
    void StartAutoHint();
    void makeAutoHint();
    void makeAutoHintBoost();
    void checkHelpMakeHand();
    mgItem* GetHelpMakeSlot() const;
    std::vector<CAutoHint> m_listAutoHint;
    /// -1 when the list must be built again.
    int m_nAutoHintListNum = -1;
    int m_nAutoHintStep = 0;
    std::optional<CAutoHint> m_cAutoHint;
    /// While a window's dim is over the board: the motions that rest meanwhile.
    bool m_bResting = false;
    std::vector<Tween> m_restingMotions;
    MergeBoard::AutoMaker m_autoMake;
    bool m_bHelpMakeHand = false;
    int m_nHelpMakeHandState = 0;
    float m_fHelpMakeHandTimer = 0;

    // ---- Inventory and sorting (uiMerge.Inventory.cpp)
    void RefuseAtInventory(const std::string& message);
    Routine PopFromInventory();
    void OnTogglePowerMode(bool on);
    std::vector<Ref<mgSlot>> m_listInventoryPop;
    RoutineHandle m_corInventoryPop;
    Vec2 m_inventoryImageHome;
    int m_nSortMergeNum = 0;

    // ---- Tutorials and tips (uiMerge.Tutorials.cpp)
    void LoadTutorials();
    void SaveTutorials() const;
    void checkTutorialDonut();
    void checkTutorialInventory();
    void refreshGameTip();
    Routine ShowGameTips();
    TutorialType m_enumTutorialType = TutorialType::Merge;
    int m_nTutorialMerge = 0, m_nTutorialMake = 0;
    std::vector<nvItemPtr> TutorialMakeItems;
    bool m_bCheckDragTutorial = false;
    int m_bCheckDragTutorialSlotNo = -1, m_bCheckDropTutorialSlotNo = -1;
    std::vector<CGameTip> m_listGameTip;
    int m_nGameTipChangeLevel = -1;
    RoutineHandle m_corGameTip;
    /// Taps on the hidden target that are left before the test mode opens. They must follow one another closely, so
    /// that taps spread over a session never add up to it.
    int m_nTestMode = kTestModeTaps;
    double m_fLastTestModeTap = -1;
    static constexpr int kTestModeTaps = 20;
    static constexpr double kTestModeTapGap = 1;

    // ---- Popups and buttons (uiMerge.Popups.cpp)
    void CheckBlackFridayPopUp();
    void CheckCheckIn2PopUp();
    void CheckPackageEventPopUp();
    void CheckBoard7ExtendPopUp();
    void CheckCauldronPopUp();
    void CheckShareButton();
    void OnChangeGold();
    bool m_bBlackFridayEventPopup = false, m_bInitPackageEvent = false;
    int m_nDecoPrice = 0, m_nBuildGuideLevel = 0, m_nBuildGuideGold = 0;

    // ---- Feedback and rewards (uiMerge.Feedback.cpp, uiMerge.Rewards.cpp)
    Vec2 m_vec3BoardPos;

    // ---- Orders (uiMerge.Orders.cpp)
    void BindOrderProgress();
    void checkQuestList();
    bool IsCleared(const std::string& orderId) const { return IsInCommaList(x_sQuestClear.Text(), orderId); }
    void MarkCleared(const std::string& orderId) { x_sQuestClear.SetString(x_sQuestClear.AsString() + orderId + ","); }
    void AdvanceOrderStep();
    void RepeatTopOrders();
    /// Null also when a row of that kind shows the order already.
    mgQuest* GetInActiveQuest(const std::string& orderId, bool sub) const;
    bool IsOrderShown(const std::string& orderId, bool sub) const;
    std::string questSlotKey(int no) const;
    void saveQuestSlot(const mgQuest& row, const std::string& orderId) const;
    void restoreQuestSlots();
    void LoadSubQuest();
    void AddSubQuest(const std::string& orderId);
    void SaveSubQuest();
    /// Null when the screen has no template for one.
    mgQuest* AddSubQuestRow();
    nvEncrypt x_nQuestLevel, x_nQuestStep, x_sQuestClear;
    CQuestManager* m_cQuestManager = nullptr;
    std::vector<CQuest*> m_listQuest;
    int m_nOldQuestLevel = -1, m_nOldQuestStep = -1, m_nQuestOKCnt = 0;
    std::vector<std::string> m_listSubQuest;
    bool m_bSubQuestChanged = false;
    float m_fDailyQuestDown = 1;

    // ---- The order bar (uiMerge.OrderBar.cpp)
    void CreateOrderBar();
    void SortOrderRows();
    void PlaceOnBar(Node& widget) const;
    /// On a screen with room beside the board, moves the bar's tiles into a column there, as many as fit, and back.
    void PlaceTilesBesideBoard();
    void RefreshBonusStrips() const;
    std::vector<Ref<mgQuest>> m_listSortQuest;
    std::vector<Ref<mgQuestEvent>> m_mgQuestEvent;
    std::unordered_map<std::string, int> m_dicBoardItemCnt, m_dicQuestItemCnt;
    /// What the bar holds besides the orders and the level badges, in its order: the widgets that may stand beside the
    /// board.
    std::vector<Ref<Node>> m_barTiles;
    /// Where the bar's first widget starts.
    float m_fBarStart = 20;
    /// Whether every tile that shows stands beside the board.
    bool m_bTilesBeside = false;
    zPrefabPool m_prefabMaxLevel;
    int m_nMaxlevelSiblingIndex = 0, m_nQuestMakeNo = 0, m_nQuestOKNo = 0;
    double m_fDeliveryAt = -10;
    Tween m_barScroll;
    /// From the board's opening until the player first presses it: an order that can be served keeps the bar's view
    /// from the tiles that come in meanwhile.
    bool m_bBarOpening = false;
    /// While ShowFirstOrders lays the bar out, before it scrolls.
    bool m_bShowingFirstOrders = false;
};
