#include <gtest/gtest.h>

#include "driver/Driver.h"
#include "game/orders/daily/DailyMission.h"
#include "game/player/Player/Player.h"
#include "game/shell/Main/Main.h"

namespace {

class DailyChallenge : public testing::Test {
protected:
    DailyChallenge() {
        // The first list of a player of level 1 is "starter": 30 energy, a booster and a purse of gold.
        driver.Run("skip-intro\nlevel 1\ntown");
        Main::SetClearTutorialMask(TutorialMask::DailyChallenge);
        Main::SetClearTutorialMask(TutorialMask::QuestDaily);
        driver.Run("wait 1\ntap Play\nwait 2");
    }
    static int State(int mission) { return DailyMission(mission).GetState(); }
    static void Report(const std::string& key, int amount) { Player::inst()->DailyQuest(key, amount); }
    static int BoxedChests() {
        int count = 0;
        for (const auto& entry : *Player::inst()->xQInven) count += entry->xID.AsString() == "chest_02";
        return count;
    }

    Driver driver;
};

TEST_F(DailyChallenge, MissionsCountTheirOwnReportsAndStopAtTheirTarget) {
    ASSERT_EQ(DailyMission::Saved().GetString("Quest", ""), "starter");
    Report("uenergy", 20);
    Report("udiamond", 50);
    EXPECT_EQ(DailyMission(0).Progress(), 20);
    EXPECT_EQ(State(0), DailyMission::Running);
    Report("uenergy", 15);
    EXPECT_EQ(State(0), DailyMission::Reached);
    Report("uenergy", 15);
    EXPECT_EQ(DailyMission(0).Progress(), 35);
    EXPECT_EQ(State(1), DailyMission::Running);
}

TEST_F(DailyChallenge, EachMissionPaysOnceAndTheLastBringsOneChestToTheOrderBox) {
    Report("uenergy", 30);
    Report("ubooster", 1);
    Report("gold_05", 1);
    const int gold = Player::inst()->Gold(), diamonds = Player::inst()->Diamond();
    const int chests = BoxedChests();

    driver.Run("tap DailyQuestTile\nwait-for DailyChallenge\nwait 1");
    for (int i = 0; i < 3; ++i) driver.Run("tap DailyChallenge/collect\nwait 0.5");
    EXPECT_EQ(DailyMission::Count(3, DailyMission::Collected), 3);
    EXPECT_EQ(Player::inst()->Gold(), gold + 40);
    EXPECT_EQ(Player::inst()->Diamond(), diamonds + 2);
    EXPECT_EQ(BoxedChests(), chests);

    driver.Run("wait 2\nback\nwait 3");
    EXPECT_EQ(BoxedChests(), chests + 1);
    EXPECT_EQ(DailyMission::Saved().GetInt("Reward"), 1);

    // Reopening and closing again pays nothing more.
    driver.Run("open DailyChallenge\nwait 1\nback\nwait 3");
    EXPECT_EQ(BoxedChests(), chests + 1);
}

}  // namespace
