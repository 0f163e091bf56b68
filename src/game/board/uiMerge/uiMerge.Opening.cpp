#include <ranges>

#include "engine/core/Format.h"
#include "framework/foundation/nvTransform.h"
#include "framework/online/server/nvRivetMng.h"
#include "game/account/nvMemberMng.h"
#include "game/board/areas/mgSealArea.h"
#include "game/board/uiMerge/uiMerge.State.h"
#include "game/events/common/nvUIEventCenter.h"
#include "game/events/dance/mgDanceTimeEvent.h"
#include "game/events/mergeevent/mgEventMerge.h"
#include "game/orders/daily/mgDailyQuest.h"
#include "game/orders/mgQuest.h"
#include "game/orders/mgQuestReward.h"
#include "game/orders/tiles/mgCopyBank.h"
#include "game/orders/tiles/mgEventLevel.h"
#include "game/orders/tiles/mgQuestLvUpEvent.h"
#include "game/player/ItemEnergy.h"
#include "game/player/money/MoneyEnergy.h"
#include "game/player/money/MoneyEventEnergy.h"
#include "game/player/money/MoneyPanel.h"
#include "game/shops/banks/mgPigBank.h"
#include "game/tables/events/BoardEventTables.h"
#include "game/tables/orders/OrderTables.h"
#include "game/tables/town/TownTables.h"

namespace {

constexpr int kFloorsABackground = 6, kBackgrounds = 6;
constexpr int kSealPictures = 4;
constexpr int kUnaffordable = 1000000;

int NextDecoPrice(int previous) {
    const CShop* floor = GameDataManager::inst()->ShopManager->GetShop(Format("f{0}", Player::inst()->GetFloor()));
    const int price = floor ? floor->xDecoPrice.AsInt() : previous;
    return price < 1 ? kUnaffordable : price;
}

/// A special order's piece drops only while that order runs.
void SwitchSpecialOrderDrops() {
    for (const auto& [id, event] : *GameDataManager::inst()->QuestEventManager) {
        nvRivetMng::inst()->SetProbabilityItemEnabled(event.RemoveRate, "@" + event.RemoveRate + "_" + id,
                                                      Player::DB2->GetInt("QEvt_" + id) == 1);
    }
}

}  // namespace

void uiMerge::onOpen() {
    Open(BoardType::Main);
}

void uiMerge::Open(BoardType type, const std::string& eventId) {
    if (isVisible()) return;
    State& state = *m_state;
    // A change stays due if the last opening was closed before it got to it.
    state.m_bBoardTypeChange |= type != m_enumBoardType || eventId != m_sBoardEventID;
    m_enumBoardType = type;
    m_sBoardEventID = eventId;
    m_sBoardEventStrID = eventId.empty() ? "" : eventId + "_";
    state.m_sBoardID = IsEventBoard() ? "Board" + eventId : "BoardMain";
    show();
    state.m_bBarOpening = true;
    OnOpen();

    state.m_refMergeStart = 2;
    Invoke("OnOpen2", 0.02f, [&state] { state.OnOpen2(); });
    StartRoutine(LoadPlaySoundsAhead());
    Main::ScreenTransitionIn(Owned(&state, [&state] { state.OnScreenTransitionIn(); }));
}

void uiMerge::State::OnOpen2() {
    Player& player = *Player::inst();
    m_nPlayerLevel = player.GetCacheLevel();
    player.DailyLog_Check();
    Main::OnBackGroundMode.Subscribe(this, &State::OnBackGroundMode);
    Main::OnForeGroundMode.Subscribe(this, &State::OnForeGroundMode);
    if (const auto members = nvMemberMng::inst()) {
        members->OnChangeInviteReward.Subscribe(this, [this] { board.refreshInviteRewardNum(); });
    }

    checkChangeBoardType();
    checkSealArea();
    if (board.IsMainBoard() && !board.IsBoardExtend() && player.InApp_isBuy("board_7extend")) board.CheckBoardExtend();
    onOnceOpen();
    board.checkWelcomeReward();
    board.checkSupriseGiftPending();

    board.LockAutoAlignQuest = false;
    board.InitAutoHint();
    board.CheckAutoHint();
    if (board.IsMainBoard()) ShowTownBackground();
    m_bHelpMakeHand = m_nQuestOKCnt >= 1 && m_nPlayerLevel < 1;
    m_nHelpMakeHandState = 0;
    View().HandRig->SetActive(false);
    board.RefreshCollectEventRows();

    m_nDecoPrice = NextDecoPrice(m_nDecoPrice);
    player.OnChangeGold.Subscribe(this, &State::OnChangeGold);
    OnChangeGold();
    board.RefreshInventory();
    if (board.QuestLvUpEvent) board.QuestLvUpEvent->CheckEvent();
    if (board.QuestReward) board.QuestReward->RefreshItem(-1);
    board.CheckSubQuest();
    refreshGameTip();

    board.m_listMakePopItem.clear();
    for (const Ref<mgSlot>& slot : std::views::reverse(board.m_listSlot)) {
        if (!slot->IsVoid() && slot->GetItem()->IsMakePopItem()) board.AddMakePopItem(slot->GetItem());
    }
    Main::HideBanner();
    checkTutorialDonut();
    checkTutorialInventory();
    CheckShareButton();
    board.CheckCheckIn2New();
    board.CheckShareReward();
    View().BuildHandGuide->SetActive(false);
    checkRepairItem();
    board.refreshInviteRewardNum();
    OnScreenTransitionIn();
}

