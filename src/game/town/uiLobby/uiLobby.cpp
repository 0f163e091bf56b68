#include "game/town/uiLobby/uiLobby.h"

#include <algorithm>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Toggle.h"
#include "framework/foundation/time/nvDateTime.h"
#include "framework/services/screen/nvBackKey.h"
#include "framework/services/sound/GameSnd.h"
#include "framework/ui/widgets/nvGauge.h"
#include "game/board/uiMerge/uiMerge.h"
#include "game/events/dance/DanceParty.h"
#include "game/events/dance/btnDanceTime.h"
#include "game/passes/adFlyingDiamond.h"
#include "game/player/Player/Player.h"
#include "game/player/money/MoneyDiamond.h"
#include "game/player/money/MoneyPanel.h"
#include "game/rewards/RewardQueueManager.h"
#include "game/shell/GamePopup.h"
#include "game/shell/Main/Main.h"
#include "game/shell/PrepareArt.h"
#include "game/tables/GameDataManager.h"
#include "game/tables/items/BookTables.h"
#include "game/town/Clips.h"
#include "game/town/Floors.h"
#include "game/town/floors/uiBLDGCache.h"
#include "game/town/floors/uiCompleteFloor.h"
#include "game/town/guests/guestMoveArea.h"
#include "game/town/level/mgLevel.h"

REGISTER_COMPONENT(uiLobby, zViewBehaviour);

void uiLobby::Describe(Schema<uiLobby>& schema) {
    schema.Field("ShopGroup", &uiLobby::ShopGroup)
        .Field("ShopScrollRect", &uiLobby::ShopScrollRect)
        .Field("StreetHeight", &uiLobby::StreetHeight)
        .Field("Roof", &uiLobby::Roof)
        .Optional("BLDGCache", &uiLobby::BLDGCache)
        .Optional("Floor0GuestArea", &uiLobby::Floor0GuestArea)
        .Optional("ThemeList", &uiLobby::ThemeList)
        .Optional("WeatherList", &uiLobby::WeatherList)
        .Field("TopMenu", &uiLobby::TopMenu)
        .Field("BottomMenu", &uiLobby::BottomMenu)
        .Field("LeftMenuCanvasGroup", &uiLobby::LeftMenuCanvasGroup)
        .Field("RightMenuCanvasGroup", &uiLobby::RightMenuCanvasGroup)
        .Field("BottomLeftMenuCanvasGroup", &uiLobby::BottomLeftMenuCanvasGroup)
        .Optional("CornerMenuCanvasGroup", &uiLobby::CornerMenuCanvasGroup)
        .Field("LeftRightMenuDelayShowTime", &uiLobby::LeftRightMenuDelayShowTime)
        .Field("EyeButton", &uiLobby::EyeButton)
        .Field("EyeToggle", &uiLobby::EyeToggle)
        .Field("ShopParticle", &uiLobby::ShopParticle)
        .Field("RewardItemGroup", &uiLobby::RewardItemGroup)
        .Field("MergeButton", &uiLobby::MergeButton)
        .Field("DecoInstallEffect", &uiLobby::DecoInstallEffect)
        .Optional("FlyingDiamond", &uiLobby::FlyingDiamond)
        .Field("BookGauge", &uiLobby::BookGauge)
        .Field("AutoCat", &uiLobby::AutoCat)
        .Field("AutoCatAnim", &uiLobby::AutoCatAnim)
        .Optional("DanceParty", &uiLobby::DanceParty)
        .Optional("DanceTimeButton", &uiLobby::DanceTimeButton)
        .Handler("OnClose", &uiLobby::OnClose)
        .Handler("OnBackKeyClicked", &uiLobby::OnBackKeyClicked)
        .Handler("OnClickMerge", &uiLobby::OnClickMerge)
        .Handler("OnClickOpenUI", &uiLobby::OnClickOpenUI)
        .Handler("OnClickOpenNoSoundUI", &uiLobby::OnClickOpenNoSoundUI)
        .Handler("OnClickBook", &uiLobby::OnClickBook)
        .Handler("OnClickManager", &uiLobby::OnClickManager)
        .Handler("OnClickPassCenter", &uiLobby::OnClickPassCenter)
        .Handler("OnClickSeasonPass_Summer", &uiLobby::OnClickSeasonPass_Summer)
        .Handler("OnClickQuickMove", &uiLobby::OnClickQuickMove)
        .Handler("OnToggleMenu", &uiLobby::OnToggleMenu)
        .Handler("OnClickAutoCat", &uiLobby::OnClickAutoCat);
    DescribeButtons(schema);
}

void uiLobby::onCreate() {
    const Ref<Player> player = Player::inst();
    Money = TopMenu->GetComponentInChildren<MoneyPanel>(Inactive::Include);
    Level = TopMenu->GetComponentInChildren<mgLevel>(Inactive::Include);
    CompleteFloorUI = Main::GetUI<uiCompleteFloor>("CompleteFloor");
    m_top.Set(TopMenu, {0, 260});
    m_bottom.Set(BottomMenu, {0, -320});

    m_nFloor = player->GetFloor();
    m_nStep = player->GetFloorStep();
    m_nExp = player->GetExp();
    m_sBuyDeco = player->xShopLv_deco.AsString();
    m_sFloor = Floors::Id(m_nFloor);

    LayOutFloors();
    SetUpFloors();
    CheckReadyBuy();
    // The floors out of view are hidden first, so that they make their guests only when they first show.
    CheckShopVisible(kVisibleMargin);
    CheckManagerEmployLevel();

    BookGauge->GaugeMax = static_cast<float>(GameDataManager::inst()->BookManager->GetTotalItemNum());
    BookGauge->SetGauge(static_cast<float>(player->GetBookFindItemNum()), true);

    m_sTheme = Main::GetLobbyTheme();
    SetTheme(ThemeList);
    SetWeather();
}

