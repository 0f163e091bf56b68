// The commands and the state of the game as a whole.

#include "driver/Driver.h"
#include "engine/core/Strings.h"
#include "engine/io/Preferences.h"
#include "engine/io/SystemClock.h"
#include "engine/scene/Screens.h"
#include "framework/foundation/containers/nvEncryptDictionary.h"
#include "framework/foundation/stores/nvEncryptDB.h"
#include "framework/online/server/nvRivetMng.h"
#include "framework/ui/zViewBehaviour.h"
#include "game/devtools/DevTools.h"
#include "game/events/collect/CollectEventTables.h"
#include "game/passes/btnAdCross.h"
#include "game/passes/uiCheckIn2.h"
#include "game/player/Player/Player.h"
#include "game/player/money/MoneyPanel.h"
#include "game/shell/Main/Main.h"
#include "game/tables/GameDataManager.h"
#include "game/tables/events/PassTables.h"
#include "game/tables/shops/ProductTables.h"
#include "game/tables/town/StoryTables.h"

namespace {

constexpr double kStartPatience = 60;

Json Value(const std::string& text) {
    return Json::TryParse(text).value_or(text);
}

std::string TopScreen() {
    if (!Main::inst()) return Scenes::Current();
    for (const Node* screen : std::views::reverse(Main::ScreenParent()->Children())) {
        if (screen->ActiveSelf() && screen->GetComponent<zViewBehaviour>()) return screen->Name();
    }
    return Scenes::Current();
}

const bool kAddedState = Driver::AddState([](Json& state) {
    const Ref<Player> player = Player::inst();
    state.Set("level", player ? player->GetLevel() : 0)
        .Set("floor", player ? player->GetFloor() : 0)
        .Set("gold", player ? player->xGold.AsInt() : 0)
        .Set("diamond", player ? player->xDiamond.AsInt() : 0)
        .Set("energy", player ? player->xEnergy.AsInt() : 0)
        .Set("star", player ? player->xStar.AsInt() : 0)
        .Set("collect", player ? player->CEvt_num.AsInt() : 0)
        .Set("collect2", player ? player->CEvt2_num.AsInt() : 0)
        .Set("collectState", player ? player->CEvt_state.AsInt() : 0)
        .Set("collect2State", player ? player->CEvt2_state.AsInt() : 0)
        .Set("screen", TopScreen())
        .Set("days", static_cast<double>((SystemClock::UtcNow() - Driver::RunStart()).Ticks()) / TimeSpan::TicksPerDay);
});

void FinishTutorials() {
    constexpr int kLastTutorialBit = TutorialMask::SupriseGift;
    Player& player = *Player::inst();
    Player::DB2->SetInt("Tut_Start", 3);
    for (const auto& [code, story] : *GameDataManager::inst()->StoryManager) player.xTutStory->Update(code, 0);
    for (int bit = 0; bit <= kLastTutorialBit; ++bit) {
        const bool quest = bit >= TutorialMask::Award4 && bit <= TutorialMask::Artcon4_Clear;
        const bool collector = bit >= TutorialMask::AllGet_Cat && bit <= TutorialMask::AllGet_Cat_Buy;
        if (!quest && !collector) Main::SetClearTutorialMask(bit);
    }
    // The beginner pass's introduction counts as seen too; its button still shows.
    Player::DB2->GetNewDictionary("BPass_beginner")->Update("Open", 1);
    // So has the board's check-in, on every date to come: it still shows its button and its badge.
    Player::DB2->SetString(CheckIn2Days::kShownByItself, "9999-12-31");
}

}  // namespace

DRIVER_COMMAND(Open, "open SCREEN") {
    if (!Main::GetUI(arguments[0])) throw DriverError("there is no such screen");
    Main::OpenUI(arguments[0], false);
    driver.Step();
}

