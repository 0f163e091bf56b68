#include "PlayerTest.h"

namespace {

class Energy : public PlayerTest {
protected:
    int Points() const { return player->Energy->Energy(); }
    std::string Countdown() const { return player->Energy->GetEnergyChargeTime(); }

    /// A fresh period begins at that count.
    void SpendDownTo(int points) {
        player->Energy->AddEnergy(200);
        player->Energy->UseEnergy(Points() - points);
        player->Save();
    }
};

TEST_F(Energy, CatchesUpAfterAnAbsenceAndKeepsTheRestOfThePeriod) {
    struct Case {
        int before, secondsAway, after;
        const char* countdown;
    };
    Launch();
    for (const Case c :
         {Case{40, 298, 40, "00:02"}, {40, 1000, 43, "03:20"}, {99, 9000, 100, nullptr}, {130, 9000, 130, nullptr}}) {
        SpendDownTo(c.before);
        Launch(c.secondsAway);
        EXPECT_EQ(Points(), c.after);
        if (c.countdown) EXPECT_EQ(Countdown(), c.countdown);
        EXPECT_EQ(player->EventEnergy->Energy(), 100);
    }
}

TEST_F(Energy, SpendingMoreDoesNotRestartThePeriod) {
    Launch();
    player->Energy->UseEnergy(1);
    Skip(200);
    player->Energy->UseEnergy(1);
    Skip(101);
    EXPECT_EQ(Points(), 99);
    Skip(300);
    Skip(300);
    EXPECT_EQ(Points(), 100);
    EXPECT_EQ(player->xEnergy_charge.AsInt(), 2);
}

TEST_F(Energy, ABoosterThatEndsWhileTheGameIsClosedCountsUntilItsEnd) {
    Launch();
    SpendDownTo(40);
    player->xBooster.SetLong(nvDateTime::GetUnixTimeStamp(1000));
    player->Energy->OnBoosterEnergy.Raise();
    player->Save();
    Launch(1000 + 600);
    EXPECT_EQ(Points(), 40 + 10 + 2);
    EXPECT_EQ(player->Energy->GetEnergyLimit(), 100);
}

TEST_F(Energy, WithNoPeriodItRefillsAtOnce) {
    settings.Set("EnergyTime", 0);
    Launch();
    player->Energy->UseEnergy(60);
    EXPECT_EQ(player->Energy->GetEnergyFillAmount(), 1);
    Run(0.1);
    EXPECT_EQ(Points(), 100);
}

}  // namespace
