#include <gtest/gtest.h>

#include "driver/Driver.h"
#include "engine/io/Paths.h"
#include "engine/io/Preferences.h"
#include "engine/io/Settings.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/scene/Screens.h"
#include "engine/scene/Stage.h"
#include "framework/foundation/time/nvDateTime.h"
#include "framework/foundation/time/nvWorldTime.h"
#include "game/player/Player/Player.h"
#include "game/shell/Main/Main.h"
#include "support/NewProcess.h"

namespace {

using Names = std::vector<std::string>;

/// Runs until that scene shows, and gives the scenes on the way.
Names ScenesUntil(Driver& driver, const std::string& last) {
    Names seen;
    driver.WaitUntil(
        [&] {
            if (seen.empty() || seen.back() != Scenes::Current()) seen.push_back(Scenes::Current());
            return seen.back() == last;
        },
        30);
    return seen;
}

TEST(Startup, AFirstRunPlaysTheOpeningAndReachesTheMainSceneWithNoServer) {
    Driver driver({.launch = {.offline = true}});
    EXPECT_EQ(ScenesUntil(driver, "Main"), (Names{"Splash", "Start", "Opening", "Main"}));
    EXPECT_EQ(Preferences::GetInt("Opening"), 1);
}

// The splash and the title draw from the opening's pages, which nothing in the game draws: they go once the board has
// been drawn for a moment without them, rather than stand all through the game.
TEST(Startup, TheOpeningsPagesGoOnceTheStartHasGivenWayToTheGame) {
    Driver driver({.launch = {.offline = true}});
    if (!GraphicsDevice::Acquire()) GTEST_SKIP() << "no graphics device";
    Preferences::SetInt("Opening", 1);
    const SpriteAtlasPtr opening = SpriteAtlas::Find("opening");
    ASSERT_TRUE(opening);
    std::int64_t most = 0;
    driver.AfterStep = [&] {
        Renderer::DrawOffscreen();
        most = std::max(most, opening->DeviceBytes());
    };
    EXPECT_EQ(ScenesUntil(driver, "Main"), (Names{"Splash", "Start", "Main"}));
    EXPECT_GT(most, 0) << "the start drew from them";
    driver.Run("skip-intro\nwait 1");
    EXPECT_EQ(opening->DeviceBytes(), 0);
}

TEST(Startup, KoreanPlayersMustTickBothTerms) {
    Settings::Set("device.language", "Korean");
    Driver driver;
    driver.Run("tap terms/box\nwait 1");
    EXPECT_EQ(Scenes::Current(), "Agreement");
    Preferences::SetInt("Opening", 1);
    driver.Run("tap privacy/box");
    EXPECT_EQ(ScenesUntil(driver, "Main"), (Names{"Agreement", "Start", "Main"}));
    driver.Wait(1);
    EXPECT_EQ(Preferences::GetInt("Agreement"), 2);
}

TEST(Startup, ConsentIsAskedForOnceInTheEea) {
    Settings::Set("server.playersAreInEea", true);
    Driver driver;
    driver.Run("tap GDPR/ok\nwait 1");
    EXPECT_EQ(Scenes::Current(), "GDPR");
    driver.Run("tap accept/box\ntap GDPR/ok");
    EXPECT_EQ(ScenesUntil(driver, "Opening"), (Names{"GDPR", "Start", "Opening"}));
    EXPECT_EQ(Preferences::GetInt("EEAUser"), 3);
}

TEST(Startup, OfflineTheClockNeverGoesBackBeforeTheLastTrustedTime) {
    const TemporaryFolder folder;
    const DateTime trusted = DateTime::Parse("2027-01-04T10:00:00")->ToUniversalTime();
    ASSERT_TRUE(PassesInNewProcess([&] {
        Driver driver({.launch = {.dataFolder = folder.Path()}, .now = "2027-01-04T10:00:00"});
        driver.Run("skip-intro\nwait 2");
        EXPECT_TRUE(nvWorldTime::inst()->IsServerTime());
        driver.App().Close();
    }));
    // The device's clock has been put back five days, and nothing tells the time.
    EXPECT_TRUE(PassesInNewProcess([&] {
        Driver driver({.launch = {.dataFolder = folder.Path(), .offline = true}, .now = "2026-12-30T10:00:00"});
        driver.Run("wait 2");
        EXPECT_GE(nvDateTime::UtcNow(), trusted);
        EXPECT_LT(nvDateTime::UtcNow(), trusted.AddMinutes(1));
    }));
}

TEST(Startup, ClosedIntroStoriesAreSkippedEvenWithAUnitStepOfZero) {
    Driver driver;
    driver.Run("skip-intro\nconfig uconfig.num1 0\nset Tut_Start 0");
    Main::StartGame();
    EXPECT_EQ(Player::DB2->GetInt("Tut_Start"), 3);
}

TEST(Startup, TheBackKeyLeadsToTheQuitDialogAndOnlyThatEndsTheGame) {
    Driver driver;
    driver.Run("skip-intro");
    Stage::Current().RequestQuit();
    driver.Run("back\nwait-for Lobby\nwait 3\nback\nwait-for Quit");
    EXPECT_FALSE(Stage::Current().HasQuit());
    driver.Run("tap Quit/quit");
    EXPECT_TRUE(driver.WaitUntil([] { return Stage::Current().HasQuit(); }, 11));
}

}  // namespace
