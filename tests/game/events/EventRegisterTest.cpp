#include <gtest/gtest.h>

#include "game/events/common/nvUIEventHooks.h"
#include "game/events/common/nvUIEventRegister.h"

namespace {

/// Of the shipped events, the two oldest, so that a new event changes nothing here.
std::vector<std::string> ButtonNames() {
    std::vector<std::string> names;
    for (const nvUIEventRegister* entry : nvUIEventRegister::Buttons())
        if (entry->EventName.ends_with("Tea") || entry->EventName == "CoffeeTalk" || entry->EventName == "CatShop")
            names.push_back(entry->Button);
    return names;
}

// The lobby and the board show the buttons of the registered events in their order, each once, and leave out the
// entries that take no part.
TEST(EventRegister, ListsTheButtonsInTheirOrderAndRegistersTheHooksWithTheEntry) {
    EXPECT_EQ(ButtonNames(), (std::vector<std::string>{"CoffeeTalkButton", "CatShopButton"}));

    const auto settle = [](const nvUIEventHookContext&) { return std::vector<nvItemPtr>{}; };
    ASSERT_TRUE(nvUIEventRegister::Add({.EventName = "ZTea",
                                        .DefaultMain = nvUIEventRegister::Windows{.EventUI = "Z"},
                                        .Button = "ZTeaButton",
                                        .ButtonOrder = 1,
                                        .Hooks = {.Settle = settle}}));
    nvUIEventRegister::Add({.EventName = "ATea", .Button = "ATeaButton", .ButtonOrder = 1});
    nvUIEventRegister::Add({.EventName = "--Off", .Button = "OffButton"});
    nvUIEventRegister::Add({.EventName = "Dark", .Button = "DarkButton", .IsOn = false});
    nvUIEventRegister::Add({.EventName = "ZTea2", .Button = "ZTeaButton", .ButtonOrder = 3});
    EXPECT_EQ(ButtonNames(),
              (std::vector<std::string>{"ATeaButton", "CoffeeTalkButton", "ZTeaButton", "CatShopButton"}));

    // One registration carries the hooks, and a default main for an event with none of its own.
    const nvUIEventHook* hook = nvUIEventHooks::TryGet("ZTea");
    ASSERT_TRUE(hook);
    EXPECT_TRUE(hook->Settle && !hook->IsTarget);
    EXPECT_EQ(nvUIEventHooks::TryGet("ATea"), nullptr);
    const auto& all = nvUIEventRegister::All();
    const auto tea = std::ranges::find(all, std::string("ZTea"), &nvUIEventRegister::EventName);
    ASSERT_NE(tea, all.end());
    EXPECT_TRUE(tea->HasMain());

    for (const char* name : {"ZTea", "ATea", "--Off", "Dark", "ZTea2"}) nvUIEventRegister::Remove(name);
    nvUIEventHooks::Unregister("ZTea");
}

}  // namespace