void uiMerge::State::checkChangeBoardType() {
    if (!std::exchange(m_bBoardTypeChange, false)) return;
    const bool main = board.IsMainBoard();
    View().LockAreaGroup->SetActive(main);
    SetActiveIfAny(View().MgLevel, main);
    SetActiveIfAny(board.MgEventLevel, !main);
    SetActiveIfAny(board.Money->Energy, main);
    SetActiveIfAny(board.Money->EventEnergy, !main);
    Main::SetEventAtlas(board.m_sBoardEventID);

    board.ClearBoard();
    m_dicQuestItemCnt.clear();
    for (const Ref<mgQuest>& row : board.m_mgQuest) {
        row->InitQuest();
        row->InitQuestBonus(board.m_sBoardEventStrID);
    }
    m_arrSeal.clear();
    m_sprSeal = Main::GetSprite("packed", true);
    m_sprFixed = Main::GetSprite("fixed", true);
    BindOrderProgress();

    main ? SetUpMainBoard() : SetUpEventBoard();
    checkCloseSlot();
    board.LoadBoardItem();
    if (main) board.UnSealArea("Lv0", false);
    board.CheckBoardExtend();
    board.CheckSetEvent(false);
}

void uiMerge::State::SetUpMainBoard() {
    board.Energy = Player::inst()->Energy;
    x_sUnSealArea = Player::DB2->GetNewEncrypt("UnSealArea", ",");
    if (!m_bInit) m_bInit = initSlotLockLv();
    for (const Ref<mgSealArea>& area : m_lockAreas) {
        area->SetActive(area->GetLv() > 0 && !IsInCommaList(x_sUnSealArea.Text(), area->GetNode()->Name()));
    }
}

void uiMerge::State::SetUpEventBoard() {
    board.Energy = Player::inst()->EventEnergy;
    for (int no = 1; no <= kSealPictures; ++no) {
        const SpriteHandle seal = Main::GetSprite(Format("packed{0}", no), true);
        if (!seal) break;
        m_arrSeal.push_back(seal);
    }
    setBoardExtend(true);

    CBoardEvent* event = GameDataManager::inst()->BoardEventList->GetEvent(board.m_sBoardEventID);
    if (!event) return;
    if (!nvTransform::AllHideChildsIndexOf(View().BackgroundGroup, event->EventID)) ShowTownBackground();
    board.m_colLvSeal = event->LvColor;
    if (board.MgEventLevel) board.MgEventLevel->SetEvent(event);
}

void uiMerge::State::ShowTownBackground() {
    const int no = Clamp((Player::inst()->GetFloor() - 1) / kFloorsABackground + 1, 1, kBackgrounds);
    nvTransform::AllHideChildsStartsWith(View().BackgroundGroup, Main::GetLobbyTheme(), Format("bg_0{0}", no));
}

// Despite its name, at every opening.
void uiMerge::State::onOnceOpen() {
    View().TopQuestGroup->SetScale(Main::IsCloseStory("merge3-x") || m_nPlayerLevel >= 1 ? 1 : 0);
    // What changed while the screen was hidden, or was moved by the load, is still to be saved.
    board.m_bChanged |= std::exchange(m_bRepairMakeLock, false);
    checkCloseSlot();

    board.LoadMaxLevelReward();
    LoadSubQuest();
    restoreQuestSlots();
    for (size_t row = board.m_mgQuest.size(); row > 0; --row) board.NewQuest();
    board.CheckAllQuest();
    board.checkAllBoardQuest();

    SwitchSpecialOrderDrops();
    if (!std::exchange(m_bOnceCreate, true) && board.QuestReward) board.QuestReward->Load();
}

