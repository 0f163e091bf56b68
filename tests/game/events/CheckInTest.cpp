// The weekly check-in pays one day a calendar date, whatever the clock does between two runs of the game.
#include <gtest/gtest.h>

#include "driver/Driver.h"
#include "game/passes/uiCheckIn2.h"
#include "game/passes/uiCheckInEvent.h"
#include "game/player/Player/Player.h"

namespace {

TEST(CheckIn2Days, EachDateIsClaimedOnceAndAClockPutBackClaimsNothing) {
    Driver driver;
    driver.Run("skip-intro\nwait 1");
    struct Visit {
        const char* Today;
        bool Claimable;
    };
    // A run of dates as the clock moves between runs, each claimed when it may be.
    const Visit visits[] = {
        {"2027-01-04", true},  {"2027-01-04", false}, {"2027-01-05", true}, {"2027-01-03", false},
        {"2027-01-05", false}, {"2027-01-04", false}, {"2027-01-06", true}, {"2027-02-01", true},
        {"2027-01-07", false}, {"2027-02-02", true},
    };
    int claimed = 0;
    for (const Visit& visit : visits) {
        CheckIn2Days::SeeDate(visit.Today);
        EXPECT_EQ(CheckIn2Days::CanClaim(visit.Today), visit.Claimable) << visit.Today;
        if (CheckIn2Days::CanClaim(visit.Today)) {
            CheckIn2Days::MarkClaimed(visit.Today);
            ++claimed;
        }
        EXPECT_FALSE(CheckIn2Days::CanClaim(visit.Today)) << visit.Today;
    }
    EXPECT_EQ(CheckIn2Days::Claimed(), claimed);
}

TEST(CheckIn2Days, ASaveFromBeforeTheLatestDateWasKeptStillRefusesTodayTwice) {
    Driver driver;
    driver.Run("skip-intro\nwait 1");
    Player::DB2->SetString("ChkIn2_Date", "2027-01-04");
    Player::DB2->SetString("ChkIn2_Reward", "2027-01-04");
    Player::DB2->SetInt("ChkIn2_Day", 3);
    EXPECT_FALSE(CheckIn2Days::CanClaim("2027-01-04"));
    EXPECT_FALSE(CheckIn2Days::CanClaim("2027-01-02"));
    CheckIn2Days::SeeDate("2027-01-05");
    EXPECT_TRUE(CheckIn2Days::CanClaim("2027-01-05"));
}

}  // namespace

namespace {

// The merge event's check-in keeps the weekly check-in's promise, and ends with its seventh day.
TEST(CheckInEventDays, EachDateIsClaimedOnceAndTheSeventhEndsIt) {
    Driver driver;
    driver.Run("skip-intro\nwait 1");
    const char* dates[] = {"2027-01-04", "2027-01-04", "2027-01-02", "2027-01-05", "2027-01-06", "2027-01-03",
                           "2027-01-07", "2027-01-08", "2027-01-09", "2027-01-10", "2027-01-11"};
    int claimed = 0;
    for (const char* today : dates) {
        CheckInEventDays::SeeDate(today);
        if (CheckInEventDays::CanClaim(today)) CheckInEventDays::MarkClaimed(today, ++claimed == 7);
        EXPECT_FALSE(CheckInEventDays::CanClaim(today)) << today;
    }
    EXPECT_EQ(claimed, 7);
    EXPECT_EQ(CheckInEventDays::Claimed(), 7);
    EXPECT_TRUE(CheckInEventDays::IsDone());
}

}  // namespace
