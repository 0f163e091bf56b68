#include <gtest/gtest.h>

#include "driver/Driver.h"
#include "game/player/ItemEnergy.h"
#include "game/player/Player/Player.h"
#include "game/shell/Main/Main.h"
#include "game/shops/ui_WelcomeReward.h"

namespace {

TEST(WelcomeReward, IsClaimedOnceForFreeAndOwesNothing) {
    Driver driver;
    driver.Run("skip-intro\nlevel 8");
    Player& player = *Player::inst();
    ui_WelcomeReward::Pending_Set(true);
    const int diamonds = player.Diamond(), energy = player.Energy->Energy();
    driver.Run("open WelcomeReward\nwait 1\nback\nwait 1");
    EXPECT_TRUE(Main::IsUIVisible("WelcomeReward")) << "the back key does not turn it down";

    driver.Run("tap WelcomeReward/buy\nwait 4");
    EXPECT_EQ(player.Diamond() - diamonds, 50);
    EXPECT_EQ(player.Energy->Energy() - energy, 200);
    EXPECT_EQ(player.InAppBuy_Cnt("welcome_reward"), 0);
    EXPECT_FALSE(ui_WelcomeReward::Pending_Is());
    EXPECT_FALSE(Main::IsUIVisible("WelcomeReward"));
    EXPECT_FALSE(Main::IsUIVisible("LockScreen"));
}

}  // namespace
