#include <algorithm>
#include <compare>
#include <vector>

#include "driver/CollectPopups.h"
#include "driver/Driver.h"
#include "engine/core/Strings.h"
#include "framework/foundation/containers/nvEncryptDictionary.h"
#include "framework/services/screen/nvBackKey.h"
#include "framework/ui/zViewBehaviour.h"
#include "game/board/uiMerge/uiMerge.h"
#include "game/devtools/DevTools.h"
#include "game/events/common/buttons/nvUIEventButton.h"
#include "game/events/common/nvUIEventCenter.h"
#include "game/events/common/nvUIEventMain.h"
#include "game/events/common/nvUIEventTypes.h"
#include "game/events/common/windows/nvUIEventFinish.h"
#include "game/events/common/windows/nvUIEventPlay.h"
#include "game/events/common/windows/nvUIEventStart.h"
#include "game/events/common/windows/nvUIEventTutorial.h"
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

/// Collects a reward ceremony that waits for a tap, such as the card packs that the album gives as its window opens,
/// and those that follow it, with their openings. False when none waits.
bool CollectCeremony(Driver& driver) {
    if (!driver.FindTappable("TouchToCollect")) return false;
    driver.Run("collect-rewards");
    return true;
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
// the events does, collecting a ceremony that waits; the events' windows are not among them.
DRIVER_COMMAND(DismissPopups, "dismiss-popups") {
    constexpr int kMostPopups = 12;
    constexpr double kCloseSeconds = 0.8;
    for (int popup = 0; popup < kMostPopups; ++popup) {
        if (CollectCeremony(driver)) continue;
        const std::string top = driver.State()["screen"].AsString();
        if (top == "Lobby" || top == "Merge") return;
        if (LeaveCollectEventPopup(driver)) continue;
        driver.Back();
        driver.Wait(kCloseSeconds);
    }
    throw DriverError("the popups did not close");
}

// Closes the events' start notices and windows with the back key until the town or the board is the top of the back
// key's stack again: a notice that leads into its window closes with two. A ceremony that a window leaves (the album's
// start packs) is collected on the way.
DRIVER_COMMAND(DismissEvents, "dismiss-events") {
    constexpr int kMostWindows = 12;
    constexpr double kCloseSeconds = 0.8;
    const auto home = [] {
        const Node* top = nvBackKey::GetTop();
        const Ref<zViewBehaviour> lobby = Main::inst() ? Main::GetUI("Lobby") : nullptr;
        return top && ((lobby && top == lobby->GetNode()) || (Main::MergeUI() && top == Main::MergeUI()->GetNode()));
    };
    // A window that gives something as it closes shows its ceremony a moment later.
    constexpr double kCeremonySeconds = 2;
    const auto ceremony = [&] { return static_cast<bool>(driver.FindTappable("TouchToCollect")); };
    bool closed = false;
    for (int window = 0; window < kMostWindows; ++window) {
        if (CollectCeremony(driver)) continue;
        if (home() && !(closed && driver.WaitUntil(ceremony, kCeremonySeconds))) return;
        if (home()) continue;
        if (LeaveCollectEventPopup(driver)) continue;
        driver.Back();
        driver.Wait(kCloseSeconds);
        closed = true;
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
    DevTools::CheckEventAlone(event, false);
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

// A spin that stops on the wheel's largest segment, saved as a spin's, with nothing spent: "road-max".
DRIVER_COMMAND(RoadMax, "road-max") {
    if (!uie_RoadEvent::inst) throw DriverError("the road race's window is not open");
    uie_RoadEvent::inst->OnClickTestMaxRoulette();
    driver.Step();
}

// A flight of N blocks times the multiplier, saved as a spin of the wheel's flight segment would be: "road-fly 10".
DRIVER_COMMAND(RoadFly, "road-fly N") {
    if (!uie_RoadEvent::inst) throw DriverError("the road race's window is not open");
    uie_RoadEvent::inst->OnClickTestFlyMove(static_cast<int>(NumberArgument(arguments[0])));
    driver.Step();
}

// The walker stands ten blocks below the road's end, saved: "road-end".
DRIVER_COMMAND(RoadEnd, "road-end") {
    if (!uie_RoadEvent::inst) throw DriverError("the road race's window is not open");
    uie_RoadEvent::inst->OnClickTestJumpToEnd();
    driver.Step();
}

// Plays on until the walker sets off after the wheel's stop: "road-moving 10".
DRIVER_COMMAND(RoadMoving, "road-moving [S]") {
    const double patience = arguments.empty() ? 10 : NumberArgument(arguments[0]);
    if (!driver.WaitUntil([] { return uie_RoadEvent::inst && uie_RoadEvent::inst->IsMoving(); }, patience))
        throw DriverError("the walker did not set off");
}

namespace {

/// The windows of the events that stand open, the last made first.
std::vector<Ref<zViewBehaviour>> EventWindows() {
    const Ref<nvUIEventCenter> center = nvUIEventCenter::inst();
    if (!center) return {};
    Node* root = center->GetNode();
    while (root->Parent()) root = root->Parent();
    std::vector<Ref<zViewBehaviour>> windows;
    for (const Ref<zViewBehaviour>& view : root->GetComponentsInChildren<zViewBehaviour>()) {
        if (view->GetNode()->ActiveInHierarchy() &&
            (dynamic_cast<nvUIEventPlay*>(view.Get()) || dynamic_cast<nvUIEventStart*>(view.Get()) ||
             dynamic_cast<nvUIEventTutorial*>(view.Get()) || dynamic_cast<nvUIEventFinish*>(view.Get())))
            windows.push_back(view);
    }
    std::ranges::reverse(windows);
    return windows;
}

}  // namespace

// Goes between the town and the board until an event's start notice or end window shows, as a player would who waits
// for it: the other events' notices are started and their windows closed on the way, their end windows passed, the
// rewards collected and the game's own popups dismissed, in whatever order they come.
// "wait-for-notice TreasureHuntStart 120"
DRIVER_COMMAND(WaitForNotice, "wait-for-notice SCREEN [S]") {
    const std::string& wanted = arguments[0];
    const double patience = arguments.size() > 1 ? NumberArgument(arguments[1]) : 120;
    constexpr double kStep = 1;
    int idle = 0, stuck = 0;
    std::string lastTop;
    for (const double start = driver.PlayedSeconds(); driver.PlayedSeconds() - start < patience;) {
        // Shown and within reach: nothing else stands over it.
        if (driver.FindTappable(wanted + "/Start") || driver.FindTappable(wanted + "/Ok") ||
            driver.FindTappable(wanted + "/Go"))
            return;
        if (driver.FindTappable("UI_Panel_RecieveReward")) {
            driver.Run("collect-rewards");
            continue;
        }
        std::vector<Ref<zViewBehaviour>> windows = EventWindows();
        const bool overWindow = !windows.empty();
        std::erase_if(windows, [&](const Ref<zViewBehaviour>& view) { return view->GetNode()->Name() == wanted; });
        const std::string top = driver.State()["screen"].AsString();
        if (!windows.empty()) {
            // Another event's notice leads into its window, which is closed at once.
            const std::string name = windows.front()->GetNode()->Name();
            if (driver.FindTappable(name + "/Start")) {
                driver.Tap(name + "/Start");
            } else if (driver.FindTappable(name + "/Ok")) {
                driver.Tap(name + "/Ok");
            } else if (driver.FindTappable(name + "/spin")) {
                driver.Tap(name + "/spin");
            } else {
                driver.Back();
            }
            idle = 0;
        } else if (top != "Lobby" && top != "Merge") {
            // A popup's own button that leaves it, the start of a notice first; the back key might reach an event's
            // window under one that takes none, so a gift that must be claimed is claimed over such a window, or once
            // nothing else closed it.
            stuck = top == lastTop ? stuck + 1 : 0;
            lastTop = top;
            const std::string leave = driver.FindTappable(top + "/Start")                               ? "/Start"
                                      : driver.FindTappable(top + "/close")                             ? "/close"
                                      : driver.FindTappable(top + "/spin")                              ? "/spin"
                                      : (stuck >= 2 || overWindow) && driver.FindTappable(top + "/buy") ? "/buy"
                                                                                                        : "";
            if (leave.empty()) {
                if (!LeaveCollectEventPopup(driver)) driver.Back();
            } else {
                driver.Tap(top + leave);
            }
            idle = 0;
        } else if (++idle >= 3) {
            // Nothing comes up here: notices show on coming into the town or the board.
            driver.Tap(top == "Lobby" ? "Play" : "Town");
            idle = 0;
        }
        driver.Wait(kStep);
    }
    throw DriverError(wanted + " did not show");
}
