#include "TownTest.h"
#include "engine/io/Settings.h"
#include "framework/foundation/containers/nvEncryptDictionary.h"
#include "framework/foundation/stores/nvEncryptDB.h"
#include "framework/foundation/time/nvDateTime.h"
#include "framework/services/G.h"
#include "game/passes/adFlyingDiamond.h"
#include "game/shops/ShopPurchases.h"

namespace {

/// A town whose next decoration is paid for, with the box allowed from the start and its advert loaded.
class FlyingDiamond : public TownTest {
protected:
    FlyingDiamond() {
        Settings::Set("standins.adverts.outcome", "finish");
        driver.Run("config FlyBox_LimitLv 0\nconfig FlyBox_Dir 0");
    }

    void Visit() {
        TownTest::Visit("set M_Gold 100000");
        ShopPurchases::AdvertReady("Basic");
        driver.Run("wait 1");
    }
    static nvEncryptDictionary& Record() { return *Player::DB2->GetNewDictionary("FlyD"); }
    bool Flying() const { return Shows("Lobby/FlyingDiamond"); }
    static adFlyingDiamond& Box() {
        return *Town().GetNode()->GetComponentInChildren<adFlyingDiamond>(Inactive::Include);
    }
    static float X() { return Box().GetNode()->LocalPosition().x; }
};

TEST_F(FlyingDiamond, ADecorationBoughtSendsItOff) {
    Visit();
    Buy();
    EXPECT_TRUE(Flying());
}

TEST_F(FlyingDiamond, FliesOnlyFromItsLevelWithinTheDaysRewardsAndWhenDue) {
    struct Case {
        const char* name;
        std::string setUp;
        bool flies;
    };
    const std::string today = nvDateTime::Today();
    const std::string due = std::to_string(nvDateTime::GetUnixTimeStamp(120));
    const Case cases[] = {
        {"below its level", "config FlyBox_LimitLv 99", false},
        {"the day's five rewards taken", "set-in FlyD Date " + today + "\nset-in FlyD Cnt 5", false},
        {"four of them taken", "set-in FlyD Date " + today + "\nset-in FlyD Cnt 4", true},
        {"five taken on another day", "set-in FlyD Date 2020-01-01\nset-in FlyD Cnt 5", true},
        {"the next flight not yet due", "set-in FlyD Timer " + due, false},
    };
    Visit();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Box().Hide();
        Record().RemoveAll();
        driver.Run("config FlyBox_LimitLv 0");
        driver.Run(c.setUp);
        Box().Check();
        driver.Run("wait 0.1");
        EXPECT_EQ(Flying(), c.flies);
    }
}

TEST_F(FlyingDiamond, CrossesTheTownInFifteenSecondsFromEitherSide) {
    Visit();
    Box().Check();
    ASSERT_TRUE(Flying());
    EXPECT_NEAR(X(), -G::RCX, 1) << "from the left edge";
    driver.Run("wait 13");
    ASSERT_TRUE(Flying());
    EXPECT_GT(X(), G::RCX) << "left to right, beyond the right edge by the end";
    driver.Run("wait 2.5");
    EXPECT_FALSE(Flying()) << "it hides when the flight ends";

    driver.Run("config FlyBox_Dir 1");
    Box().Check();
    ASSERT_TRUE(Flying());
    EXPECT_NEAR(X(), G::RCX, 1) << "from the right edge";
    driver.Run("wait 14.9");
    EXPECT_NEAR(X(), 150 - G::RCX, 5) << "to the left, the offset added as from the left";
}

TEST_F(FlyingDiamond, WaitsOverItsPopupAndAWatchedAdvertPaysOnceAndHoldsTheNextFlightBack) {
    Visit();
    Box().Check();
    ASSERT_TRUE(Flying());
    driver.Run("tap Lobby/FlyingDiamond\nwait-for AdDiamond 2");
    const float paused = X();
    driver.Run("wait 3");
    EXPECT_FLOAT_EQ(X(), paused) << "the flight waits while the popup is open";
    driver.Run("tap AdDiamond/close\nwait 1");
    EXPECT_GT(X(), paused) << "closed without watching, it flies on";
    ASSERT_TRUE(Flying());

    // A new flight, so that the box is tapped before it passes under the side menu.
    Box().Hide();
    Box().Check();
    const int diamonds = Me().Diamond();
    driver.Run("tap Lobby/FlyingDiamond\nwait-for AdDiamond 2\ntap AdDiamond/Watch\nwait 6");
    EXPECT_FALSE(Shows("AdDiamond"));
    EXPECT_EQ(Me().Diamond() - diamonds, 15);
    EXPECT_FALSE(Flying());
    EXPECT_EQ(Record().GetInt("Cnt"), 1);
    EXPECT_NEAR(Record().GetLong("Timer"), nvDateTime::GetUnixTimeStamp(300), 10);

    Buy();
    EXPECT_FALSE(Flying()) << "five minutes pass before the next flight";
    driver.Run("config FlyBox_Time 0");
    Box().Check();
    EXPECT_FALSE(Flying()) << "the time is taken when the reward is paid";
    EXPECT_EQ(Me().Diamond() - diamonds, 15);
}

}  // namespace
