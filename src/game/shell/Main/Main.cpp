#include "game/shell/Main/Main.h"
#include "game/devtools/uiTestModeButton.h"
#include "game/shell/dialogs/uiSaveRescue.h"

#include <chrono>

#include "engine/io/Preferences.h"
#include "engine/io/SystemClock.h"
#include "engine/scene/Screens.h"
#include "engine/ui/Input.h"
#include "framework/foundation/time/nvDateTime.h"
#include "framework/foundation/time/nvWorldTime.h"
#include "framework/online/server/nvRivetMng.h"
#include "framework/services/G.h"
#include "framework/services/app/nvMainThreadDispatcher.h"
#include "framework/services/language/nvLangMng.h"
#include "framework/services/screen/nvBackKey.h"
#include "framework/services/sound/GameSnd.h"
#include "framework/ui/popups/ReadyAhead.h"
#include "game/account/nvRankingMng.h"
#include "game/orders/book/WholeBook.h"
#include "game/orders/book/uiCollection.h"
#include "game/player/Player/Player.h"
#include "game/shell/Main/Main.State.h"
#include "game/shell/PrepareArt.h"
#include "game/shell/dialogs/uiATTAlert.h"
#include "game/shops/energy/uiEnergyShop.h"
#include "game/shops/uiDiamondShop.h"
#include "game/tables/GameDataManager.h"

REGISTER_COMPONENT(Main, Component);

namespace {

constexpr const char* kIntroProgress = "Tut_Start";
constexpr int kIntroStories = 3;
constexpr float kStartDelay = 0.15f;
constexpr float kBooksAheadDelay = 3;

/// The work on a shop made ready ahead in one frame.
constexpr std::chrono::microseconds kShopAheadSlice{300};

Ref<Main> g_root;

Routine ReadyShopsAhead(float delay) {
    co_await Seconds(delay);
    for (const char* name : {"EnergyShop", "DiamondShop"}) {
        const Ref<zViewBehaviour> shop = Main::IsUIBuilt(name) ? Main::GetUI(name) : nullptr;
        if (!shop) continue;
        // The limited sales are on by now: their cells are chosen to be laid out and built too.
        if (const auto diamonds = dynamic_cast<uiDiamondShop*>(shop.Get())) diamonds->ChooseLimitedSaleCellsAhead();
        co_await ReadyAhead::LayOutAndBuild(shop, {shop->GetNode()}, kShopAheadSlice);
    }
}

Routine OnSecTimer() {
    for (bool saving = true;;) {
        Main::OnTimer.Raise(nvDateTime::GetTime());
        // Said once for each run of failures; the unsaved changes wait for the next save.
        const bool wasSaving = std::exchange(saving, Preferences::LastError().empty());
        if (wasSaving && !saving) Main::Alert("#SAVE_FAILED");
        co_await RealSeconds(1);
    }
}

void StartSound(const Object* owner) {
    GameSnd::OnPlay().Subscribe(owner, &Main::Vibrate);
    GameSnd::Load("click");
    GameSnd::Load("gold");
    GameSnd::SetVolume(1);
}

void BuildTables() {
    nvRivetMng::inst()->LoadArray();
    nvRivetMng::inst()->LoadProbability();
    GameDataManager::inst()->Init();
}

void ReportAgreement() {
    if (Preferences::GetInt("Agreement") != 1) return;
    Main::EventLog("first_agreement");
    Preferences::SetInt("Agreement", 2);
}

void StartRanking(Player& player) {
    const Ref<nvRankingMng> ranking = nvRankingMng::GetOrCreate();
    ranking->Init(player.GetID(), Player::DB2);
    // Without an address of its own the ranking is the game server's.
    if (const std::string address = Main::RvString("rank_server"); !address.empty()) ranking->SetServer(address);
    player.SetRanking();
}

}  // namespace

void Main::Describe(Schema<Main>& schema) {
    schema.Field("AppName", &Main::AppName)
        .Field("BaseResolution", &Main::BaseResolution)
        .Field("ScreenGroup", &Main::ScreenGroup)
        .Optional("TestMode", &Main::TestMode)
        .Handler("OnClickOpenCollection", &Main::OnClickOpenCollection);
}

Main::Main() = default;
Main::~Main() = default;

Ref<Main> Main::inst() {
    return g_root;
}

Main::State& Main::Self() {
    return *g_root->m_state;
}

void Main::Awake() {
    if (g_root) {
        SetEnabled(false);
        return GetNode()->Destroy();
    }
    g_root = this;
    GetNode()->MakePersistent();
    m_state = std::make_unique<State>();
    m_state->m_bQuayside = AppName == "Quayside";
    m_state->m_bTartlane = AppName == "Tartlane";
    m_state->m_dtBackgroundTime = SystemClock::Now();
    m_state->m_dtBackgroundAdTime = SystemClock::Now().AddMinutes(-1);

    Preferences::DeleteKey("AdInter_showing");
    Preferences::DeleteKey("AdInter_pending");
    nvMainThreadDispatcher::Init();
    m_state->InstallExceptionProviders();
    G::init(BaseResolution.x, BaseResolution.y, kUnitsPerWorldUnit);
    StartRoutine(OnSecTimer());
}

// The managers wake after the root, and so start after it too.
void Main::OnEnable() {
    if (Player::inst()) return;
    for (const std::string& manager : Screens::Names("managers")) Screens::Instantiate(manager, GetNode());
}

