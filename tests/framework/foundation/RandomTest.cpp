#include <gmock/gmock.h>

#include <map>
#include <set>

#include "framework/foundation/random/nvProbabilityCenter.h"
#include "framework/foundation/random/nvRandom.h"
#include "framework/foundation/random/nvRangeChecker.h"
#include "support/StageTest.h"

using testing::ElementsAre;

namespace {

struct Draws : StageTest {
    Draws() {
        center.Set(Json::Parse(R"({
            "drop": [["a", 60, 1], ["b", 30, 1, "10~20,30~"], ["c", 10, 1, "0"], ["never", 0, 1]],
            "bonus": [["low", 1, 3, "~2"], ["high", 1, 1, "3~"]],
            "fixed": [["@bonus:3", 1]], "open": [["@bonus", 1]],
            "ping": [["@pong", 1]], "pong": [["@ping", 1]], "version": 3})"));
    }

    static std::string Name(const nvProbabilityItemPtr& row) { return row ? row->sItem : "none"; }

    template <class Draw>
    static auto Outcomes(Draw draw) {
        std::set<decltype(draw())> seen;
        for (int i = 0; i < 500; ++i) seen.insert(draw());
        return seen;
    }

    nvProbabilityCenter center;
};

}  // namespace

TEST_F(Draws, ASeedFixesTheSequence) {
    nvWell512 generator(1);
    const uint32_t outputs[] = {generator._rand(), generator._rand(), generator._rand()};
    EXPECT_THAT(outputs, ElementsAre(427107241u, 3478131665u, 1329158148u));
}

TEST_F(Draws, OneBoundExcludesAndTwoInclude) {
    EXPECT_THAT(Outcomes([] { return nvRandom::Rand(3); }), ElementsAre(0, 1, 2));
    EXPECT_THAT(Outcomes([] { return nvRandom::Rand(-1, 1); }), ElementsAre(-1, 0, 1));
    EXPECT_THAT(Outcomes([] { return nvRandom::Rand(0) + nvRandom::Rand(3, 2); }), ElementsAre(0));
    EXPECT_THAT(Outcomes([] { return static_cast<int>(nvRandom::Rand(1.f, 3.f)); }), ElementsAre(1, 2));
    EXPECT_THAT(Outcomes([] { return nvRandom::IsProbability(100) && !nvRandom::IsProbability(0); }),
                ElementsAre(true));
}

TEST_F(Draws, ARowOwnsItsShareOfOneOutput) {
    nvWell512 generator(7), twin(7);
    for (int i = 0; i < 1000; ++i) {
        const uint32_t roll = 1 + twin._rand() % 100;
        ASSERT_EQ(Name(center.GetProbability("drop", 15, &generator)), roll <= 60 ? "a" : roll <= 90 ? "b" : "c");
    }
}

TEST_F(Draws, LevelsSwitchesAndFiltersLimitTheRows) {
    for (const auto [level, rows] : {std::pair{-1, 3}, {9, 2}, {10, 3}, {20, 3}, {21, 2}, {99, 3}}) {
        EXPECT_EQ(center.GetRateList("drop", level).size(), rows) << level;
    }
    ASSERT_TRUE(center.ChangeProbabilityID("drop", "alias"));
    for (int twice = 0; twice < 2; ++twice) EXPECT_EQ(center.SetItemEnabled("alias", "a", false), 1);
    EXPECT_THAT(Outcomes([&] { return Name(center.GetProbability("drop", 15)); }), ElementsAre("b", "c"));
    center.SetItemEnabled("drop", "a", true);
    EXPECT_EQ(center.GetRateList("drop")[0]->nPercent, 60);

    const auto notLow = [](const nvProbabilityItem& row) { return row.sItem != "low"; };
    EXPECT_THAT(Outcomes([&] { return Name(center.GetProbabilityFiltered("open", -1, notLow)); }), ElementsAre("low"));
}

TEST_F(Draws, RedirectsCarryALevelAndCannotLoop) {
    EXPECT_EQ(Name(center.GetProbability("fixed", 1)), "high");
    EXPECT_EQ(Name(center.GetProbability("open", 1)), "low");
    EXPECT_EQ(Name(center.GetProbability("fixed", 9, 1)), "low");
    for (const char* id : {"ping", "version", "absent"}) EXPECT_EQ(Name(center.GetProbability(id)), "none");
    EXPECT_EQ(center.RemoveItem("open", "@bonus"), 1);
}

TEST_F(Draws, AListHasOneIdForEachUnit) {
    std::map<std::string, int> counts;
    for (const nvEncrypt& id : center.GetProbabilityList({nvItem::Make("given", 0)}, "bonus", 1, 2))
        ++counts[id.AsString()];
    EXPECT_EQ(counts, (std::map<std::string, int>{{"given", 1}, {"low", 6}}));
}

TEST_F(Draws, RangesHaveNoTopAndSalesAreWeighted) {
    EXPECT_FALSE(nvRangeChecker("").Check(1));
    EXPECT_FALSE(nvRangeChecker("3~5, 10").Check(2));
    EXPECT_TRUE(nvRangeChecker("3~5, 10").Check(9));
    EXPECT_THAT(Outcomes([] { return nvSaleChecker("10~11:2, 50, 70:0, 30~20").Sale(); }),
                ElementsAre(0.1f, 0.11f, 0.3f, 0.5f));
    EXPECT_EQ(nvSaleChecker("10~20:0").Sale(), 0);
}
