#include <gtest/gtest.h>

#include "driver/Driver.h"
#include "game/events/common/nvUIEventCenter.h"

namespace {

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

}  // namespace
