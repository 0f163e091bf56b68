#include <compare>

#include "driver/Driver.h"
#include "engine/core/Strings.h"
#include "framework/foundation/containers/nvEncryptDictionary.h"
#include "framework/services/screen/nvBackKey.h"
#include "framework/ui/zViewBehaviour.h"
#include "game/board/uiMerge/uiMerge.h"
#include "game/events/common/buttons/nvUIEventButton.h"
#include "game/events/common/nvUIEventCenter.h"
#include "game/events/common/nvUIEventMain.h"
#include "game/events/common/nvUIEventTypes.h"
#include "game/events/roadrace/uie_RoadEvent.h"
#include "game/shell/Main/Main.h"

namespace {

nvUIEventCenter& Center() {
    const Ref<nvUIEventCenter> center = nvUIEventCenter::inst();
    if (!center) throw DriverError("there is no event centre");
    return *center;
}

/// A state by its name, as the save holds it: "Play" is "5". Another text stays as it is.
std::string StateNumber(const std::string& value) {
    for (int state = 0; state <= static_cast<int>(nvUIEventState::Wait); ++state) {
        if (NameOf(static_cast<nvUIEventState>(state)) == value) return std::to_string(state);
    }
    return value;
}

}  // namespace

// A key of an event's save: "expect-event CoffeeTalk Progress == 2". A missing key reads as 0. The state is compared
// by its name: "expect-event CoffeeTalk State == Play".
DRIVER_COMMAND(ExpectEvent, "expect-event EVENT KEY OP VALUE") {
    const auto data = Center().GetEventData(arguments[0]);
    const bool state = arguments[1] == EventKey::State;
    const std::string text = data->GetString(arguments[1], "0");
    const std::optional<int> number = Strings::ParseInt(text);
    const std::optional<int> wanted = Strings::ParseInt(state ? StateNumber(arguments[3]) : arguments[3]);
    const std::partial_ordering order = number && wanted ? *number <=> *wanted : text <=> arguments[3];
    if (!Holds(order, arguments[2])) {
        throw DriverError(arguments[1] + " is " +
                          (state && number ? NameOf(static_cast<nvUIEventState>(*number)) : text));
    }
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

// Closes the events' start notices and windows with the back key until the town or the board is the top of the back
// key's stack again: a notice that leads into its window closes with two.
DRIVER_COMMAND(DismissEvents, "dismiss-events") {
    constexpr int kMostWindows = 12;
    constexpr double kCloseSeconds = 0.8;
    const auto home = [] {
        const Node* top = nvBackKey::GetTop();
        const Ref<zViewBehaviour> lobby = Main::inst() ? Main::GetUI("Lobby") : nullptr;
        return top && ((lobby && top == lobby->GetNode()) || (Main::MergeUI() && top == Main::MergeUI()->GetNode()));
    };
    for (int window = 0; window < kMostWindows; ++window) {
        if (home()) return;
        driver.Back();
        driver.Wait(kCloseSeconds);
    }
    throw DriverError("the events' windows did not close");
}

// Starts one event as a player of its level meets it, with its button checked alone (a check starts one new event, and
// the event would otherwise wait behind the others of the level), and closes its start notice and window: "start-event
// CardAlbum". Fails unless the event then plays.
DRIVER_COMMAND(StartEvent, "start-event EVENT") {
    constexpr int kMostWindows = 6;
    const std::string& event = arguments[0];
    nvUIEventCenter& centre = Center();
    const Ref<Node> buttons = Node::Create("Buttons", centre.GetNode());
    Node::Create(event, buttons)->AddComponent<nvUIEventButton>()->EventName = event;
    centre.CheckButtonList(buttons, true);
    driver.Wait(1);
    for (int window = 0; window < kMostWindows && !centre.IsPlayEvent(event, true); ++window) {
        driver.Back();
        driver.Wait(0.8);
    }
    if (!centre.IsPlayEvent(event, true)) throw DriverError(event + " does not play");
    // Its window, if the notice led into one.
    driver.Run("dismiss-events");
}

// Plays on until the road race's walker stands still, tapping through the ceremonies on its way: "road-idle 30".
DRIVER_COMMAND(RoadIdle, "road-idle [S]") {
    const double patience = arguments.empty() ? 30 : NumberArgument(arguments[0]);
    const auto idle = [] { return !uie_RoadEvent::inst || !uie_RoadEvent::inst->IsBusy(); };
    for (double waited = 0; !idle(); waited += 0.25) {
        if (waited > patience) throw DriverError("the walker is still on its way");
        if (driver.FindTappable("TouchToCollect")) driver.Tap("TouchToCollect");
        driver.WaitUntil(idle, 0.25);
    }
}

// A flight of N blocks times the multiplier, saved as a spin of the wheel's flight segment would be: "road-fly 10".
DRIVER_COMMAND(RoadFly, "road-fly N") {
    if (!uie_RoadEvent::inst) throw DriverError("the road race's window is not open");
    uie_RoadEvent::inst->OnClickTestFly(static_cast<int>(NumberArgument(arguments[0])));
    driver.Step();
}
