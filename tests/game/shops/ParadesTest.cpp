#include <gtest/gtest.h>

#include "driver/Driver.h"
#include "engine/io/Settings.h"
#include "framework/foundation/containers/nvEncryptDictionary.h"
#include "framework/foundation/time/nvDateTime.h"
#include "game/player/Player/Player.h"
#include "game/shell/Main/Main.h"
#include "game/shops/parades/ParadeRules.h"
#include "game/shops/parades/uiParade.h"
#include "game/tables/events/CParadeManager.h"

namespace {

Player& Me() {
    return *Player::inst();
}

/// The game on Monday 4 January 2027, on its board.
class Parades : public testing::Test {
protected:
    Parades() { driver.Run("skip-intro\nquiet-intros\nlevel 12"); }

    /// Starts a parade in a dictionary, `steps` of it already claimed.
    static void Begin(nvEncryptDictionary& saved, const std::string& id, int steps = 0) {
        saved.RemoveAll();
        saved.Update("ID", id);
        saved.Update("Step", steps);
        saved.Update("PopUp", 2);
        saved.Update("Timer", nvDateTime::GetUnixTimeStamp(86400));
    }

    /// The steps whose cells show on a screen.
    std::vector<std::string> ShownSteps(const char* screen) {
        std::vector<std::string> names;
        for (const Ref<Node>& cell : driver.FindAll(std::string(screen) + "/content")) {
            for (int i = 0; i < cell->ChildCount(); ++i)
                if (cell->Child(i)->ActiveSelf() && cell->Child(i)->Name().starts_with("step"))
                    names.push_back(cell->Child(i)->Name());
        }
        return names;
    }