void Main::Start() {
    State& state = *m_state;
    Player& player = *Player::inst();
    Stage::Current().OnQuitRequested.Subscribe(this, [&state](bool& allowed) { allowed = state.WantsToQuit(); });
    StartSound(this);
    Input::SetDragThreshold(std::trunc(Input::DragThreshold() * G::TF));
    ExceptionLog("Start");
    state.SetUpStageLog();
    state.x_bitTutorialMask = {Player::DB2, "Tut_Mask"};
    state.x_bitPopUpMask = {Player::DB2, "PopUp_Mask"};

    state.ConnectPurchases();
    BuildTables();
    state.StartPurchases();
    ReportAgreement();
    StartRanking(player);
    state.StartCratelink();

    state.CheckLegacyData();
    if (player.DataMove_IsLocked()) {
        OpenUI("DataMove", false);
        nvBackKey::SetEnable(false);
    }
    // The board's pages go up over the frames before it opens, rather than all in this one or in the board's first.
    if (const Ref<zViewBehaviour> board = GetUI("Merge")) {
        PrepareShownArt(*board->GetNode());
        // The order bar's rows, and their guests, come in a few frames after the board opens.
        if (const Ref<Node> orders = board->GetNode()->Find("Playfield/fit/Orders")) PrepareComingArt(*orders);
    }
    // The books are built while the game loads, and the glyphs that they show are drawn once the board has stood for
    // a while, a slice a frame, so that their first opening does neither in the frame of the tap.
    StartRoutine(WholeBook::PrepareAhead(kBooksAheadDelay));
    // The energy shop, which the board's counter opens, is built too, and the glyphs of what it shows are drawn now,
    // so that its first opening does neither in the frame of the tap.
    uiEnergyShop::PrepareAhead();
    // So is the diamond shop, which the top bar opens on every screen, with the offer walls that it connects to when
    // it first opens: built in the frame of the tap, they took milliseconds of it.
    GetUI("DiamondShop");
    GetUI("OfferWall");
    // Its sections are filled now too, hidden, so that they are laid out and built ahead with the rest of it; it asks
    // the offer walls to connect only as it first opens.
    uiDiamondShop::PrepareAhead();
    // Both shops are laid out and have the meshes of what they show built once the board has stood for a while, a
    // slice a frame, which the frames of their first opening would do at once.
    StartRoutine(ReadyShopsAhead(kBooksAheadDelay));
    Invoke("OnStart", kStartDelay, [&state] { state.OnStart(); });
}

void Main::State::OnStart() {
    Stage::Current().TargetFrameRate = 120;
    // A scene that keeps the test mode's node inactive has no developer panel at all.
    if (Main* root = g_root.Get(); root && root->TestMode && !root->TestMode->ActiveSelf()) {
        if (const auto button = root->TestMode->GetComponent<uiTestModeButton>()) button->RemoveTestMode();
    }
    ShowTestMode(false);
    nvWorldTime::inst()->OnServerSync(nullptr);
    if (CollectionUI()) m_sHelpItems = CollectionUI()->GetHelpList();
    SendStartReport();
    GetUI<uiATTAlert>("ATTAlert")->Check([this] { adverts.OnInitAd(); });
    // Nothing is played on a save that could not be read whole before the player has said what to do with it. The
    // check keeps a backup of the save, which takes a frame of its own, so that the board opens in the next one.
    uiSaveRescue::Check([] {
        if (Main* root = g_root.Get()) root->Invoke("StartGame", 0, [] { StartGame(); });
    });
}

void Main::StartGame() {
    State& state = Self();
    const int seen = Player::DB2->GetInt(kIntroProgress);
    if (seen < 0 || seen >= kIntroStories) {
        OpenUI("Merge", false);
    } else if (!StartStory(fmt::format("start{}", seen + 1),
                           [&state](const std::string&) { state.onCloseStartStory(); })) {
        return state.onCloseStartStory();
    }
    nvRivetMng::inst()->OnConfigRecvOK(&state, [&state] { state.OnConfigRecvOK(); });
}

void Main::State::onCloseStartStory() {
    // A skipped intro has left -1, which must stay; and a unit step of 0 would never get past a missing story.
    nvEncryptDB* store = Player::DB2;
    if (store->GetInt(kIntroProgress) >= 0) store->AddInt(kIntroProgress, std::max(Num1(), 1));
    StartGame();
}

void Main::Update() {
    nvBackKey::Update();
    G::CheckScreenChanged();
}

bool Main::IsQuayside() {
    return g_root && Self().m_bQuayside;
}

bool Main::IsTartlane() {
    return g_root && Self().m_bTartlane;
}

bool Main::IsFerndrop() {
    return g_root && Self().m_bFerndrop;
}

bool Main::IsTestMode() {
    return g_root && g_root->TestMode && g_root->TestMode->ActiveSelf();
}

void Main::ShowTestMode(bool show) {
    SetActiveIfAny(g_root->TestMode, show);
}

void Main::ReadyScreenAhead(const Ref<zViewBehaviour>& screen) {
    if (g_root && screen)
        g_root->StartRoutine(ReadyAhead::LayOutAndBuild(screen, {screen->GetNode()}, kShopAheadSlice));
}

void Main::OnChangeLanguage(const std::string& language) {
    nvLangMng::inst()->SetLanguage(language, false);
}

void Main::onAction(const std::string& name) {
    Log::Debug("[Main] no action is named {}", name);
}
