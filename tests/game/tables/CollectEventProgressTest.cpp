#include "TablesTest.h"
#include "framework/foundation/stores/nvEncryptBitCheck.h"
#include "game/events/collect/CollectEventProgress.h"

namespace {

class CollectEventProgress : public TablesTest {
protected:
    void SetUp() override {
        TablesTest::SetUp();
        // Levels 1 to 3 are reached at 10, 30 and 60 tokens.
        Load(R"({"collect_event_lv": [["id", "num", "lv1up"], ["lv1", 10, 5], ["lv2", 20, 8], ["lv3", 30, 12]]})");
    }

    CollectRun Run(int collected, int shown, bool passBought) {
        return {*tables->CollectEventLvList, collected, shown, {1, 2, 0}, passBought, 2};
    }

    nvEncryptBitCheck free{"cevt-free"}, cash1{"cevt-cash1"}, cash2{"cevt-cash2"}, completion{"cevt-done"};
    CollectClaims claims{free, cash1, cash2, completion};
};

TEST_F(CollectEventProgress, TheGaugeFillsWithinALevelAndStaysFullAtTheTop) {
    CCollectEventLvList& levels = *tables->CollectEventLvList;
    struct Case {
        int collected, level, value, max;
    };
    for (const Case c : {Case{0, 0, 0, 10},
                         {9, 0, 9, 10},
                         {10, 1, 0, 20},
                         {29, 1, 19, 20},
                         {30, 2, 0, 30},
                         {59, 2, 29, 30},
                         {60, 3, 30, 30},
                         {500, 3, 30, 30}}) {
        const CCollectEventLv& level = *levels.GetNumToLv(c.collected);
        const CollectGauge gauge = GaugeOf(level, c.collected);
        EXPECT_EQ(level.m_nLv, c.level) << c.collected;
        EXPECT_EQ(gauge.Value, c.value) << c.collected;
        EXPECT_EQ(gauge.Max, c.max) << c.collected;
        EXPECT_EQ(IsMaxLevel(levels, c.collected), c.level == 3) << c.collected;
    }
}

TEST_F(CollectEventProgress, ARewardWaitsForEveryLevelReachedUntilItIsTaken) {
    EXPECT_FALSE(HasWaitingReward(Run(9, 9, true), claims));
    EXPECT_TRUE(HasWaitingReward(Run(10, 0, false), claims));
    free.Set(1);
    EXPECT_FALSE(HasWaitingReward(Run(29, 29, false), claims));
    // The pass adds level 1's one pass reward.
    EXPECT_TRUE(HasWaitingReward(Run(29, 29, true), claims));
    cash1.Set(1);
    EXPECT_FALSE(HasWaitingReward(Run(29, 29, true), claims));
    // Level 2 has a free and two pass rewards; level 3's step has no pass reward.
    free.Set(2);
    cash1.Set(2);
    EXPECT_TRUE(HasWaitingReward(Run(30, 30, true), claims));
    cash2.Set(2);
    EXPECT_FALSE(HasWaitingReward(Run(59, 59, true), claims));
    free.Set(3);
    EXPECT_FALSE(HasWaitingReward(Run(60, 60, false), claims)) << "no completion rewards without the pass";
    EXPECT_FALSE(HasWaitingReward(Run(60, 59, true), claims)) << "nor before the pass screen shows the top level";
    EXPECT_TRUE(HasWaitingReward(Run(60, 60, true), claims));
    completion.Set(1);
    EXPECT_TRUE(HasWaitingReward(Run(60, 60, true), claims));
    completion.Set(2);
    EXPECT_FALSE(HasWaitingReward(Run(70, 70, true), claims));
}

}  // namespace
