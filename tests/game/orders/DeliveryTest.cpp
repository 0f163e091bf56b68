#include <gtest/gtest.h>

#include "driver/Driver.h"
#include "game/board/uiMerge/uiMerge.h"
#include "game/orders/mgQuest.h"
#include "game/player/Player/Player.h"
#include "game/shell/Main/Main.h"

namespace {

// The first order, 1-1-1, takes one sack of flour for 20 gold.
class Delivery : public testing::Test {
protected:
    Delivery() { driver.Run("skip-intro\nclear-board\nput 22 bread_02\nwait 1"); }
    static bool Shows(const std::string& order) {
        return std::ranges::any_of(Main::MergeUI()->m_mgQuest,
                                   [&](const mgQuest* row) { return row->IsActive() && row->GetQuestID() == order; });
    }

    Driver driver;
};

TEST_F(Delivery, AnOrderThatLeavesWhileItsPiecesFlyIsPaidOnce) {
    const int gold = Player::inst()->Gold();
    driver.Run("tap ClearButton\naway 5\nwait 4");
    EXPECT_EQ(Player::inst()->Gold(), gold + 20);
    EXPECT_FALSE(Shows("1-1-1"));
    EXPECT_TRUE(driver.State()["board"][22].AsString().empty());
}

}  // namespace
