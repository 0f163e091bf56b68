#include <gtest/gtest.h>

#include "driver/Driver.h"
#include "engine/core/Codecs.h"
#include "engine/core/DateTime.h"
#include "engine/io/Http.h"
#include "engine/io/Paths.h"
#include "engine/io/Preferences.h"
#include "engine/ui/Label.h"
#include "framework/foundation/stores/nvEncryptDB.h"
#include "framework/foundation/stores/nvEncryptDBMng.h"
#include "framework/foundation/time/nvDateTime.h"
#include "game/board/uiMerge/uiMerge.h"
#include "game/devtools/testCloudStorage.h"
#include "game/devtools/uiDragItem.h"
#include "game/devtools/uiTestMode.h"
#include "game/devtools/uiTestModeSetting/uiTestModeSetting.h"
#include "game/events/common/nvUIEventCenter.h"
#include "game/events/common/nvUIEventRegister.h"
#include "game/player/Player/Player.h"
#include "game/shell/Main/Main.h"

namespace {

/// A player on the board, in the test mode, with the panel made.
class TestMode : public testing::Test {
protected:
    TestMode() { Launch(); }

    void Launch() {
        driver.reset();
        driver.emplace(DriverOptions{.launch = {.dataFolder = folder}});
        Preferences::SetInt("Opening", 1);
        driver->Run("skip-intro\nwait 1\nenter-test-mode");
    }
    uiTestModeSetting& Panel() {
        driver->Run("tap TestMode/button\nwait-for TestModeSetting");
        return *Main::GetUI<uiTestModeSetting>("TestModeSetting");
    }
    static std::string MainOnDisk() { return Preferences::GetString(nvEncryptDB::PreferenceKey("Main")); }

