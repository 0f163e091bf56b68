#include <gtest/gtest.h>

#include "driver/Driver.h"
#include "game/events/common/center/nvUIEventCenterCommon.h"
#include "game/events/common/nvUIEventCenter.h"
#include "game/events/roadrace/uie_RoadEvent.h"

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
