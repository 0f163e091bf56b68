#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/Node.h"
#include "game/events/common/nvUIEventHooks.h"
#include "game/events/common/nvUIEventMain.h"

/// The main of an event that keeps nothing but the framework's keys: each run starts from a clean save, and it hears
/// no action of its own.
class nvUIEventDefaultMain : public nvUIEventMain {
public:
    static void Describe(Schema<nvUIEventDefaultMain>&) {}
    void UIEvent_Init() override {}
    void UIEvent_Reset(bool bRepeat) override;
    void UIEvent_Action(nvUIEventAction, const std::any&) override {}
};

/// One timed event that this build knows. Each event registers itself from its own folder as the program loads, once,
/// with its hooks and its button, so that adding an event touches nothing here:
///
///     const bool kRegistered = nvUIEventRegister::Add({.EventName = "CoffeeTalk", .Main = "CoffeeTalkMain",
///                                                      .Button = "CoffeeTalkButton", .Hooks = {.Settle = Pay}});
///
/// The name is the event's row id in "uie_list" and the name of its save dictionary.
struct nvUIEventRegister {
    /// The windows of an event whose main needs nothing of its own: the centre makes it a default main that opens
    /// these. Screen names; an empty one is a window that the event does not have.
    struct Windows {
        std::string EventUI, StartUI, TutorialUI, FinishUI;
        std::string PackageUI = "EventPackage", GamePlayUI = "EventGamePlay";
        /// The main's class: `nvUIEventDefaultMain`, or a class derived from it.
        std::string Component = "nvUIEventDefaultMain";
    };

    std::string EventName;
    /// The screen file of the event's main (a node with an `nvUIEventMain`), made when the event first needs it.
    /// Without one, or `Make`, or `DefaultMain`, the event is switched on but never runs.
    std::string Main;
    /// For an event with no main of its own.
    std::optional<Windows> DefaultMain;
    /// The screen file of the event's button, which the lobby's and the board's lists of event buttons show.
    std::string Button;
    /// Where the button stands in those lists: lower first, then by name.
    int ButtonOrder = 0;
    /// Registered with `nvUIEventHooks` as the entry is added, when any is set.
    nvUIEventHook Hooks;
    /// Makes the main under its parent in place of the screen file, when set.
    std::function<Ref<Node>(Node* parent)> Make;
    /// The event's vibration patterns: the name of an `nvVibrationManagerSO` in content/presets, or empty.
    std::string Vibration;
    bool IsOn = true;
    /// The main stays in front of the other events' mains.
    bool AlwaysOnTop = false;
    /// The main is made a frame after it is asked for, as an asset that loads in the background is; checks of the
    /// event buttons wait for it.
    bool IsAddressable = false;

    /// Off entries, and names that begin with "/" or "--", take no part in anything.
    bool Counts() const {
        return IsOn && !EventName.empty() && !EventName.starts_with('/') && !EventName.starts_with("--");
    }
    bool HasMain() const { return !Main.empty() || Make; }

    /// Appends an entry, and registers its hooks; a later entry with a main replaces the registration of an earlier
    /// one of the same name.
    static bool Add(nvUIEventRegister entry);
    /// For tests: forgets the entries of that name.
    static void Remove(const std::string& eventName);
    /// In the order in which they were added.
    static const std::vector<nvUIEventRegister>& All();
    /// The entries that count and have a button, in the buttons' order; each button once.
    static std::vector<const nvUIEventRegister*> Buttons();
};
