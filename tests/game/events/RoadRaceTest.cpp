#include <gtest/gtest.h>

#include <cmath>

#include "driver/Driver.h"
#include "game/events/common/center/nvUIEventCenterCommon.h"
#include "game/events/common/nvUIEventCenter.h"
#include "game/events/roadrace/uie_RoadEvent.h"
#include "game/events/roadrace/uie_RoadPlayer.h"

namespace {

std::string WindowRoad() {
    const uie_RoadEvent* window = uie_RoadEvent::inst.Get();
    return window && window->Rules() && window->Rules()->Road() ? window->Rules()->Road()->xID : "none";
}

TEST(RoadRace, ARunStartsPlaysAndIsSettledAtItsEnd) {
    Driver driver;
    driver.Run("skip-intro\nlevel 8\nwait 1\ndismiss-popups");
    // In test mode a run starts as soon as its button is checked, with no notice.
    nvUIEventCenter::inst()->SetDeviceTestMode(true);
    driver.Run("tap Town\nwait 2");
    driver.Run("expect-event RoadRace State == Play\nevent-item RoadRace 4\nexpect-event RoadRace Item == 9");
    // A week later the run is over, and what is left of the currency is paid in gold, once.
    driver.Run("away 604800\nwait 2\ndismiss-popups\ntap Play\nwait 2\nexpect-event RoadRace @TSettle == 1");
}

/// The window is made once, but each run plays its own week's road: the progress of a new run is never laid on the
/// road of the run before it.
TEST(RoadRace, EachRunPlaysItsOwnWeeksRoadInTheSameWindow) {
    Driver driver;
    driver.Run("skip-intro\nlevel 8\nwait 1\ndismiss-popups");
    nvUIEventCenter::inst()->SetDeviceTestMode(true);
    driver.Run(
        "tap Town\nwait 2\nback\nwait 1\nexpect-event RoadRace Theme == 1\ntap RoadRaceButton\nwait-for RoadRace/item");
    EXPECT_EQ(WindowRoad(), "road_pier");
    driver.Run("event-item RoadRace 20\ntap RoadRace/Spin\nwait 8\ntap-at 360 1140\nwait 2");
    EXPECT_GT(uie_RoadEvent::inst->Progress(), 0);
    const int made = uie_RoadEvent::inst->BlocksMade();
    driver.Run("back\nwait-gone RoadRace/item 5");
    // The next run starts as the framework starts one: the main's reset.
    nvUIEventMain* main = nvUIEventCenter::inst()->GetEventMain("RoadRace");
    main->UIEvent_Reset(false);
    main->SetState(nvUIEventState::Play);
    driver.Run(
        "expect-event RoadRace Theme == 2\nexpect-event RoadRace Progress == 0\ntap RoadRaceButton\n"
        "wait-for RoadRace/item");
    EXPECT_EQ(WindowRoad(), "road_cliff");
    EXPECT_EQ(uie_RoadEvent::inst->Progress(), 0);
    // The new road reuses the blocks of the old.
    EXPECT_EQ(uie_RoadEvent::inst->BlocksMade(), made);
}

}  // namespace

namespace {

/// A flight takes off on the burst in the walker's crouch, not before; it scrolls the road without making a node, and
/// when it lands the blocks stand where they stood and the shaken walker is back on its spot.
TEST(RoadRace, AFlightTakesOffOnTheBurstAndLandsWithEverythingInPlace) {
    Driver driver;
    driver.Run("skip-intro\nlevel 8\nwait 1\ndismiss-popups");
    nvUIEventCenter::inst()->SetDeviceTestMode(true);
    driver.Run("tap Town\nwait 2\ndismiss-popups\ntap RoadRaceButton\nwait-for RoadRace/item\nwait 1");
    uie_RoadEvent& road = *uie_RoadEvent::inst;
    const int made = road.BlocksMade();
    const Ref<Node> rig = road.Track()->FindDeep("walkerRig");
    ASSERT_TRUE(rig);
    const Vec2 rest = rig->AnchoredPosition();
    driver.Run("road-fly 8");
    driver.Wait(0.3);
    EXPECT_TRUE(road.IsMoving());
    EXPECT_FALSE(road.IsFlying()) << "still crouching";
    EXPECT_EQ(road.Walker()->CurrentAnimationKey(), "jump_up2");
    driver.Wait(1.2);
    EXPECT_EQ(road.Walker()->CurrentAnimationKey(), "jump_fly");
    driver.Run("road-idle 60\ncollect-rewards");
    EXPECT_EQ(road.Progress(), 8);
    EXPECT_EQ(road.BlocksMade(), made);
    EXPECT_EQ(rig->AnchoredPosition(), rest);
    EXPECT_FALSE(road.Walker()->IsFlying());
    // Every block is back on its side of the road.
    for (const Node* block : road.Track()->Find("road")->Children())
        if (block->ActiveSelf()) EXPECT_NEAR(std::abs(block->AnchoredPosition().x), 110, 0.5f) << block->Name();
}

}  // namespace