void uiLobby::Open() {
    Main::HideTutorial();
    OnShow();
    Main::ScreenTransitionIn({});
}

void uiLobby::Close() {
    if (!isVisible()) return;
    for (const char* name : {"ShopUpgrade", "ManagerUpgrade"})
        if (Main::IsUIVisible(name)) Main::GetUI<GamePopup>(name)->Close();
    stopAutoCat();
    m_enumMode = LobbyMode::None;
    hide();
    Player::inst()->Save();
}

void uiLobby::OnClose() {
    GameSnd::Play("click");
    Close();
}

void uiLobby::OnBackKeyClicked() {
    if (!ActiveInHierarchy()) return;
    m_bEyeToggle ? EyeToggle->SetOn(false) : Main::OpenUI("Quit");
}

bool uiLobby::IsClearOfMenus(const Rect& canvas) const {
    const Rect screen = GetNode()->CanvasBounds();
    const Vec2 low = canvas.Min(), high = canvas.Max();
    if (low.x < screen.x || low.y < screen.y || high.x > screen.Max().x || high.y > screen.Max().y) return false;
    // The top menu spans the screen; what it shows at the top is its bar.
    const Ref<Node> bar = TopMenu->Find("TopBar");
    const Node* menus[] = {bar.Get(), BottomMenu.Get(), EyeButton.Get(),
                           LeftMenuCanvasGroup ? LeftMenuCanvasGroup->GetNode() : nullptr,
                           RightMenuCanvasGroup ? RightMenuCanvasGroup->GetNode() : nullptr};
    return std::ranges::none_of(menus, [&](const Node* menu) {
        return menu && menu->ActiveInHierarchy() && menu->CanvasBounds().Overlaps(canvas);
    });
}

bool uiLobby::IsOpenActiveUI() const {
    return m_enumMode != LobbyMode::None || nvBackKey::GetCount() > 1;
}

void uiLobby::OnClickMerge() {
    Main::HideTutorial();
    Main::SetClearTutorialMask(TutorialMask::Play);
    GameSnd::Play("click");
    FadeToMerge();
}

void uiLobby::FadeToMerge(BoardType type, const std::string& eventId) {
    // The board's pages that it gave up in the town go up while the screen fades out, rather than in its first frame:
    // those that it shows as it was last set up, where it opens as that kind of board again.
    const Ref<uiMerge> board = Main::MergeUI();
    const bool same = board && (type == BoardType::Event ? board->IsEventBoard() && board->m_sBoardEventID == eventId
                                                         : !board->IsEventBoard());
    if (same) PrepareShownArt(*board->GetNode());
    Main::ScreenTransitionOut(Owned(this, [this, type, eventId] { GoMerge(type, eventId); }));
}

void uiLobby::GoMerge(BoardType type, const std::string& eventId) {
    Close();
    GameSnd::StopMusic();
    // The board opens as the kind that it is asked for: once open, it would not turn into another.
    if (const Ref<uiMerge> board = Main::MergeUI()) board->Open(type, eventId);
}

void uiLobby::GoLevelUpEventMerge() {
    FadeToMerge(BoardType::Event, Player::inst()->LvUpEvt_id.AsString());
}

void uiLobby::OnClickOpenUI(const std::string& name) {
    const Ref<Player> player = Player::inst();
    if (name == "ZevevSpecialGift" && !player->IsRewardedZevevSpecialItem()) Main::StageLog("da19");

    // The board is where a collect event ends.
    const bool eventIsOver = name == "CollectEventStart" && player->CEvt_state.AsInt() == EventState::Play &&
                             nvDateTime::IsEndTime(player->CEvt_edate.AsLong());
    eventIsOver ? OnClickMerge() : Main::OpenUI(name);
}

void uiLobby::OnClickOpenNoSoundUI(const std::string& name) {
    Main::OpenUI(name, false);
}

void uiLobby::OnClickPassCenter() {
    LeaveFor("PassCenter", false);
}

void uiLobby::OnClickSeasonPass_Summer() {
    LeaveFor("SeasonPass_Summer", true);
}

void uiLobby::LeaveFor(std::string_view screen, bool sound) {
    if (!Main::CheckNetwork() || !Main::GetUI(screen)) return;
    Close();
    Main::OpenUI(screen, sound);
}

void uiLobby::ShareReward(Vec2 position) {
    Money->Diamond->Add(position, Main::RvIntCfg("ShareReward"));
}

void uiLobby::playLobbyMusic() {
    Clips::PlayMusic(Main::RvString("lobbyMusic", "lobby"), "lobby");
}

void uiLobby::RestoreRewardQueueOnce() {
    if (m_bRewardQueueRestored || !RewardQueueManager::instance) return;
    m_bRewardQueueRestored = true;
    RewardQueueManager::instance->CheckAndProcessAllRewards();
}
