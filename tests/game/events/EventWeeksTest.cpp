// The game's two events over four weeks of play, each session a process of its own on one data folder.
#include <gtest/gtest.h>

#include "driver/Driver.h"
#include "engine/io/Paths.h"
#include "framework/foundation/containers/nvEncryptDictionary.h"
#include "framework/foundation/time/nvDateTime.h"
#include "framework/services/screen/nvBackKey.h"
#include "game/events/common/buttons/nvUIEventButton.h"
#include "game/events/common/nvUIEventCenter.h"
#include "game/player/Player/Player.h"
#include "support/NewProcess.h"

namespace {

struct Seen {
    nvUIEventState coffee, cats;
    int coffeeSettled, catsSettled;
};

/// Closes what the game opened over the screen, as a player would, and collects what it paid.
void CloseAll(Driver& driver) {
    for (int round = 0; round < 3; ++round) {
        driver.Run("collect-rewards");
        // The gift for coming back after a long time is only closed by taking it.
        if (!driver.FindAll("WelcomeReward").empty()) driver.Run("tap WelcomeReward/buy\nwait 2\ncollect-rewards");
        for (int popup = 0; nvBackKey::GetCount() > 1 && popup < 10; ++popup) driver.Run("back\nwait 1");
    }
}

/// One session: two visits to a screen with the events' buttons, each checking them.
void Session(const std::filesystem::path& folder, const std::string& now, const Seen& seen) {
    Driver driver({.launch = {.dataFolder = folder}, .now = now});
    driver.Run("skip-intro\nquiet-intros\nlevel 12\nwait 2");
    nvUIEventCenter& centre = *nvUIEventCenter::inst();
    const Ref<Node> lobby = Node::Create("Buttons", centre.GetNode());
    for (const char* event : {"CoffeeTalk", "CatShop"}) {
        Node::Create(event, lobby)->AddComponent<nvUIEventButton>()->EventName = event;
    }
    for (int visit = 0; visit < 2; ++visit) {
        CloseAll(driver);
        centre.CheckButtonList(lobby, true);
        driver.Wait(0.5);
    }
    CloseAll(driver);
    const auto data = [&](const char* event) { return centre.GetEventData(event); };
    EXPECT_EQ(data("CoffeeTalk")->GetInt("State"), static_cast<int>(seen.coffee)) << now;
    EXPECT_EQ(data("CatShop")->GetInt("State"), static_cast<int>(seen.cats)) << now;
    EXPECT_EQ(data("CoffeeTalk")->GetInt("@TSettle"), seen.coffeeSettled) << now;
    EXPECT_EQ(data("CatShop")->GetInt("@TSettle"), seen.catsSettled) << now;
    Player::inst()->Save();
}

TEST(EventWeeks, EachRunIsSettledOnceWhateverTheRestarts) {
    constexpr auto kPlay = nvUIEventState::Play, kNone = nvUIEventState::None, kWait = nvUIEventState::Wait;
    struct Step {
        const char* now;
        Seen seen;
    };
    const TemporaryFolder folder;
    // 2027-01-04 is a Monday. Coffee talk runs a week from each Monday; the cat shop from Friday to Sunday.
    for (const auto& [now, seen] : {Step{"2027-01-04T10:00:00", {kPlay, kNone, 0, 0}},
                                    {"2027-01-06T18:00:00", {kPlay, kNone, 0, 0}},
                                    {"2027-01-09T09:00:00", {kPlay, kPlay, 0, 0}},
                                    {"2027-01-10T22:00:00", {kPlay, kPlay, 0, 0}},
                                    {"2027-01-12T08:00:00", {kPlay, kWait, 1, 1}},
                                    {"2027-01-12T20:00:00", {kPlay, kWait, 1, 1}},
                                    {"2027-01-29T12:00:00", {kPlay, kPlay, 2, 1}}}) {
        EXPECT_TRUE(PassesInNewProcess([&] { Session(folder.Path(), now, seen); })) << now;
    }
}

}  // namespace
