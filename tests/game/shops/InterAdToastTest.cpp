#include <gtest/gtest.h>

#include "driver/Driver.h"
#include "game/shell/Main/Main.h"
#include "game/shops/ui_InterAdToast.h"

/// The advert's action runs once: after the delay, at once on the back key, never after `CloseNow`, and only the
/// last of two openings runs.
TEST(InterAdToast, TheAdvertRunsOnceAndOnlyTheLastOpeningCounts) {
    Driver driver;
    driver.Run("skip-intro\nwait 1");
    const Ref<ui_InterAdToast> toast = Main::ToastInterAd();
    ASSERT_TRUE(toast);
    int first = 0, second = 0;

    toast->Open([&] { ++first; });
    driver.Wait(0.3);
    EXPECT_EQ(first, 0);
    driver.Wait(0.4);
    EXPECT_EQ(first, 1);
    toast->CloseNow();

    toast->Open([&] { ++first; });
    driver.Wait(0.3);
    toast->Open([&] { ++second; });
    driver.Wait(0.3);
    EXPECT_EQ(second, 0);
    driver.Wait(0.4);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
    toast->CloseNow();

    toast->Open([&] { ++second; });
    toast->OnBackKeyClicked();
    EXPECT_EQ(second, 2);
    driver.Wait(1);
    EXPECT_EQ(second, 2);
    toast->CloseNow();

    toast->Open([&] { ++first; });
    toast->CloseNow();
    driver.Wait(1);
    EXPECT_EQ(first, 1);
    EXPECT_FALSE(toast->isVisible());
}
