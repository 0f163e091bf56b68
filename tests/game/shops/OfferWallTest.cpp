#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

#include "driver/Driver.h"
#include "engine/io/Paths.h"
#include "game/player/Player/Player.h"
#include "game/shell/Main/Main.h"
#include "platform/OfferWall.h"
#include "platform/Platform.h"

namespace fs = std::filesystem;

namespace {

int Diamonds() {
    return Player::inst()->xDiamond.AsInt();
}

}  // namespace

/// What an offer wall pays is credited once, wherever the process dies between hearing the balance and the save that
/// ends the spend. The data folder holds the wall's own memory too, so a copy of it is the whole world at that moment.
TEST(OfferWall, EarningsArePaidOnceWhereverTheProcessDies) {
    enum class Moment { BalanceHeard, SpendSaved, SpentAtTheWall, Granted };
    struct Case {
        const char* name;
        Moment moment;
    };
    const fs::path live = Paths::Data() / "live", killed = Paths::Data() / "killed";
    for (const auto [name, moment] : {Case{"balance heard", Moment::BalanceHeard},
                                      {"spend saved, not yet asked", Moment::SpendSaved},
                                      {"spent at the wall, not granted", Moment::SpentAtTheWall},
                                      {"granted", Moment::Granted}}) {
        SCOPED_TRACE(name);
        fs::remove_all(live);
        fs::remove_all(killed);
        std::optional<Driver> driver;
        driver.emplace(DriverOptions{.launch = {.dataFolder = live}});
        driver->Run("skip-intro\nlevel 20\nwait 2");
        const int before = Diamonds();

        Object listener;
        const auto snapshot = [&] {
            if (fs::exists(killed)) return;
            fs::copy(live, killed, fs::copy_options::recursive);
        };
        OfferWall& wall = Platform::Get<OfferWall>();
        // A listener that comes before the screen's hears the answer before the game acts on it; one that comes after
        // hears it once the game has.
        const bool first = moment == Moment::BalanceHeard || moment == Moment::SpentAtTheWall;
        const auto listen = [&] {
            if (moment == Moment::BalanceHeard || moment == Moment::SpendSaved) {
                wall.OnBalance.Subscribe(&listener, [&](const std::string&, const std::string&, int balance) {
                    if (balance > 0) snapshot();
                });
            } else {
                wall.OnSpent.Subscribe(&listener, [&](auto&&...) { snapshot(); });
            }
        };
        if (first) listen();
        driver->Run("open OfferWall\nwait 3");
        if (!first) listen();
        driver->Run("tap OfferWall/Tapjoy\nwait-for OfferWallSheet/Earn 3\ntap OfferWallSheet/Earn\nwait 3");
        EXPECT_EQ(Diamonds() - before, 20);
        ASSERT_TRUE(fs::exists(killed));

        driver.reset();
        driver.emplace(DriverOptions{.launch = {.dataFolder = killed}});
        ASSERT_TRUE(driver->WaitUntil([] { return Main::IsUIVisible("Merge"); }, 60));
        driver->Run("wait 2\nopen OfferWall\nwait 4\nback\nwait 1\nopen OfferWall\nwait 4");
        EXPECT_EQ(Diamonds() - before, 20);
    }
}
