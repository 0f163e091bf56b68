#include "engine/ui/Input.h"
#include "engine/ui/Label.h"
#include "engine/ui/LayoutSource.h"
#include "engine/ui/Toggle.h"
#include "framework/online/nvStageLogMng.h"
#include "framework/services/screen/nvBackKey.h"
#include "framework/services/sound/GameSnd.h"
#include "framework/ui/effects/nvFlyEffectSO.h"
#include "game/account/nvMemberMng.h"
#include "game/board/uiMerge/uiMerge.State.h"
#include "game/events/collect/mgQuestCollectEvent.h"
#include "game/events/dance/mgDanceTimeEvent.h"
#include "game/events/mergeevent/mgEventMerge.h"
#include "game/orders/book/uiAllCollection.h"
#include "game/orders/book/uiAllCollection2.h"
#include "game/orders/book/uiCollection.h"
#include "game/orders/daily/mgDailyQuest.h"
#include "game/orders/mgQuestReward.h"
#include "game/orders/tiles/mgCooltimeZero.h"
#include "game/orders/tiles/mgCopyBank.h"
#include "game/orders/tiles/mgEventLevel.h"
#include "game/orders/tiles/mgQuestLvUpEvent.h"
#include "game/player/money/MoneyPanel.h"
#include "game/player/money/MoneyStar.h"
#include "game/shell/GamePopup.h"
#include "game/shell/PrepareArt.h"
#include "game/shops/banks/mgPigBank.h"
#include "game/town/uiLobby/uiLobby.h"

REGISTER_COMPONENT(uiMerge, zViewBehaviour);

namespace {

template <class T>
void FindIn(const Component& screen, Ref<T>& tile) {
    tile = screen.GetComponentInChildren<T>(Inactive::Include);
}

void FlushStageLog() {
    if (const auto log = nvStageLogMng::inst()) log->SendServer();
}

}  // namespace

void uiMerge::Describe(Schema<uiMerge>& schema) {
    schema.Field("View", &uiMerge::View)
        .Field("InventoryButton", &uiMerge::InventoryButton)
        .Field("SlotColor", &uiMerge::SlotColor)
        .Field("GuestManRigY", &uiMerge::GuestManRigY)
        .Field("GuestGirlRigY", &uiMerge::GuestGirlRigY)
        .Field("QuestOKFlyEffect", &uiMerge::QuestOKFlyEffect)
        .Field("QuestRewardFlyEffect", &uiMerge::QuestRewardFlyEffect)
        .Field("SupriseGiftItemFlyEffect", &uiMerge::SupriseGiftItemFlyEffect)
        .Field("SupriseCapsuleFlyEffect", &uiMerge::SupriseCapsuleFlyEffect)
        .Field("DanceTimeFlyEffect", &uiMerge::DanceTimeFlyEffect)
        .Field("Collect2FlyEffect", &uiMerge::Collect2FlyEffect)
        .Field("FeverTimeFlyEffect", &uiMerge::FeverTimeFlyEffect)
        .Handler("OnClose", &uiMerge::OnClose)
        .Handler("OnBackKeyClicked", &uiMerge::OnBackKeyClicked)
        .Handler("OnOpen", &uiMerge::OnOpen)
        .Handler("MiniGameQuit", &uiMerge::MiniGameQuit)
        .Handler("OnClickLobby", &uiMerge::OnClickLobby)
        .Handler("OnClickLobbyBuild", &uiMerge::OnClickLobbyBuild)
        .Handler("OnClickLobbyDanceParty", &uiMerge::OnClickLobbyDanceParty)
        .Handler("OnClickPass", &uiMerge::OnClickPass)
        .Handler("OnClickQuit", &uiMerge::OnClickQuit)
        .Handler("OnClickOpenUI", &uiMerge::OnClickOpenUI)
        .Handler("onClickButton", &uiMerge::OnClickOpenUI)
        .Handler("OnClickOpenPackageEtc", &uiMerge::OnClickOpenPackageEtc)
        .Handler("OnClickCollection", &uiMerge::OnClickCollection)
        .Handler("OnClickAllCollection", &uiMerge::OnClickAllCollection)
        .Handler("OnClickBoardExpand", &uiMerge::OnClickBoardExpand)
        .Handler("OnCallBoardExpandOk", &uiMerge::CheckBoardExtend)
        .Handler("OnClickMergeInventory", &uiMerge::OnClickMergeInventory)
        .Handler("OnClickStorageLocked", &uiMerge::OnClickStorageLocked)
        .Handler("OnDropInventory", &uiMerge::OnDropInventory)
        .Handler("OnClickSort", &uiMerge::OnClickSort)
        .Handler("OnClickShareUI", &uiMerge::OnClickShareUI)
        .Handler("OnClickTestMode", &uiMerge::OnClickTestMode)
        .Handler("OnClickTestItem", &uiMerge::OnClickTestItem)
        .Handler("OnClickTestUIEventBonus", &uiMerge::OnClickTestUIEventBonus);
}

