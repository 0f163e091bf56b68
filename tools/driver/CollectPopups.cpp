#include "driver/CollectPopups.h"

#include <string>

#include "driver/Driver.h"

bool LeaveCollectEventPopup(Driver& driver) {
    static constexpr const char* kWaysOut[] = {"CollectEventStart/Start", "CollectEvent2Start/Start",
                                               "CollectEventEnd/Collect", "CollectEvent2End/Collect"};
    const std::string top = driver.State()["screen"].AsString();
    for (const std::string way : kWaysOut) {
        if (!way.starts_with(top + "/") || !driver.FindTappable(way)) continue;
        driver.Tap(way);
        driver.Wait(0.8);
        return true;
    }
    return false;
}
