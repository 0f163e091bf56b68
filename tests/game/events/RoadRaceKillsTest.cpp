// The promise of the road race's window: a climb, a flight or an ending killed at any moment, and opened again, pays
// what it would have paid had it never been killed: every road reward, box and final box once. Each session is a
// process of its own on one data folder, and a kill is a process that ends without saving.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "driver/Driver.h"
#include "engine/io/Paths.h"
#include "framework/foundation/containers/nvEncryptDictionary.h"
#include "game/events/common/nvUIEventCenter.h"
#include "game/events/roadrace/uie_RoadEvent.h"
#include "support/NewProcess.h"

namespace {

enum class Move { Climb, Flight, Ending };

constexpr float kNeverKilled = -1;

/// A player of level 8 on the board, the events in test mode: each starts as soon as its button is checked.
void Prepare(Driver& driver) {
    driver.Run("skip-intro\nlevel 8\nwait 1\ncollect-rewards\ndismiss-popups");
    nvUIEventCenter::inst()->SetDeviceTestMode(true);
}

void OpenRoad(Driver& driver) {
    driver.Run("tap RoadRaceButton\nwait-for RoadRace/item");
}

/// The first session: the move starts and the process is killed that many seconds later, or plays out.
void Killed(const std::filesystem::path& folder, Move move, float seconds) {
    Driver driver({.launch = {.dataFolder = folder}, .now = "2027-01-04T10:00:00"});
    Prepare(driver);
    driver.Run("tap Town\nwait 2\ndismiss-popups\nevent-item RoadRace 200");
    OpenRoad(driver);
    driver.Run("tap RoadRace/Multiple\ntap RoadRace/Multiple\nexpect-text RoadRace/Multiple X</size>5");
    uie_RoadEvent& road = *uie_RoadEvent::inst;
    if (move == Move::Ending) {
        road.OnClickTestBlockMoveDown(10);
        driver.Run("road-idle 60\ncollect-rewards");
        ASSERT_EQ(road.Progress(), 50);
    }
    if (move == Move::Flight)
        driver.Run("road-fly 4");
    else
        road.OnClickTestBlockMoveDown(move == Move::Ending ? 2 : 4);
    if (seconds == kNeverKilled)
        driver.Run("road-idle 60\ncollect-rewards\nwait 2");
    else
        driver.Wait(seconds);
    std::fflush(nullptr);
    _exit(testing::Test::HasFailure());
}

/// The next session opens the window, lets it finish what it recovers, and writes down what the player holds.
void Reopened(const std::filesystem::path& folder) {
    Driver driver({.launch = {.dataFolder = folder}, .now = "2027-01-04T10:30:00"});
    Prepare(driver);
    // A road whose final box was paid before the kill ends as the window opens, which then closes at once.
    driver.Run("tap Town\nwait 2\ncollect-rewards\ndismiss-popups\ntap RoadRaceButton\nwait 1");
    driver.Run("collect-rewards\nroad-idle 60\ncollect-rewards\nwait 3\ncollect-rewards");
    const auto state = driver.State();
    // The boxes' chests wait in the reward box or stand on the board: both are counted, so that a chest paid twice
    // or never shows in the ledger as gold or diamonds do.
    int chests = 0;
    for (const Json& id : state["rewardBox"].Items())
        if (id.AsString().starts_with("chest_")) ++chests;
    for (const Json& id : state["board"].Items())
        if (id.AsString().starts_with("chest_")) ++chests;
    const auto data = nvUIEventCenter::inst()->GetEventData("RoadRace");
    // Where the road ends, the run comes round again on a road that the framework's turnover may already have
    // chosen: which one is not the road's to say, so only what was paid and the progress are compared there.
    std::ofstream(folder / "ledger.txt") << "gold " << state["gold"].AsInt() << " diamond " << state["diamond"].AsInt()
                                         << " energy " << state["energy"].AsInt() << " chests " << chests
                                         << " progress " << data->GetInt("Progress") << " ending "
                                         << data->GetInt("EndingComplete")
                                         << (data->GetInt("Progress") > 0
                                                 ? " boxes " + std::to_string(data->GetInt("BoxPaidProg"))
                                                 : "");
}

std::string Ledger(Move move, float seconds) {
    const TemporaryFolder folder;
    EXPECT_TRUE(PassesInNewProcess([&] { Killed(folder.Path(), move, seconds); }));
    EXPECT_TRUE(PassesInNewProcess([&] { Reopened(folder.Path()); }));
    std::stringstream text;
    text << std::ifstream(folder.Path() / "ledger.txt").rdbuf();
    return text.str();
}

TEST(RoadRaceKills, AClimbAFlightOrAnEndingKilledAtAnyMomentPaysAsIfNeverKilled) {
    // A climb of 20 and a flight of 20 at five times pass the first box, on 15; the ending climbs from 50 to 60.
    for (const Move move : {Move::Climb, Move::Flight, Move::Ending}) {
        const std::string whole = Ledger(move, kNeverKilled);
        ASSERT_FALSE(whole.empty());
        // Every move passes a box of chests, so the ledger counts some.
        EXPECT_EQ(whole.find(" chests 0 "), std::string::npos) << whole;
        for (const float seconds : {0.0f, 0.2f, 0.6f, 1.0f, 1.6f, 2.4f, 3.4f, 4.6f, 6.0f, 8.0f})
            EXPECT_EQ(Ledger(move, seconds), whole)
                << "move " << static_cast<int>(move) << ", killed after " << seconds;
    }
}

}  // namespace
