#include <gtest/gtest.h>

#include "driver/Driver.h"
#include "framework/foundation/containers/nvEncryptDictionary.h"
#include "framework/foundation/time/nvDateTime.h"
#include "game/passes/btnSeasonPass.h"
#include "game/passes/ui_SeasonPass.h"
#include "game/player/Player/Player.h"
#include "game/shell/Main/Main.h"
#include "game/town/uiLobby/uiLobby.h"

namespace {

std::shared_ptr<nvEncryptDictionary> Summer() {
    return Player::DB2->GetNewDictionary("SPass_Summer");
}

/// A player of level 8 in the town on that day.
Driver InTown(const std::string& day) {
    return Driver({.now = day + "T10:00:00"});
}

void ToTown(Driver& driver) {
    driver.Run("skip-intro\nquiet-intros\nlevel 8\ntown\nwait 2\ndismiss-popups");
}

btnSeasonPass& Button(Driver& driver) {
    return *Main::LobbyUI()->GetNode()->GetComponentInChildren<btnSeasonPass>(Inactive::Include);
}

TEST(SeasonPass, OutsideItsWindowANewPassShowsNothingAndStoresNothing) {
    Driver driver = InTown("2027-01-04");
    ToTown(driver);
    EXPECT_TRUE(driver.FindAll("Season").empty());
    EXPECT_FALSE(Summer()->IsExistItem("State"));
    EXPECT_FALSE(Summer()->IsExistItem("Timer"));
}

TEST(SeasonPass, ARunStartsInItsWindowCountsOneDayAVisitAndLastsAMonthPastIt) {
    Driver driver = InTown("2027-07-01");
    ToTown(driver);
    ASSERT_FALSE(driver.FindAll("Season").empty());
    EXPECT_EQ(Summer()->GetInt("State"), btnSeasonPass::Running);
    // The last second of the window's last day, and 31 days more.
    EXPECT_EQ(Summer()->GetLong("Timer"), nvDateTime::GetExpiredTimestamp("2027-06-01~2027-08-31") + 2678400);
    EXPECT_EQ(Summer()->GetLong("ETimer"), Summer()->GetLong("Timer") + 86400);
    EXPECT_EQ(Summer()->GetInt("_Cnt"), 1);
    driver.Run("town\nwait 1\ntown\nwait 1");
    EXPECT_EQ(Summer()->GetInt("_Cnt"), 1);
    driver.Run("away 86400\ntown\nwait 2\ndismiss-popups");
    EXPECT_EQ(Summer()->GetInt("_Cnt"), 2);

    driver.Run("tap Season\nwait-for SeasonPass_Summer\nwait 1");
    const uiPass& pass = *Main::GetUI<ui_SeasonPass>("SeasonPass_Summer")->GetPass();
    EXPECT_EQ(pass.GetPassCode(), "Summer");
    EXPECT_FALSE(const_cast<uiPass&>(pass).GetPassItem(1)->IsLock);
    EXPECT_TRUE(const_cast<uiPass&>(pass).GetPassItem(2)->IsLock);
}

TEST(SeasonPass, DaysPastTheLastStepDoNotKeepTheBadgeLit) {
    Driver driver = InTown("2027-07-01");
    ToTown(driver);
    for (int no = 1; no <= 30; ++no) {
        Player::inst()->PassReward_Set("Summer", no);
        Player::inst()->PassReward_Set("Summer_ad", no);
    }
    Summer()->Update("_Cnt", 40);
    Summer()->Update("Pass", 1);
    btnSeasonPass& button = Button(driver);
    EXPECT_EQ(button.GetNewRewardCount(), 0);
    button.CheckPassRewards();
    EXPECT_EQ(Summer()->GetInt("State"), btnSeasonPass::Ended);
}

TEST(SeasonPass, AnEndedRunHidesItsButtonAndADayLaterANewRunStartsClean) {
    Driver driver = InTown("2027-07-01");
    ToTown(driver);
    Player::inst()->PassReward_Set("Summer", 1);
    Summer()->Update("Pass", 1);
    // The run ended yesterday: the first visit of a day finds it over.
    Summer()->Update("Timer", nvDateTime::GetUnixTimeStamp() - 10);
    Summer()->Update("ETimer", nvDateTime::GetUnixTimeStamp() + 86400);
    driver.Run("away 7200\ntown\nwait 2\ndismiss-popups");
    EXPECT_TRUE(driver.FindAll("Season").empty());
    EXPECT_EQ(Summer()->GetInt("Pass"), 1);
    // Past the record's end, still inside the window: a new run, with nothing of the old one.
    driver.Run("away 86400\ntown\nwait 2\ndismiss-popups");
    EXPECT_FALSE(driver.FindAll("Season").empty());
    EXPECT_EQ(Summer()->GetInt("State"), btnSeasonPass::Running);
    EXPECT_EQ(Summer()->GetInt("Pass"), 0);
    EXPECT_FALSE(Player::inst()->PassReward_IsSet("Summer", 1));
}

}  // namespace
