#include <gtest/gtest.h>

#include "driver/Driver.h"
#include "engine/ui/Label.h"
#include "game/board/uiMerge/uiMerge.h"
#include "game/orders/tiles/mgEventLevel.h"
#include "game/player/Player/Player.h"
#include "game/shell/Main/Main.h"
#include "game/tables/events/BoardEventTables.h"

namespace {

TEST(EventLevel, PointsLandAsTheyFlyAndEachFullBarIsALevel) {
    Driver driver;
    driver.Run("skip-intro");
    uiMerge& board = *Main::MergeUI();
    board.Close();
    board.Open(BoardType::Event, "elsewhere");
    driver.Run("wait 1.5");
    const Ref<mgEventLevel> bar = board.MgEventLevel;
    ASSERT_TRUE(bar && bar->ActiveInHierarchy());

    CBoardEvent event;
    event.EventID = "elsewhere";
    event.__nLvExp = nvEncrypt(100.0);
    bar->SetEvent(&event);
    const auto exp = [] { return Player::DB2->GetNewEncrypt("BEvt_exp", nvEncryptType::Double).AsDouble(); };
    const auto level = [&] { return bar->GetComponentInChildren<Label>()->Text(); };

    bar->Add(bar->GetNode()->Position() + Vec2{0, -5}, nvEncrypt(250));
    EXPECT_DOUBLE_EQ(exp(), 0) << "nothing counts before it lands";
    driver.Run("wait 3");
    EXPECT_NEAR(exp(), 250, 1e-6);
    EXPECT_EQ(level(), "2");

    // Exactly reaching the next threshold is the next level.
    bar->Add(bar->GetNode()->Position() + Vec2{0, -5}, nvEncrypt(50));
    driver.Run("wait 3");
    EXPECT_EQ(level(), "3");

    // Points that are turned away count for nothing.
    bar->Add(bar->GetNode()->Position() + Vec2{0, -5}, nvEncrypt(90), [] { return false; });
    driver.Run("wait 3");
    EXPECT_NEAR(exp(), 300, 1e-6);
    bar->SetEvent(nullptr);
}

}  // namespace