uiMerge::uiMerge() : m_state(std::make_unique<State>(*this)) {}

uiMerge::~uiMerge() = default;

void uiMerge::onCreate() {
    State& state = *m_state;
    state.FindTiles();
    state.ReadSettings();
    state.LoadTutorials();
    state.CreatePools();
    state.CreateCells();
    state.CreateLockAreas();
    state.CreateOrderBar();
    SetInfoItem(nullptr);

    state.m_vec3BoardPos = View->MergeGroup->AnchoredPosition();
    state.m_vec3Board = View->BoardRectTF->AnchoredPosition();
    state.m_vec2BoardSize = View->BoardRectTF->SizeDelta();
    const Node& strip = *View->BoardStrip;
    state.m_stripHome = strip.AnchoredPosition();
    state.m_stripFoot = -(strip.LocalPosition().y + strip.LocalRect().y);
    state.m_inventoryImageHome = View->InventoryImage->AnchoredPosition();
    View->GameTipText->SetText({});
    View->PowerModeToggle->SetOnWithoutNotify(IsPowerMode());
    View->PowerModeToggle->OnValueChanged.Subscribe(&state, &State::OnTogglePowerMode);
    if (const auto members = nvMemberMng::inst()) {
        members->OnRecvInviteReward.Subscribe(this, &uiMerge::refreshInviteRewardNum);
    }
}

void uiMerge::State::FindTiles() {
    FindIn(board, board.Money);
    FindIn(board, board.Star);
    FindIn(board, board.QuestReward);
    FindIn(board, board.DailyQuest);
    FindIn(board, board.PigBank);
    FindIn(board, board.CopyBank);
    FindIn(board, board.MgEventLevel);
    FindIn(board, board.EventMerge);
    FindIn(board, board.CooltimeZero);
    FindIn(board, board.DanceTimeEvent);
    FindIn(board, board.QuestLvUpEvent);
    FindIn(board, board.QuestCollectEvent);
    FindIn(board, board.QuestCollectEvent2);
}

void uiMerge::State::ReadSettings() {
    m_nBuildGuideLevel = Main::GetIntCfg("buildGuideLevel", 5);
    m_nBuildGuideGold = Main::GetIntCfg("buildGuideGold", 2600);
    m_autoMake.Delay = Main::GetFloatCfg("autoMakeDelay");
    m_autoMake.Pause = Main::GetFloatCfg("autoMakeTime");
    m_fDailyQuestDown = 1 - static_cast<float>(Main::GetIntCfg("dailyQuestDown", 30)) / 100;
    board.CEvt_merge1.SetFloat(Main::GetFloatCfg("cevtMerge1", 1));
    board.CEvt_merge2.SetFloat(Main::GetFloatCfg("cevtMerge2", 2));
    board.CEvt_quest.SetFloat(Main::GetFloatCfg("cevtQuest", 3));
    board.CEvt2_merge1.SetFloat(Main::GetFloatCfg("cevt2Merge1", 1));
    board.CEvt2_merge2.SetFloat(Main::GetFloatCfg("cevt2Merge2", 2));
    board.CEvt2_quest.SetFloat(Main::GetFloatCfg("cevt2Quest", 3));
    m_nQuestOKCnt = Player::inst()->Quest_GetClearCnt();
}

void uiMerge::State::CreatePools() {
    m_prefabItem.init(View().ItemGroup, "BoardPiece", nullptr, BoardGrid::Cells);
    board.m_prefabFlyEffectItem.init(View().FlyEffectItemList, {});
}

void uiMerge::State::CreateCells() {
    for (const Ref<mgSlot>& slot : View().ContentItems->GetComponentsInChildren<mgSlot>()) {
        const int no = static_cast<int>(board.m_listSlot.size());
        board.m_listSlot.push_back(slot);
        slot->Set(no, &board);
        slot->SetBackColor(no);
    }
    Layout::Rebuild(*View().ContentItems);
    board.BindFeedback(View().Effects, View().SelectImage, View().MergeEffect);
}

void uiMerge::Update() {
    if (m_state->m_bBarOpening && Input::PointerWentDown()) {
        const Node* pressed = Input::NodeUnderPointer();
        m_state->m_bBarOpening = !pressed || !pressed->IsUnder(GetNode());
    }
    StepAutoMake(m_state->m_autoMake);
    m_state->checkHelpMakeHand();
    EventMerge_CheckStart();
    RestUnderADim();
}

