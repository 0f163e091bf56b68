#include <gtest/gtest.h>

#include "driver/Driver.h"
#include "engine/scene/Screens.h"

// The loader logs an error for an unknown component, field, handler, sprite or text key, and for an unbound reference.
TEST(Screens, EveryFileLoadsWithoutAFault) {
    const Driver driver({.launch = {.firstScene = ""}});
    ASSERT_FALSE(Screens::Names().empty());
    for (const std::string& name : Screens::Names()) {
        const Ref<Node> screen = Screens::InstantiateInactive(name);
        ASSERT_TRUE(screen) << name;
        screen->DestroyNow();
    }
}