// Goes straight to the main scene, with every story and tutorial behind the player, and waits for the board.
DRIVER_COMMAND(SkipIntro, "skip-intro") {
    Preferences::SetInt("Opening", 1);
    if (!Main::inst()) Scenes::Load("Main");
    if (!driver.WaitUntil([] { return Main::inst().Get() != nullptr; }, kStartPatience))
        throw DriverError("the main scene did not start");
    FinishTutorials();
    const auto idle = [] { return Main::IsUIVisible("Merge") && !Main::IsUIVisible("ScreenTransition"); };
    if (!driver.WaitUntil(idle, kStartPatience)) throw DriverError("the board did not open");
    driver.Wait(1);
}

// A value of the player's store.
DRIVER_COMMAND(Set, "set KEY VALUE") {
    const std::optional<int> number = Strings::ParseInt(arguments[1]);
    nvEncryptDB* store = Player::DB2;
    if (!store) throw DriverError("the player is not there yet");
    number ? store->SetInt(arguments[0], *number) : store->SetString(arguments[0], arguments[1]);
}

// Writes the player's stores to the disk, as the game does after a change that must not be lost.
DRIVER_COMMAND(Save, "save") {
    Player::inst()->Save(false);
}

// A value of a dictionary of the player's store: "set-in BPass_beginner Open 0".
DRIVER_COMMAND(SetIn, "set-in DICTIONARY KEY VALUE") {
    if (!Player::DB2) throw DriverError("the player is not there yet");
    Player::DB2->GetNewDictionary(arguments[0])->Update(arguments[1], arguments[2]);
    Player::inst()->Save();
}

// A key of the remote configuration, or "uconfig.KEY", for the rest of this process.
DRIVER_COMMAND(Config, "config KEY VALUE") {
    nvRivetMng::inst()->Override(arguments[0], Value(arguments[1]));
}

DRIVER_COMMAND(Give, "give ID N") {
    MoneyPanel::Grant(arguments[0], static_cast<int>(NumberArgument(arguments[1])));
    driver.Step();
}

// Puts the town where a player who has just reached that level stands. Give it before the town is first opened.
DRIVER_COMMAND(Level, "level N") {
    DevTools::SetLevel(static_cast<int>(NumberArgument(arguments[0])));
    driver.Step();
}

// Keeps the collect events of the order row from starting and the beginner pass from introducing itself, for a script
// about something else: their popups come before the others, and a collect event's start popup closes only by its
// button. Every first-kind event counts as played, the second kind waits for an end far ahead, and the beginner pass
// counts as finished, the parades as cleared, the town's offers of other apps as seen, its anniversary packages as
// over and its brand visits as looked at.
DRIVER_COMMAND(QuietIntros, "quiet-intros") {
    constexpr int64_t kFarAhead = 1900000000;
    for (const auto& [id, event] : *GameDataManager::inst()->CollectEventList)
        Player::DB2->SetInt("CEvt_" + id + "_play", 147);
    Player::inst()->CEvt2_edate.SetLong(kFarAhead);
    const auto beginner = Player::DB2->GetNewDictionary("BPass_beginner");
    beginner->Update("Open", 1);
    beginner->Update("State", 3);
    for (const auto& [id, offer] : *GameDataManager::inst()->AdCrossManager) btnAdCross::SetOver(offer);
    // The 30-day check-in passes, the rows with an end date, are over before they start and open nothing by themselves.
    for (const auto& [id, pass] : *GameDataManager::inst()->PassManager)
        if (!pass.xEndDate.AsString().empty()) Player::DB2->GetNewDictionary("SPass_" + id)->Update("State", 3);
    // The parades count as cleared until far ahead, and every floor's parade as offered.
    Player& player = *Player::inst();
    for (const auto& parade : {player.xParade, player.xCardAlbumParade}) {
        parade->Update("Clear", 1);
        parade->Update("Timer", kFarAhead);
    }
    player.xShopParade->Update("floorP", 999);
    player.xEventMerge->Update("ParadeState", 1);
    // The anniversary packages count as over.
    player.xAnniversary1Pkg->Update("State", 3);
    player.xAnniversary2Pkg->Update("State", 3);
    // The partner brands' visits count as looked at.
    const auto brands = Player::DB2->GetNewDictionary("EventBrand");
    for (const std::string& brand : nvRivetMng::inst()->GetNode("brandEvent").Keys()) brands->Update(brand, 2);
    Player::inst()->Save();
}
