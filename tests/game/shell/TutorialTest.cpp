#include <gtest/gtest.h>

#include "driver/Driver.h"
#include "engine/animation/Rig.h"
#include "engine/scene/Screens.h"
#include "engine/ui/Label.h"
#include "game/shell/tutorial/AutoDelayShowHand.h"

namespace {

TEST(CalendarLeaf, ShowsTodaysMonthInThePlayersLanguageAndTodaysDay) {
    Driver driver({.launch = {.firstScene = ""}, .now = "2027-03-17T10:00:00"});
    const Ref<Node> leaf = Screens::InstantiateText("<CalendarLeaf/>");
    EXPECT_EQ(leaf->FindDeep("month")->GetComponent<Label>()->TextKey(), "CALENDAR_MONTH_3");
    EXPECT_EQ(leaf->FindDeep("day")->GetComponent<Label>()->Text(), "17");
}

TEST(PointingHand, GrowsFromItsStartScaleToItsOwnAndLeavesTheFigureWhole) {
    Driver driver({.launch = {.firstScene = ""}});
    const Ref<Node> hint = Screens::InstantiateText(R"(
        <Node size="10" scale="0.8">
          <AutoDelayShowHand HandRig="@hand" IsDelayShow="false" DelayTime="1" StartScale="0.2" ShowTime="1"/>
          <Rig id="hand" rig="hand" animation="hand_point"/>
        </Node>)");
    const Ref<Rig> hand = hint->FindDeep("hand")->GetComponent<Rig>();
    hint->GetComponent<AutoDelayShowHand>()->ShowHandRepeat();

    driver.Wait(0.5);
    EXPECT_FALSE(hand->Enabled());
    EXPECT_FLOAT_EQ(hint->Scale().x, 0.2f);
    driver.Wait(1);
    EXPECT_TRUE(hand->Enabled());
    EXPECT_NEAR(hint->Scale().x, 0.8f, 1e-3);
    EXPECT_FLOAT_EQ(hand->GetNode()->Scale().x, 1);

    hint->GetComponent<AutoDelayShowHand>()->StopHandRepeat();
    EXPECT_FALSE(hand->Enabled());
}

}  // namespace
