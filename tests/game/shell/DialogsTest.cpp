#include <gtest/gtest.h>

#include "driver/Driver.h"
#include "engine/io/Files.h"
#include "engine/io/Paths.h"
#include "engine/io/Preferences.h"
#include "framework/foundation/cloud/nvCloud.h"
#include "framework/foundation/codecs/nvBase64.h"
#include "framework/services/sound/GameSnd.h"
#include "game/player/Player/Player.h"
#include "game/shell/Main/Main.h"
#include "game/shell/diagnostics/nvAIDebug.h"
#include "game/shell/help/HelpPage.h"

namespace {

using Answers = std::vector<std::string>;

class Dialogs : public testing::Test {
protected:
    Dialogs() { driver.Run("skip-intro"); }

    Main::TextAction Note() {
        return [this](const std::string& answer) { answers.push_back(answer); };
    }

    Driver driver;
    Answers answers;
};

TEST_F(Dialogs, AnAlertAnswersOnlyItsButtonButARestartAlertAnswersEverythingOnce) {
    Main::Alert("closed", Note());
    driver.Run("back\nwait-gone Alert 1");
    Main::Alert("late", Note(), {}, 2);
    driver.Run("tap Alert/ok\nwait 2");
    EXPECT_EQ(answers, Answers{});
    driver.Run("tap Alert/ok");
    EXPECT_EQ(std::exchange(answers, {}), Answers{"OK"});

    Main::AlertRestart("restart", Note());
    Main::Alert("ignored", Note());
    driver.Run("back\ntap Alert/ok\nexpect-text Alert restart");
    EXPECT_EQ(answers, Answers{"OK"});
}

TEST_F(Dialogs, ALockEndsByItselfAndLeavesWhatOpenedMeanwhileOnTheBackKey) {
    Main::LockScreen();
    driver.Run(
        "back\nopen Like\nwait 9\nexpect screen == LockScreen\nwait 2\nexpect screen == Like\nback\nexpect screen == "
        "Merge");
}

TEST_F(Dialogs, PickingALowerCloudSaveIsConfirmedFirst) {
    Main::CloudSelect("", 15, "", 12, "AUTO", Note());
    driver.Run(
        "tap CloudSelect/user\ntap CloudSelect/load\ntap Alert/close\nexpect screen == CloudSelect\ntap "
        "CloudSelect/load\ntap Alert/ok");
    EXPECT_EQ(answers, Answers{"USER"});
}

TEST_F(Dialogs, OptionsActAtOnce) {
    driver.Run(
        "open Option\ntap Option/music\ntap Option/push\ntap Option/language\ntap Language/Korean\nback\nexpect-text "
        "Option/title 설정");
    EXPECT_FALSE(GameSnd::IsMusic());
    EXPECT_EQ(Player::inst()->xOptPush.AsInt(), 0);
    EXPECT_EQ(Preferences::GetString("_Language"), "Korean");
}

TEST_F(Dialogs, ADamagedCloudSaveReplacesNothingAndMayBeOverwritten) {
    const Json damaged = Json::Object({{"lv", 30}, {"utime", 1}, {"data", nvBase64::Encode("not a save")}});
    nvCloud::inst()->Save("UserSave", damaged.ToString());
    driver.Run(
        "wait 1\nopen Option\ntap Option/cloud\ntap CloudSelect/cloud/choose\nexpect-text Alert untouched\ntap "
        "Alert/ok");
    // The refused text leaves the player's own save free to be written.
    EXPECT_FALSE(Player::inst()->IsCloudBusy());
    Player::inst()->xDiamond.SetInt(77);
    EXPECT_TRUE(Player::DB2->Save(false));
    driver.Run("tap Option/cloud\ntap CloudSelect/device/choose\nwait-for Alert\nexpect-text Alert safe");
    EXPECT_EQ(Json::Parse(Preferences::GetString("CloudInfo"))["lv"].AsInt(-1), 0);
}

TEST(HelpPage, ReadsTextsPicturesAndGaps) {
    EXPECT_EQ(ParseHelpPage("-- note\n $TITLE,28 \n\n<img= a,b>\n<color=red>\n<linefeed=40>\nplain\n$BODY"),
              (std::vector<HelpData2>{{eHelp::TXT, "TITLE", 28},
                                      {eHelp::LINEFEED, "", 35},
                                      {eHelp::IMG, "a,b"},
                                      {eHelp::LINEFEED, "", 40},
                                      {eHelp::TXT, "BODY", 20}}));
}

TEST(DebugFile, BuffersEntriesAndSurvivesAFileThatCannotBeWritten) {
    const auto text = [] { return Files::Read(nvAIDebug::LogPath()).value_or(""); };
    nvAIDebug::Dump("list", std::vector{1, 2, 3});
    EXPECT_TRUE(text().find("lazy (no Begin)") != std::string::npos && text().find("list") == std::string::npos);

    // A failed write warns; that warning must not come back as another write.
    std::filesystem::remove_all(Paths::Data());
    Log::Warning("kept");
    std::filesystem::create_directories(nvAIDebug::LogPath().parent_path());
    nvAIDebug::End();
    for (const char* part : {"list = [1, 2, 3] (3)", "U-WARNING | kept", "entries 2  errors 0"}) {
        EXPECT_NE(text().find(part), std::string::npos) << part;
    }
}

}  // namespace