    Driver driver;
};

TEST_F(Parades, AWeeklyParadeStartsOnItsWeekdaysAndOnlyOnceADate) {
    struct Case {
        int days;  // from Monday
        int level;
        bool paying;
        const char* parade;
    };
    // Monday and Thursday bring the harbour's, Tuesday and Friday the lanterns'; the market's, on Wednesday, waits for
    // level 15 from a paying player only.
    for (const auto& [days, level, paying, parade] : {Case{0, 12, false, "parade_harbour"},
                                                      {3, 12, false, "parade_harbour"},
                                                      {1, 12, true, "parade_lantern"},
                                                      {2, 12, false, "parade_market"},
                                                      {2, 12, true, ""},
                                                      {2, 15, true, "parade_market"},
                                                      {6, 9, false, ""}}) {
        SCOPED_TRACE(testing::Message() << "day " << days << ", level " << level << (paying ? ", paying" : ""));
        nvDateTime::TestMode_SetOffset(days, 0, 0);
        nvEncryptDictionary& saved = *Me().xParade;
        saved.RemoveAll();
        Player::DB2->SetString("Parade_WeekOfYear", "");
        const CParade* chosen = ParadeRules::SelectWeekly(saved, level, paying);
        EXPECT_EQ(chosen ? chosen->ID : "", parade);
        if (!chosen) continue;
        EXPECT_EQ(saved.GetString("ID"), parade);
        EXPECT_EQ(saved.GetInt("PopUp"), 1);
        EXPECT_EQ(saved.GetLong("Timer"), nvDateTime::GetUnixTimeStamp(24 * 3600));
        // While it runs it is the one; cleared, nothing; over, it does not start again on the same date.
        EXPECT_EQ(ParadeRules::SelectWeekly(saved, level, paying), chosen);
        saved.Update("Clear", 1);
        EXPECT_EQ(ParadeRules::SelectWeekly(saved, level, paying), nullptr);
        saved.Update("Timer", nvDateTime::GetUnixTimeStamp(-1));
        EXPECT_EQ(ParadeRules::SelectWeekly(saved, level, paying), nullptr);
    }
    nvDateTime::TestMode_SetOffset(0, 0, 0);
}

TEST_F(Parades, AFloorOffersItsParadeOnceInTheOrderOfTheFloors) {
    nvEncryptDictionary& saved = *Me().xShopParade;
    saved.RemoveAll();
    saved.Update("floorP", 2);
    saved.Update("Step", 4);
    // On floor 5, floors 3 and 4 are finished: the third names a parade.
    ASSERT_TRUE(ParadeRules::OfferFloor(saved, 5));
    EXPECT_EQ(saved.GetString("ID"), "parade_shop1");
    EXPECT_EQ(saved.GetInt("floorP"), 3);
    EXPECT_EQ(saved.GetInt("Step"), 0);
    EXPECT_EQ(saved.GetInt("PopUp"), 1);
    EXPECT_FALSE(ParadeRules::OfferFloor(saved, 5)) << "floor 4 names none";
    ASSERT_TRUE(ParadeRules::OfferFloor(saved, 7));
    EXPECT_EQ(saved.GetString("ID"), "parade_shop2");
    EXPECT_EQ(saved.GetInt("floorP"), 6);
}

TEST_F(Parades, ANewParadeShowsItsListFromTheTopAndALaterStepComesUp) {
    Begin(*Me().xParade, "parade_harbour");
    Main::OpenUI("Parade");
    driver.Run("wait 1");
    const Ref<uiParade> parade = Main::GetUI<uiParade>("Parade");
    // The line about the parade above the first step shows whole, however many lines it takes.
    EXPECT_EQ(parade->GetParadePosition(), 0);
    Me().xParade->Update("Step", 3);
    EXPECT_GT(parade->GetParadePosition(), 0);
}

TEST_F(Parades, StepsAreClaimedInOrderAndALockedOneOnlyShakes) {
    Begin(*Me().xParade, "parade_harbour");
    Main::OpenUI("Parade");
    driver.Run("wait 1");
    const int gold = Me().xGold.AsInt();
    driver.Run("tap Parade/step4/Free\nwait 1");
    EXPECT_EQ(Me().xGold.AsInt(), gold);
    EXPECT_EQ(Me().xParade->GetInt("Step"), 0);
    driver.Run("tap Parade/step1/Free\nwait 1\ntap Parade/step1/claim\nwait 1");
    EXPECT_EQ(Me().xGold.AsInt(), gold + 100) << "a claimed step pays once";
    EXPECT_EQ(Me().xParade->GetInt("Step"), 1);
}

TEST_F(Parades, ALaterParadeWithFewerStepsLeavesNoneOfTheEarliersSteps) {
    Begin(*Me().xShopParade, "parade_shop1");
    Me().xShopParade->Update("floorP", 3);
    Main::OpenUI("ParadeShop");
    driver.Run("wait 1");
    // The floor is named as the managers and the floor screen name it.
    driver.Run("expect-text ParadeShop \"Flower shop / 3F\"");
    EXPECT_EQ(ShownSteps("ParadeShop").size(), 8);
    driver.Run("back\nwait 1");
    Begin(*Me().xShopParade, "parade_shop2", 4);
    Me().xShopParade->Update("floorP", 6);
    Main::OpenUI("ParadeShop");
    driver.Run("wait 1");
    EXPECT_EQ(ShownSteps("ParadeShop"), (std::vector<std::string>{"step1", "step2", "step3", "step4", "step5"}));
    // Its last step, bought, ends it.
    Settings::Set("standins.store.outcome", "pay");
    driver.Run("tap ParadeShop/step5/Buy\nwait 3");
    EXPECT_EQ(Me().xShopParade->GetInt("Clear"), 1);
    EXPECT_EQ(Me().InAppBuy_Cnt("parade_shop2_p2"), 0);
}

TEST_F(Parades, AStepOfAParadeThatIsOverIsNotSold) {
    Settings::Set("standins.store.outcome", "pay");
    Begin(*Me().xParade, "parade_harbour", 2);
    Main::OpenUI("Parade");
    driver.Run("wait 1");
    Me().xParade->Update("Timer", nvDateTime::GetUnixTimeStamp(-1));
    const int diamonds = Me().Diamond();
    driver.Run("tap Parade/step3/Buy\nwait 3");
    EXPECT_FALSE(Main::IsUIVisible("Parade"));
    EXPECT_FALSE(Main::IsUIVisible("Loading"));
    EXPECT_EQ(Me().Diamond(), diamonds);
    EXPECT_EQ(Me().InAppBuy_Cnt("parade_harbour_p1"), 0);
    EXPECT_EQ(Me().xParade->GetInt("Step"), 2);
}

}  // namespace
