#include <gtest/gtest.h>

#include "driver/Driver.h"
#include "game/orders/popups/ui_SupriseGift.h"
#include "game/player/Player/Player.h"
#include "game/shell/Main/Main.h"

namespace {

// The gift's close button closes it at any moment, while the back key only spins it.
TEST(SurpriseGift, ItsCloseButtonClosesItUnspunAndTheBackKeySpinsIt) {
    Driver driver;
    driver.Run("skip-intro\nlevel 12\naway 345600\nuncover-board");  // To Friday, when the weekend's run is on.
    Player::inst()->EventMerge_CheckState();
    driver.Run("wait 2\nuncover-board\nwait 1.5");
    ASSERT_TRUE(Player::inst()->EventMerge_IsAlive());
    ui_SupriseGift::Pending_Set(ui_SupriseGift::PendingKeyOf(Player::inst()->EventMerge_GetEvent()));

    Main::OpenUI("SupriseGift");
    driver.Run("wait 0.5\ntap SupriseGift/close\nwait 0.5");
    EXPECT_FALSE(Main::IsUIVisible("SupriseGift"));
    EXPECT_FALSE(ui_SupriseGift::Pending_Get().empty()) << "a gift closed unopened waits for the next time";

    Main::OpenUI("SupriseGift");
    driver.Run("wait 0.5\nback\nwait 0.1");
    EXPECT_TRUE(Main::IsUIVisible("SupriseGift"));
    EXPECT_TRUE(driver.FindAll("SupriseGift/spin").empty()) << "the back key spins";
}

}  // namespace
