#include <gtest/gtest.h>

#include "driver/Driver.h"
#include "game/player/Player/Player.h"
#include "game/shell/Main/Main.h"

namespace {

TEST(StarterGift, AStarterOutOfDiamondsIsGivenTheGiftOnceAndTheBackKeyTakesIt) {
    Driver driver;
    driver.Run("skip-intro\nquiet-intros\nlevel 3\ntown\nwait 2\ndismiss-popups");
    Player& me = *Player::inst();
    me.xDiamond.SetInt(0);
    EXPECT_FALSE(me.UseDiamond(50));
    driver.Run("wait-for ZevevSpecialGift 3\nwait 1\nback\nwait 3");
    EXPECT_FALSE(Main::IsUIVisible("ZevevSpecialGift"));
    EXPECT_EQ(me.xDiamond.AsInt(), Main::RvIntCfg("jgiftDiamond"));
    EXPECT_GT(me.xDiamond.AsInt(), 0);
    EXPECT_TRUE(me.IsRewardedZevevSpecialItem());
    // Taken: opening it again shows nothing and pays nothing.
    Main::OpenUI("ZevevSpecialGift");
    driver.Wait(1);
    EXPECT_FALSE(Main::IsUIVisible("ZevevSpecialGift"));
    EXPECT_EQ(me.xDiamond.AsInt(), Main::RvIntCfg("jgiftDiamond"));
}

}  // namespace
