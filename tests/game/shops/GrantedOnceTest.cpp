#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

#include "driver/Driver.h"
#include "engine/core/Strings.h"
#include "engine/io/Paths.h"
#include "engine/io/Settings.h"
#include "game/player/Player/Player.h"
#include "game/shell/Main/Main.h"

namespace fs = std::filesystem;

namespace {

struct Way {
    const char* name;
    /// Until the thing is owed: earned, paid or bought outside the game.
    const char* owed;
    /// The game's steps that grant it, one a line; the process is killed after each.
    const char* grant;
    /// What the player does again after a kill, whatever was done before.
    const char* again;
    int reward;
    const char* currency = "diamond";
    /// The game finds what is owed when it starts.
    bool restart = false;
    /// The local time at which every process of the way starts, when the way's season needs one.
    const char* now = nullptr;
};

int Count(const std::string& currency) {
    Player& player = *Player::inst();
    return currency == "gold" ? player.xGold.AsInt() : player.xDiamond.AsInt();
}

// A coupon, typed and sent; an answer of "used" closes the screen.
constexpr const char* kCoupon =
    "open PreRegCoupon\nwait-for PreRegCoupon/Code 3\ntap PreRegCoupon/Code\ntype HARBOUR7\ntap PreRegCoupon/Send\n"
    "wait 3";
constexpr const char* kCouponAgain =
    "open PreRegCoupon\nwait-for PreRegCoupon/Code 3\ntap PreRegCoupon/Code\ntype HARBOUR7\ntap PreRegCoupon/Send\n"
    "wait 3\nuncover-board";

// Into the town, and a tap on the day if it is still there to claim.
constexpr const char* kCheckInEventAgain =
    "dismiss-events\ndismiss-popups\ntown\nwait 3\ndismiss-events\ndismiss-popups\ntap-if Lobby/CheckInEvent\nwait 1\n"
    "tap-if CheckInEvent/Day1/get1\nwait 2\ndismiss-popups";
constexpr const char* kCheckIn30Again =
    "dismiss-events\ndismiss-popups\ntown\nwait 3\ndismiss-events\ndismiss-popups\ntap-if Lobby/CheckIn30\nwait 1\n"
    "tap-if CheckIn30Event/Day1/get\nwait 2\ndismiss-popups";

}  // namespace

/// Whatever moment the process is killed at, each way of earning outside the shop, and each day of a check-in, pays
/// what is owed exactly once: the game is killed after each step of the grant, started again from what was on the disk
/// then, and the player tries again twice.
TEST(GrantedOnce, EveryOutsideGrantWhereverTheProcessDies) {
    Settings::Set("device.region", "KR");
    const Way ways[] = {
        {"offer wall credit", "wall-earn tapjoy 20", "open OfferWall\nwait 1\nwait 1\nwait 2",
         "open OfferWall\nwait 4\nback\nwait 1", 20},
        {"partner order", "set shopin_dynamic_secret_timer 1\nsave\nmall-order 30000", "open OfferWall\nwait 1\nwait 2",
         "open OfferWall\nwait 4\nback\nwait 1", 300},
        {"coupon", "coupon prereg HARBOUR7 gold:500 5", kCoupon, kCouponAgain, 500, "gold"},
        {"outside purchase", "outside-purchase gold:100 3",
         "wait-for CratelinkPurchasedList/Claim 5\ntap CratelinkPurchasedList/Claim\nwait 0.5\nwait 3",
         "wait 3\nopen CratelinkPurchasedList\nwait 1\ntap-if CratelinkPurchasedList/Claim\nwait 3", 300, "gold", true},
        {"install reward",
         "set AdCross_ferryrun_State 1\nsave\ntown\nwait 2\ntap Lobby/AdCross\nwait-for AdCross/Go 3\n"
         "tap AdCross/Go\nwait 1\ninstall-app org.example.ferryrun",
         "wait 1\nwait 4",
         "dismiss-popups\ntown\nwait 2\ntap-if Lobby/AdCross\nwait 2\ntap-if AdCross/Go\nwait 4\ndismiss-popups", 30},
        {"merge event's check-in day",
         "dismiss-events\ndismiss-popups\ntap Town\nwait 3\ndismiss-events\ndismiss-popups\ntap Lobby/CheckInEvent\n"
         "wait-for CheckInEvent 3",
         "tap CheckInEvent/Day1/get1\nwait 0.5\nwait 2", kCheckInEventAgain, 60, "gold", false, "2027-01-01T10:00:00"},
        {"30-day check-in pass day",
         "set-in SPass_CheckIn30 State 1\nset-in SPass_CheckIn30 Timer 1900000000\n"
         "set-in SPass_CheckIn30 Date 2027-01-04\nsave\ntap Town\nwait 3\ndismiss-events\ndismiss-popups\n"
         "tap Lobby/CheckIn30\nwait-for CheckIn30Event 3",
         "tap CheckIn30Event/Day1/get\nwait 0.5\nwait 2", kCheckIn30Again, 60, "gold"},
        {"account link", "open AlmediaLink\nwait-for AlmediaLink/Link 3\ntap AlmediaLink/Link\npartner-link\nwait 5",
         "tap AlmediaLink/Link\nwait 0.5\nwait 2",
         "open AlmediaLink\nwait-for AlmediaLink/Link 3\ntap AlmediaLink/Link\nwait 2\nback\nwait 1", 30},
    };
    for (const Way& way : ways) {
        const std::vector<std::string> steps = Strings::Split(way.grant, '\n');
        for (size_t kill = 0; kill <= steps.size(); ++kill) {
            SCOPED_TRACE(std::string(way.name) + ", killed after step " + std::to_string(kill));
            const fs::path live = Paths::Data() / "live", killed = Paths::Data() / "killed";
            fs::remove_all(live);
            fs::remove_all(killed);
            std::optional<Driver> driver;
            DriverOptions options{.launch = {.dataFolder = live}};
            if (way.now) options.now = way.now;
            driver.emplace(options);
            driver->Run("skip-intro\nlevel 20\nwait 2");
            const int before = Count(way.currency);
            driver->Run(way.owed);
            if (way.restart) {
                driver.reset();
                driver.emplace(options);
                ASSERT_TRUE(driver->WaitUntil([] { return Main::IsUIVisible("Merge"); }, 60));
            }
            for (size_t step = 0; step < kill; ++step) driver->Run(steps[step]);
            fs::copy(live, killed, fs::copy_options::recursive);
            for (size_t step = kill; step < steps.size(); ++step) driver->Run(steps[step]);
            EXPECT_EQ(Count(way.currency) - before, way.reward) << "without a kill";

            driver.reset();
            options.launch.dataFolder = killed;
            driver.emplace(options);
            ASSERT_TRUE(driver->WaitUntil([] { return Main::IsUIVisible("Merge"); }, 60));
            driver->Run("wait 2");
            driver->Run(way.again);
            driver->Run(way.again);
            EXPECT_EQ(Count(way.currency) - before, way.reward);
        }
    }
}