    const std::filesystem::path folder = Paths::Data() / "installation";
    std::optional<Driver> driver;
};

TEST_F(TestMode, TheOffsetShowsItsSignDaysHoursAndMinutesAndNoneWhenOff) {
    struct Case {
        int days, hours, minutes;
        const char* text;
    };
    for (const auto& [days, hours, minutes, text] : {Case{-1, -5, 0, "Offset: -1 days 05:00"},
                                                     {0, 0, -10, "Offset: -0 days 00:10"},
                                                     {2, 3, 40, "Offset: +2 days 03:40"}}) {
        nvDateTime::TestMode_SetOffset(days, hours, minutes);
        EXPECT_TRUE(nvDateTime::TestMode_IsEnabled()) << "a step of the offset switches the test clock on";
        EXPECT_EQ(uiTestModeSetting::OffsetText(nvDateTime::TestMode_GetOffset(), true), text);
    }
    nvDateTime::TestMode_SetEnable(false);
    EXPECT_EQ(uiTestModeSetting::OffsetText(nvDateTime::TestMode_GetOffset(), nvDateTime::TestMode_IsEnabled()),
              "Offset: none");
    EXPECT_EQ(uiTestModeSetting::ClockText(*DateTime::Parse("2027-01-05T08:09:10")), "2027-01-05 (Tue) 08:09:10");
}

TEST_F(TestMode, TheClocksOffsetIsGoneAfterARestartAndNeverReachedTheSave) {
    const int64_t before = nvDateTime::GetUnixTimeStamp();
    driver->Run("tap TestMode/button\nwait-for TestModeSetting\ntap addDay\ntap addDay");
    EXPECT_GE(nvDateTime::GetUnixTimeStamp() - before, 2 * 86400);
    driver->Run("away 5");
    Launch();
    EXPECT_FALSE(nvDateTime::TestMode_IsEnabled());
    EXPECT_LT(nvDateTime::GetUnixTimeStamp() - before, 86400) << "the trusted time was saved without the offset";
}

TEST_F(TestMode, AgesCountInTheLargestWholeUnit) {
    struct Case {
        int64_t seconds;
        const char* text;
    };
    for (const auto& [seconds, text] : {Case{59, "59 seconds ago"},
                                        {61, "1 minutes ago"},
                                        {3601, "1 hours ago"},
                                        {86400, "24 hours ago"},
                                        {86401, "1 days ago"}}) {
        EXPECT_EQ(testCloudStorage::AgeText(seconds), text) << seconds;
    }
    EXPECT_EQ(testCloudStorage::NewRecord(1, "Copy 1", 4, 50, 120), "id=1&name=Q29weSAx&lv=4&diamond=50&gold=120");
}

TEST_F(TestMode, ANewCopyThatIsNotSavedYetShowsNoAge) {
    Panel();
    driver->Run("scroll-to newSlot\ntap newSlot\nwait-for ok\ntap ok\nwait 1");
    const std::vector<Ref<Node>> ages = driver->FindAll("Slot1/slotAge");
    ASSERT_EQ(ages.size(), 1u);
    EXPECT_EQ(ages[0]->GetComponent<Label>()->Text(), "");
}

TEST_F(TestMode, TheFloatingButtonStaysWhollyOnTheScreen) {
    const Rect button{-48, -48, 96, 96};
    struct Case {
        Vec2 asked, kept;
    };
    for (const auto& [asked, kept] :
         {Case{{300, -400}, {300, -400}}, {{-20, 50}, {48, -48}}, {{900, -2000}, {672, -1232}}}) {
        const Vec2 got = uiDragItem::Clamp(asked, button, {720, 1280});
        EXPECT_EQ(got.x, kept.x);
        EXPECT_EQ(got.y, kept.y);
    }
}

TEST_F(TestMode, TheFloatingButtonStepsAsideWhileADeveloperScreenShowsAndComesBackAfter) {
    const auto shown = [&] { return !driver->FindAll("TestMode/button").empty(); };
    ASSERT_TRUE(shown());
    Panel();
    EXPECT_FALSE(shown()) << "over the panel";
    driver->Run("tap TestModeSetting/close\nwait 1");
    EXPECT_TRUE(shown());
    driver->Run("tap TestItem\nwait-for TestItem\nwait 1");
    EXPECT_FALSE(shown()) << "over the piece picker";
    driver->Run("back\nwait 1");
    EXPECT_TRUE(shown());
}

TEST_F(TestMode, ACopyFromTheServerIsTakenOnlyWhenWholeAndThenNothingOverwritesItBeforeTheRestart) {
    uiTestModeSetting& panel = Panel();
    for (const std::string& data : {Codecs::ToBase64("not a store"), std::string()}) {
        panel.OnLoadDataOk("result=OK&utime=1&data=" + data);
        driver->Run("expect-text Alert \"nothing saved\"\ntap Alert/ok");
        ASSERT_TRUE(nvEncryptDB::IsWhole(MainOnDisk())) << "a refused copy was written";
    }
    // A refused copy leaves the game saving as before.
    const std::string before = MainOnDisk();
    Player::inst()->AddGold(1);
    Player::inst()->Save(false);
    EXPECT_NE(MainOnDisk(), before);

    // A whole copy, of a richer player.
    Player::inst()->AddGold(5000);
    Player::inst()->Save(false);
    const std::string copy = MainOnDisk();
    Player::inst()->AddGold(-5000);
    Player::inst()->Save(false);
    ASSERT_NE(MainOnDisk(), copy);
    panel.OnLoadDataOk("result=OK&utime=1&data=" + Codecs::ToBase64(copy));
    Player::inst()->AddGold(1);
    Player::inst()->Save(true);
    EXPECT_EQ(MainOnDisk(), copy) << "the game in memory wrote over the copy";
    driver->Run("expect-text Alert restart");
}

TEST_F(TestMode, AfterAWipeNoSaveBringsTheOldDataBack) {
    uiTestModeSetting& panel = Panel();
    panel.OnClickDataInit(0);
    driver->Run("tap yes\nwait 1\ntap Alert/ok");
    Player::inst()->AddGold(10);
    Player::inst()->Save(true);
    nvEncryptDBMng::GetDB("Later")->SetInt("x", 1);
    nvEncryptDBMng::Save();
    EXPECT_FALSE(Preferences::HasKey(nvEncryptDB::PreferenceKey("Main")));
    EXPECT_FALSE(Preferences::HasKey(nvEncryptDB::PreferenceKey("Later")));
}

TEST_F(TestMode, ACopyIsReportedSavedOnlyWhenTheServerTookIt) {
    Panel();
    Http::SetOffline(true);
    driver->Run("scroll-to newSlot\ntap newSlot\nwait-for Alert\nexpect-text Alert \"did not take\"\ntap Alert/ok");
    Http::SetOffline(false);
    driver->Run("tap newSlot\nwait-for Alert\nexpect-text Alert \"Saved on the server\"\ntap Alert/ok");
}

TEST_F(TestMode, EveryRegisteredEventHasARowThatStartsAndResetsIt) {
    Panel();
    const auto registered = nvUIEventCenter::inst()->GetRegisterList();
    ASSERT_FALSE(registered.empty());
    for (const auto* entry : registered) {
        driver->Run("scroll-to " + entry->EventName + "/start");
    }
    driver->Run("scroll-to TreasureHunt/start\ntap TreasureHunt/start\nwait 2");
    EXPECT_TRUE(nvUIEventCenter::inst()->IsPlayEvent("TreasureHunt", true));
    driver->Run("scroll-to TreasureHunt/reset\ntap TreasureHunt/reset\ntap yes\nwait 1\ntap Alert/ok");
    EXPECT_FALSE(nvUIEventCenter::inst()->IsPlayEvent("TreasureHunt", true));
    EXPECT_EQ(nvUIEventCenter::inst()->GetEvent("TreasureHunt")->xEventData->Count(), 0);
}

TEST_F(TestMode, ClosingThePanelLeavesTheTownAsItIsWhenNoSliderWasMoved) {
    Player& player = *Player::inst();
    player.xShopLv_reward.SetInt(75);  // beyond the slider's end
    const int level = player.GetLevel();
    Panel();
    driver->Run("tap TestModeSetting/close\nwait 1");
    EXPECT_EQ(player.xShopLv_reward.AsInt(), 75);
    EXPECT_EQ(player.GetLevel(), level);
    EXPECT_EQ(driver->State()["screen"].AsString(), "Merge") << "no offer to restart";
}

TEST_F(TestMode, APackageRowOpensThePopupThatSellsIt) {
    Panel();
    // The collector cat's package has a popup of its own and no title in the package shop.
    driver->Run("scroll-to pack_getall/start\ntap pack_getall/start\nwait-for GetAllCat");
    EXPECT_TRUE(Main::GetUI("GetAllCat")->isVisible());
    EXPECT_FALSE(Main::GetUI("PackageShop")->isVisible());
}

TEST_F(TestMode, APackagesPopupOpensForADayAndALadderStartsAgainFromItsFirstTier) {
    uiTestModeSetting& panel = Panel();
    driver->Run("scroll-to packageEtc\ntap packageEtc\nwait-for PackageEtc");
    EXPECT_TRUE(Main::GetUI("PackageEtc")->isVisible());
    driver->Run("back\nwait 1");

    Player& player = *Player::inst();
    for (const char* shop : {"ladder_1", "ladder_2", "ladder_3", "ladder_4", "ladder_12"})
        player.xCShop->Update(shop, 1);
    Player::DB2->GetNewDictionary("Pkg_ladder_12")->Update("BuyBPSP", 3);
    const int64_t now = nvDateTime::GetUnixTimeStamp();
    panel.OnClickBiggerPrize("ladder_12");
    driver->Run("wait 1");
    const auto tiers = Player::DB2->GetNewDictionary("Pkg_ladder_12");
    EXPECT_EQ(tiers->GetInt("State"), 1);
    EXPECT_EQ(tiers->GetInt("BuyBPSP"), 0) << "the ladder's record starts afresh";
    EXPECT_NEAR(static_cast<double>(tiers->GetLong("Timer") - now), 86400, 5);
    for (const char* shop : {"ladder_1", "ladder_2", "ladder_3"})
        EXPECT_FALSE(player.xCShop->IsExistItem(shop)) << shop;
    EXPECT_EQ(player.xCShop->GetInt("ladder_4"), 1) << "only the three tiers";
    EXPECT_EQ(player.xCShop->GetInt("ladder_12"), 1);
    EXPECT_EQ(driver->State()["screen"].AsString(), "Lobby");
}

TEST_F(TestMode, TheOlderMenuAsksBeforeItsButtonsAndKeepsOnlyTheStageListsBody) {
    Main::OpenUI("TestMode", false);
    driver->Run(
        "wait-for TestMode\ntap characters\ntap yes\nwait 1\nexpect-text Alert \"Every character\"\ntap Alert/ok");
    driver->Run("tap rivetkit\ntap yes\nwait 1");
    EXPECT_EQ(uiTestMode::StageListBody("{\"a\":1}:=LV_LIST`json=[2]"), "{\"a\":1}[2]");
}

}  // namespace

namespace {

TEST(TestModeEntry, TapsSpreadOverAVisitNeverOpenIt) {
    Driver driver;
    driver.Run("skip-intro\nwait 1");
    uiMerge& board = *Main::MergeUI();
    for (int tap = 0; tap < 40; ++tap) {
        board.OnClickTestMode();
        driver.Wait(1.5);
    }
    EXPECT_FALSE(Main::IsTestMode());
    for (int tap = 0; tap < 21; ++tap) {
        board.OnClickTestMode();
        driver.Step();
    }
    EXPECT_TRUE(Main::IsTestMode());
}

}  // namespace