void uiMerge::State::OnScreenTransitionIn() {
    if (--m_refMergeStart != 0 || !board.isVisible()) return;
    Player& player = *Player::inst();
    // A hint that the opening itself has started comes later in the game than those of the counters.
    if (!std::exchange(m_bCheckTutorial, true) && Main::CurrentTutorial().empty()) {
        board.CheckTutorial(TutorialType::Check);
    }
    if (std::exchange(board.m_bEventMergePopup, false) && player.EventMerge_IsAlive()) Main::OpenUI("EventMerge");
    player.OnePlusOne_CheckState();
    CheckBlackFridayPopUp();

    board.CheckCollectEventStart();
    board.CheckCollectEvent2Start();
    board.CheckLevelUpEventStart();
    board.CheckCollectEventTiles();
    board.CheckPowerMode();
    nvTransform::AllHideChilds(View().SubEventList);

    CheckCheckIn2PopUp();
    CheckPackageEventPopUp();
    CheckBoard7ExtendPopUp();
    CheckCauldronPopUp();
    Main::OpenRepairInApp({});

    CheckEventTiles();
    // An order that was ready before the board opened, or a special order whose reward waits, asked for its scroll
    // while the screen was hidden: the bar brings the first of them into view now, past the tiles before it.
    if (Node* ready = board.FirstReadyTile())
        board.AutoAlignQuest(false, ready, 0.75f);
    else
        board.ShowFirstOrders(0.75f);
    if (!std::exchange(m_bCheckCratelinkPurchasedList, true)) Main::CheckCratelinkPurchasedList(true);
}

void uiMerge::State::CheckEventTiles() {
    if (board.DailyQuest) board.DailyQuest->CheckQuest();
    if (board.PigBank) board.PigBank->Check();
    if (board.CopyBank) board.CopyBank->Check();
    board.CheckShare2New();
    if (board.DanceTimeEvent) board.DanceTimeEvent->CheckEvent();
    CheckSupriseCapsule();
    board.CheckUIEventBonus();
    if (board.EventMerge) board.EventMerge->CheckQuest();
    board.CooltimeZero_CheckEvent();

    const auto checkAllQuestEventItems = [this] {
        board.m_bUIEventChecked = true;
        RefreshBonusStrips();
    };
    if (const auto events = nvUIEventCenter::inst()) {
        std::vector<Ref<Node>> lists{View().QuestList, View().SubEventList};
        if (View().SideTiles) lists.push_back(View().SideTiles);
        events->CheckButtonList(std::move(lists), true, Owned(this, checkAllQuestEventItems));
    } else {
        checkAllQuestEventItems();
    }
}

void uiMerge::State::CheckSupriseCapsule() {
    Player& player = *Player::inst();
    const int state = player.SupriseCapsule_CheckEvent();
    if (state == EventState::Play && board.isAllClearSupriseCapsule()) {
        player.SupriseCapsule_SetState(EventState::Ready);
    } else if (state == EventState::Ready) {
        player.SupriseCapsule_CheckDate();
    } else if (state == EventState::Prepare && !board.IsOpenActiveUI()) {
        Main::CheckTutorialMask(TutorialMask::SupriseCapsule, "dialogue_scapsule",
                                [](const std::string&) { Main::OpenUI("SupriseCapsuleM"); });
    }
}

void uiMerge::State::OnBackGroundMode() {
    // The process may never come back to finish what is on its way.
    for (mgSlot* slot : board.m_listSlot) {
        slot->FinishMerge();
        if (!slot->IsVoid()) slot->GetItem()->FinishSwallowing();
    }
    for (mgQuest* row : std::vector(board.m_mgQuest)) row->FinishDelivery();
    board.SaveBoardItem();
}

void uiMerge::State::OnForeGroundMode() {
    Player::inst()->DailyLog_Check();
    board.CooltimeZero_Refresh();
    board.checkWelcomeReward();
    if (board.DailyQuest) board.DailyQuest->CheckNewDay();
}
