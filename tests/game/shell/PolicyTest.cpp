#include <gtest/gtest.h>

#include "driver/Driver.h"
#include "engine/scene/Stage.h"
#include "framework/foundation/stores/nvEncryptDBMng.h"
#include "framework/foundation/time/nvDateTime.h"
#include "framework/online/server/nvRivetMng.h"
#include "framework/ui/zViewBehaviour.h"
#include "game/player/Player/Player.h"
#include "game/shell/Main/Main.h"

namespace {

class Policy : public testing::Test {
protected:
    void Start(const std::string& key = "unused", std::string_view json = "0") {
        nvRivetMng::inst()->Override(key, Json::Parse(json));
        driver.Run("skip-intro");
    }

    Driver driver;
};

TEST_F(Policy, MaintenanceCountsDownByTheTrustedClockAndCannotBeDismissed) {
    Start("Android_Service",
          fmt::format(R"({{"0.1~": {{"update": "3", "edate": {}}}}})", nvDateTime::GetUnixTimestampUtc(5400)));
    driver.Run(
        "expect-text ServiceAlert/timer 01:29:\nback\nexpect screen == ServiceAlert\ntap ServiceAlert/ok\nwait 1");
    EXPECT_TRUE(Stage::Current().HasQuit());
}

TEST_F(Policy, TheLastMatchingEntryDecidesAndOneWithNoUpdateEndsTheWalk) {
    Start("Android_Service", R"({"0.1~": {"update": "0", "cloud": 1}, "0.2~": {"update": "0", "iap": 1},
                                 "99.0~": {"update": "2"}, "0.3~": {"iap": 0}, "0.4~": {"update": "2"}})");
    EXPECT_TRUE(Main::IsServiceCloud());
    EXPECT_FALSE(Main::IsUIVisible("ServiceAlert"));
    EXPECT_FALSE(Main::CheckIAP());
    driver.Run("tap ServiceAlert/ok\nwait-gone ServiceAlert 1");
}

TEST_F(Policy, InterstitialsWaitForTheLevelAndForTheQuietWindow) {
    Start("adInter", R"({"DF": {"isAD": true, "lv": 3, "cooltime": 30, "amount": 500}})");
    EXPECT_FALSE(Main::AdInter_CanShow());
    driver.Run("level 3\nwait 5");
    ASSERT_TRUE(Main::ShowInterstitial(true));
    driver.Run("tap Skip\nwait 1");
    EXPECT_NEAR(nvDateTime::GetRemainTime(Main::AdInter_GetExpire()), 30 * 60, 3);

    Main::AdInter_ExtendMinutes(10);
    driver.Away(39 * 60);
    EXPECT_FALSE(Main::AdInter_CanShow());
    driver.Away(2 * 60);
    EXPECT_TRUE(Main::AdInter_CanShow());
    driver.Run("set InApp_sum 500");
    EXPECT_FALSE(Main::AdInter_CanShow());
}

TEST_F(Policy, TheFirstWayToTownAfterTheStartCanAlreadyShowAnAdvert) {
    Start("adInter", R"({"DF": {"isAD": true}})");
    driver.Run("wait 3");
    EXPECT_TRUE(Main::ShowInterstitial(true));
}

TEST_F(Policy, AnInterstitialWaitsUntilNoStoryPlays) {
    Start("adInter", R"({"DF": {"isAD": true}})");
    driver.Run("wait 3\nopen Story");
    ASSERT_TRUE(Main::ShowInterstitial(true));
    driver.Run("wait 8\nwait-gone AdvertCard 0.1");
    Main::GetUI("Story")->hide();
    driver.Run("wait-for AdvertCard 8\ntap AdvertCard/Skip\nwait-gone AdvertCard 1");
}

TEST_F(Policy, AnInterstitialTakesTheVisitsTurnUntilAReturnAfterHalfAnHourAway) {
    Start("adInter", R"({"DF": {"isAD": true}})");
    driver.Run("wait 3");
    ASSERT_TRUE(Main::ShowInterstitial(true));
    driver.Run("tap Skip\nwait 1");
    EXPECT_FALSE(Main::MayInterrupt());
    driver.Away(29 * 60);
    EXPECT_FALSE(Main::MayInterrupt());
    driver.Run("config visitInterruptions 0");
    EXPECT_TRUE(Main::MayInterrupt());
    driver.Run("config visitInterruptions 1");
    driver.Away(30 * 60);
    EXPECT_TRUE(Main::MayInterrupt());
}

TEST(FirstQuietWindow, GrowsAnHourADaySinceTheSaveBeganAndNothingForADateThatDoesNotRead) {
    for (const auto& [began, minutes] : {std::pair("2026-12-25", 600), std::pair("someday", 0)}) {
        Driver driver;
        nvRivetMng::inst()->Override("adInter", Json::Parse(R"({"DF": {"isAD": true, "lv": 2, "reg_rday": true}})"));
        driver.Run(fmt::format("skip-intro\nset CDate {}\nlevel 2\nwait 1", began));
        EXPECT_NEAR(std::max<int64_t>(nvDateTime::GetRemainTime(Main::AdInter_GetExpire()), 0), minutes * 60, 3)
            << began;
    }
}

TEST_F(Policy, APaidProductWithNoRowIsKeptForALaterStart) {
    Start();
    Main::OnIAPMainPurchase("OK", "pack_of_the_future", false);
    EXPECT_EQ(nvEncryptDBMng::GetString("_IAP_:Unrecorded"), "pack_of_the_future,");
}

}  // namespace
