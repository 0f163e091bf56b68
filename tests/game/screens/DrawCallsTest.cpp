#include <gtest/gtest.h>

#include <string>

#include "driver/Driver.h"
#include "engine/render/Renderer.h"

namespace {

// The most draw calls that a frame of a window over the town or the board may take, with all that lies under it drawn
// too, as on a frame that has no kept picture of the screen to stand for it.
constexpr int kMostDrawCalls = 40;

// The windows of the heaviest moments, met in the order that a level-20 player meets them: the energy shop over the
// board, the diamond shop over the town, and the item book over the town, opened and flung.
TEST(DrawCalls, EachWindowOverTheTownOrTheBoardStaysWithinTheBudget) {
    Driver driver;
    const auto most = [&](const std::string& script, int frames = 20) {
        driver.Run(script);
        int calls = 0;
        for (int frame = 0; frame < frames; ++frame) {
            driver.Step();
            calls = std::max(calls, Renderer::Prepare().drawCalls);
        }
        return calls;
    };
    driver.Run("skip-intro\nlevel 20\ngive diamond 200\nspend-energy 70\nwait 2\ndismiss-popups\nopen Merge\nwait 2");
    EXPECT_LE(most("tap Merge/TopBar/energy/plus"), kMostDrawCalls) << "the energy shop over the board";
    driver.Run("back\nwait 1\ndismiss-popups\ntown\nwait 3\ndismiss-popups");
    EXPECT_LE(most("tap Lobby/Shop"), kMostDrawCalls) << "the diamond shop over the town";
    driver.Run("back\nwait 1");
    EXPECT_LE(most("tap Book\nwait-for Book2\nwait 1"), kMostDrawCalls) << "the item book";
    // Flung, rows of every kind pass through the view.
    EXPECT_LE(most("drag 360 1000 360 300", 60), kMostDrawCalls) << "the item book, flung";
}

}  // namespace