void uiMerge::Close() {
    if (!isVisible()) return;
    State& state = *m_state;
    CancelInvoke();
    state.m_corGameTip.Stop();
    state.m_corInventoryPop.Stop();
    state.m_listInventoryPop.clear();
    for (mgSlot* slot : m_listSlot) slot->ChargeComplete();
    SaveBoardItem();
    StopAutoHint(true);
    StopAutoMake();

    Main::OnBackGroundMode.Unsubscribe(&state);
    Main::OnForeGroundMode.Unsubscribe(&state);
    Player::inst()->OnChangeGold.Unsubscribe(&state);
    if (const auto members = nvMemberMng::inst()) members->OnChangeInviteReward.Unsubscribe(&state);

    SetInfoItem(nullptr);
    Player::inst()->Save();
    // A bank's popup belongs to the board: left over the next screen, it would have lost its back key with the board.
    for (const auto name : {"PigBank", "CopyBank"})
        if (const Ref<GamePopup> bank = Main::GetUI<GamePopup>(name); bank && bank->isVisible()) bank->Close();
    hide();
    // The pages that only the board draws, such as the events' and the offers', go once the next screen has been drawn
    // without them for a moment; the pieces' stay for the town's item book, which opens at a tap, and so do the
    // floors', which the board's hidden ends have pictures on too and the tower counts among those it has read ahead.
    const Ref<uiAllCollection2> book = Main::AllCollection2UI();
    const Ref<uiLobby> town = Main::LobbyUI();
    LetArtGo(*GetNode(), {book ? book->GetNode() : nullptr, town ? town->GetNode() : nullptr});
}

void uiMerge::OnClose() {
    GameSnd::Play("click");
    Close();
}

void uiMerge::OnBackKeyClicked() {
    if (isVisible()) OnClickLobby();
}

void uiMerge::OnClickLobby() {
    if (!isDeliveryPlaying()) m_state->LeaveForLobby();
}

void uiMerge::GoLobby(LobbyMode mode) {
    if (isDeliveryPlaying()) return;
    Main::LobbyUI()->SetMode(mode);
    m_state->LeaveForLobby();
}

void uiMerge::State::LeaveForLobby() {
    GameSnd::Play("click");
    Main::HideTutorial();
    Main::ScreenTransitionOut(Owned(this, [this] { GoLobby(); }));
}

void uiMerge::State::GoLobby() {
    board.Close();
    Main::OpenUI("Lobby", false);
    // A party starts at once, and would be over behind an advert.
    m_bShowInterstitial = Main::LobbyUI()->GetMode() != LobbyMode::DanceParty && Main::ShowInterstitial(true, true);
}

void uiMerge::OnClickLobbyBuild() {
    GoLobby(LobbyMode::Build);
}

void uiMerge::OnClickLobbyDanceParty() {
    if (Main::IsLobby()) return Main::LobbyUI()->PlayDanceTime();
    if (DanceTimeEvent) DanceTimeEvent->RefreshHasPendingReward();
    GoLobby(LobbyMode::DanceParty);
}

void uiMerge::OnClickPass() {
    Close();
    Main::OpenUI("FreePass");
}

void uiMerge::OnClickQuit() {
    GameSnd::Play("click");
    Main::onAction("quit");
}

void uiMerge::OnClickOpenUI(const std::string& name) {
    Main::OpenUI(name);
}

void uiMerge::OnClickOpenPackageEtc(const std::string& productId) {
    Main::OpenPackageEtc(productId);
}

void uiMerge::OnClickCollection() {
    GameSnd::Play("click");
    if (!m_selectSlot || m_selectSlot->IsVoid()) return;
    if (const auto book = Main::CollectionUI()) book->Open(m_selectSlot->GetID());
}

void uiMerge::OnClickAllCollection() {
    GameSnd::Play("click");
    if (const auto book = Main::AllCollectionUI()) book->onOpen();
}

void uiMerge::OnOpen() {
    Main::ExceptionLog("uiStart::OnOpen");
    Main::StopLoading2();
    if (m_state->m_bPlayMusic) GameSnd::PlayMusic("Music.mp3");
    if (Main::IsBackground()) GameSnd::PauseMusic();
    FlushStageLog();
}

void uiMerge::MiniGameQuit() {
    SetActive(true);
    GameSnd::PlayMusic("Music.mp3");
    FlushStageLog();
}

void uiMerge::CheckAutoPopup() {
    if (m_listAutoPopup.empty()) return;
    const Action popUp = std::move(m_listAutoPopup.front());
    m_listAutoPopup.pop_front();
    try {
        popUp();
    } catch (const std::exception& fault) {
        Main::SendLog("CheckAutoPopup", fault.what());
    }
}

bool uiMerge::IsOpenActiveUI() const {
    return nvBackKey::GetCount() > 1;
}

float uiMerge::GetScaleFactor() const {
    return View->MergeGroup->WorldScale().y;
}

uiMerge::SpriteHandle uiMerge::GetSprite(std::string_view id, bool nullCheck) const {
    return Main::GetSprite(id, nullCheck);
}
