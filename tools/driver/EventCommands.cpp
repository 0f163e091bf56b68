#include <compare>

#include "driver/Driver.h"
#include "engine/core/Strings.h"
#include "framework/foundation/containers/nvEncryptDictionary.h"
#include "game/events/common/nvUIEventCenter.h"
#include "game/events/common/nvUIEventMain.h"

namespace {

nvUIEventCenter& Center() {
    const Ref<nvUIEventCenter> center = nvUIEventCenter::inst();
    if (!center) throw DriverError("there is no event centre");
    return *center;
}

}  // namespace

// A key of an event's save: "expect-event CoffeeTalk State == 5". A missing key reads as 0.
DRIVER_COMMAND(ExpectEvent, "expect-event EVENT KEY OP VALUE") {
    const auto data = Center().GetEventData(arguments[0]);
    const std::string text = data->GetString(arguments[1], "0");
    const std::optional<int> number = Strings::ParseInt(text);
    const std::optional<int> wanted = Strings::ParseInt(arguments[3]);
    const std::partial_ordering order = number && wanted ? *number <=> *wanted : text <=> arguments[3];
    if (!Holds(order, arguments[2])) throw DriverError(arguments[1] + " is " + text);
}

// Earns an event's currency as a drop would, straight into its main: "event-item CatShop 20".
DRIVER_COMMAND(EventItem, "event-item EVENT N") {
    nvUIEventMain* main = Center().GetEventMain(arguments[0]);
    if (!main) throw DriverError("the event has no live main");
    main->AddItem(static_cast<int>(NumberArgument(arguments[1])), true);
    driver.Step();
}

// Closes the game's own popups with the back key until the town or the board is on top, as a player who wants to see
// the events does; the events' windows are not among them.
DRIVER_COMMAND(DismissPopups, "dismiss-popups") {
    constexpr int kMostPopups = 12;
    constexpr double kCloseSeconds = 0.8;
    for (int popup = 0; popup < kMostPopups; ++popup) {
        const std::string top = driver.State()["screen"].AsString();
        if (top == "Lobby" || top == "Merge") return;
        driver.Back();
        driver.Wait(kCloseSeconds);
    }
    throw DriverError("the popups did not close");
}
