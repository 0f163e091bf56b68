#include <gtest/gtest.h>

#include "driver/Driver.h"
#include "engine/io/Settings.h"
#include "game/player/Player/Player.h"
#include "game/shell/Main/Main.h"
#include "game/shops/packages/uiPackageEtc.h"
#include "game/tables/GameDataManager.h"
#include "game/tables/shops/ProductTables.h"

namespace {

class Packages : public testing::Test {
protected:
    Packages() { driver.Run("skip-intro\nlevel 12"); }

    // A Saturday, when the week-end packs are on.
    Driver driver{{.now = "2027-01-09T10:00:00"}};
};

TEST_F(Packages, ASoldOutPackageNeverStaysAndSaysSoOnce) {
    Player& player = *Player::inst();
    player.CShop_buy(GameDataManager::inst()->ShopItemManager->GetShop("pack_musthave"));
    int soldOut = 0;
    const auto popup = Main::GetUI<uiPackage>("PackageEtc");
    EXPECT_TRUE(popup->Open("pack_musthave", 0, [&](const std::string& result) { soldOut += result == "SoldOut"; }));
    driver.Run("wait 1");
    EXPECT_FALSE(Main::IsUIVisible("PackageEtc"));
    EXPECT_EQ(soldOut, 1);

    EXPECT_TRUE(Main::OpenPackageEtc("weekly_pack_pop01"));
    EXPECT_FALSE(Main::OpenPackageEtc("weekly_pack_pop01")) << "it already shows";
    EXPECT_FALSE(driver.FindAll("PackageEtc/weekly_pack_pop01").empty());
    EXPECT_TRUE(driver.FindAll("PackageEtc/pack_musthave").empty()) << "only the group of its id shows";
    driver.Run("expect-text PackageEtc/weekly_pack_pop01/bonus x4");
}

TEST_F(Packages, AWeekendPackMovesTheWeekendOnWhenPaid) {
    Settings::Set("standins.store.outcome", "pay");
    Player& player = *Player::inst();
    player.WeekendPack_SetState(1);
    Main::OpenPackageEtc("weekly_pack_pop01");
    driver.Run("wait 1\ntap PackageEtc/weekly_pack_pop01/buy\nwait 4");
    EXPECT_EQ(player.xWeekendPack->GetInt("State"), 2);
    EXPECT_FALSE(Main::IsUIVisible("PackageEtc")) << "sold out, it closes";
    EXPECT_FALSE(Main::IsUIVisible("LockScreen"));
}

}  // namespace
