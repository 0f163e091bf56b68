#include <gtest/gtest.h>

#include "game/events/cardalbum/screens/CardAlbumScreenMath.h"

using namespace CardAlbumScreenMath;

TEST(CardAlbumOdds, PercentsAndIds) {
    const std::vector<double> quarter = WeightPercents({1, 3});
    EXPECT_EQ(Percent(quarter[0]), "25%");
    EXPECT_EQ(Percent(quarter[1]), "75%");
    EXPECT_EQ(Percent(WeightPercents({1})[0]), "100%");
    EXPECT_EQ(Percent(100.0 / 3), "33.33%");
    EXPECT_EQ(Percent(12.5), "12.5%");
    EXPECT_TRUE(WeightPercents({}).empty());

    const std::pair<const char*, int> numbers[] = {{"normal_star3", 3}, {"card_12", 12}, {"capack", 0}, {"", 0}};
    for (const auto& [id, number] : numbers) EXPECT_EQ(TrailingNumber(id), number) << id;
    const std::pair<const char*, int> multiples[] = {{"bonus_x3", 3}, {"bonus", 1}, {"bonus_x1", 1},
                                                     {"box_x", 1},    {"x2_xq", 1}, {"a_x2b", 1}};
    for (const auto& [id, multiple] : multiples) EXPECT_EQ(BonusMultiple(id), multiple) << id;
}

TEST(CardAlbumOdds, StarRateLinesShareTheOpenPoolsWeight) {
    // Pool 1: weights 10 and 5 with 3 and 2 cards; pool 2 locked; an empty group left out.
    const std::vector<RateGroup> groups = {{2, 7, 4}, {1, 5, 2}, {1, 10, 3}, {1, 50, 0}};
    const std::vector<RateGroupLine> lines = StarRateLines(groups, 1);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].Source, 2);
    EXPECT_EQ(Percent(lines[0].Percent), "25%");
    EXPECT_EQ(Percent(lines[1].Percent), "12.5%");
    EXPECT_TRUE(lines[2].Locked);
    EXPECT_EQ(lines[2].Percent, 0);
    EXPECT_TRUE(lines[0].StartsPool);
    EXPECT_FALSE(lines[1].StartsPool);
    EXPECT_TRUE(lines[2].StartsPool);
    EXPECT_EQ(lines[0].PoolCards, 5);
    EXPECT_EQ(lines[2].PoolCards, 4);

    // Nothing open: every card reads 0, and a negative weight counts as none.
    for (const RateGroupLine& line : StarRateLines({{1, -4, 2}, {1, 4, 1}}, 1))
        EXPECT_EQ(Percent(line.Percent), line.Source == 1 ? "100%" : "0%");
}

TEST(CardAlbumOdds, PityExampleByThreshold) {
    struct Case {
        int Threshold;
        bool Shown, LineOne;
        int Lucky, Guaranteed;
    };
    const Case cases[] = {
        {0, false, false, 0, 0}, {1, true, false, 0, 1}, {2, true, true, 1, 2}, {10, true, true, 2, 10}};
    for (const Case& c : cases) {
        const PityExample example = PityLayout(c.Threshold);
        EXPECT_EQ(example.Shown, c.Shown) << c.Threshold;
        EXPECT_EQ(example.LineOne, c.LineOne) << c.Threshold;
        EXPECT_EQ(example.Lucky, c.Lucky) << c.Threshold;
        EXPECT_EQ(example.Guaranteed, c.Guaranteed) << c.Threshold;
    }
}

TEST(CardAlbumOdds, BonusPacksOfOneTableAndLevel) {
    const BonusStars stars = PickBonusPacks({{"capack_1", "T", 2, 1},
                                             {"bonuscard_5", "T", 2, 1},
                                             {"bonuscard_4", "T", 3, 1},
                                             {"bonuscard_2", "T", 2, 0},
                                             {"bonuscard_3", "T", 2, 2},
                                             {"bonuscard_1", "U", 2, 1}});
    EXPECT_EQ(stars.RateTable, "T");
    EXPECT_EQ(stars.Level, 2);
    EXPECT_EQ(stars.Stars, (std::vector<int>{3, 5}));
    EXPECT_TRUE(PickBonusPacks({}).Stars.empty());
}

TEST(CardAlbumLayout, FansAndRows) {
    // One card stands unrotated in the middle, raised by the whole lift.
    const Pose one = FanPose(0, 1, 11, 4, 6);
    EXPECT_FLOAT_EQ(one.X, 0);
    EXPECT_FLOAT_EQ(one.Y, 4);
    EXPECT_FLOAT_EQ(one.Rotation, 0);
    // Three cards of the info popup: 22 apart, the ends level, turned 5 degrees each.
    const Pose left = FanPose(0, 3, 22, 6, 5), middle = FanPose(1, 3, 22, 6, 5), right = FanPose(2, 3, 22, 6, 5);
    EXPECT_FLOAT_EQ(left.X, -22);
    EXPECT_FLOAT_EQ(right.X, 22);
    EXPECT_NEAR(left.Y, 0, 1e-5);
    EXPECT_FLOAT_EQ(middle.Y, 6);
    EXPECT_FLOAT_EQ(left.Rotation, 5);
    EXPECT_FLOAT_EQ(right.Rotation, -5);

    EXPECT_FLOAT_EQ(HelpTextY(0, 80, 4), -345);

    for (int stars = 1; stars <= 5; ++stars) {
        ASSERT_TRUE(StarPoses(stars));
        EXPECT_EQ(static_cast<int>(StarPoses(stars)->size()), stars);
        std::vector<int> order = StarDrawOrder(stars);
        EXPECT_EQ(order.back(), stars / 2) << "the middle star is drawn last";
        std::sort(order.begin(), order.end());
        for (int i = 0; i < stars; ++i) EXPECT_EQ(order[i], i);
    }
    EXPECT_FALSE(StarPoses(6));
    EXPECT_EQ(StarDrawOrder(6).size(), 6u);

    EXPECT_FLOAT_EQ(GridSpacingY(10, 16.0f / 9), 10);
    EXPECT_NEAR(GridSpacingY(10, 19.5f / 9), 10 + 38.89f, 0.01f);

    EXPECT_FLOAT_EQ(DotX(0, 1, 300), 0);
    EXPECT_FLOAT_EQ(DotX(0, 3, 300), -100);
    EXPECT_FLOAT_EQ(DotX(2, 3, 300), 100);
}

TEST(CardAlbumPaging, TutorialSwipes) {
    // A quick flick of 80 px in 0.1 s turns; a slow drag of 0.4 widths snaps back; the ends hold.
    EXPECT_EQ(PagerRelease(0, 4, -80, 0.1f, 720, 500), 1);
    EXPECT_EQ(PagerRelease(1, 4, -0.4f * 720, 2, 720, 500), 1);
    EXPECT_EQ(PagerRelease(1, 4, -0.6f * 720, 2, 720, 500), 2);
    EXPECT_EQ(PagerRelease(3, 4, -500, 0.1f, 720, 500), 3);
    EXPECT_EQ(PagerRelease(0, 4, 500, 0.1f, 720, 500), 0);
    EXPECT_EQ(PagerRelease(2, 4, 400, 2, 720, 500), 1);
    // Dragging left on the last of 4 pages moves it by 0.3 of the finger's travel.
    EXPECT_FLOAT_EQ(PagerDragX(-3 * 720, -100, 720, 4), -3 * 720 - 30);
    EXPECT_FLOAT_EQ(PagerDragX(0, 100, 720, 4), 30);
    EXPECT_FLOAT_EQ(PagerDragX(-720, 100, 720, 4), -620);
}

TEST(CardAlbumPaging, MiniAlbumPages) {
    struct Case {
        int Current, Pages;
        float Dx, Seconds;
        PageRelease Expected;
    };
    const float w = 600;
    const Case cases[] = {
        {0, 1, -400, 0.1f, PageRelease::SnapBack},    // one page: always back
        {0, 1, 400, 0.1f, PageRelease::SnapBack},     //
        {1, 3, -0.3f * w, 2, PageRelease::SnapBack},  // exactly 0.3 widths, slow
        {1, 3, -0.31f * w, 2, PageRelease::Next},     //
        {1, 3, 0.31f * w, 2, PageRelease::Previous},  //
        {1, 3, -60, 0.1f, PageRelease::Next},         // fast
        {1, 3, 60, 0.1f, PageRelease::Previous},      //
        {2, 3, -400, 0.1f, PageRelease::SnapBack},    // nothing after the last
        {0, 3, 400, 0.1f, PageRelease::SnapBack},     // nothing before the first
    };
    for (const Case& c : cases)
        EXPECT_EQ(MiniPageRelease(c.Current, c.Pages, c.Dx, c.Seconds, w, 500), c.Expected)
            << c.Current << "/" << c.Pages << " dx " << c.Dx;

    EXPECT_FLOAT_EQ(MiniPageDragDx(0, 1, 100), 30);
    EXPECT_FLOAT_EQ(MiniPageDragDx(0, 1, -100), -30);
    EXPECT_FLOAT_EQ(MiniPageDragDx(1, 3, -100), -100);
    EXPECT_FLOAT_EQ(MiniPageDragDx(2, 3, -100), -30);
    EXPECT_EQ(MiniPageNeighbour(0, 1, -50), 0);
    EXPECT_EQ(MiniPageNeighbour(1, 3, -50), 2);
    EXPECT_EQ(MiniPageNeighbour(1, 3, 50), 0);
    EXPECT_EQ(MiniPageNeighbour(0, 3, 50), 0);
    EXPECT_EQ(MiniPageStep(0, 6, false), 5);
    EXPECT_EQ(MiniPageStep(5, 6, true), 0);
    EXPECT_EQ(MiniPageStep(2, 6, true), 3);
}

TEST(CardAlbumPaging, ClaimAllAndScroll) {
    const std::vector<ClaimStep> plain = ClaimAllSchedule({false, false, false});
    EXPECT_FLOAT_EQ(plain[1].Give, 0.08f);
    EXPECT_FLOAT_EQ(plain[2].Give, 0.16f);
    EXPECT_FLOAT_EQ(plain[2].Box, -1);
    const std::vector<ClaimStep> boxed = ClaimAllSchedule({true, false});
    EXPECT_FLOAT_EQ(boxed[0].Box, 0);
    EXPECT_FLOAT_EQ(boxed[0].Give, 0.75f);
    EXPECT_FLOAT_EQ(boxed[1].Give, 0.08f);

    EXPECT_FALSE(ScrollPosition(500, 800, 100, 50, true)) << "content shorter than the view never scrolls";
    EXPECT_FLOAT_EQ(*ScrollPosition(1800, 800, 0, 50, false), 1);
    EXPECT_FLOAT_EQ(*ScrollPosition(1800, 800, 500, 50, false), 0.5f);
    EXPECT_FLOAT_EQ(*ScrollPosition(1800, 800, 875, 50, true), 0.5f);
    EXPECT_FLOAT_EQ(*ScrollPosition(1800, 800, 1700, 50, false), 0);
}

TEST(CardAlbumRecycleGauge, StagesAndBoxes) {
    const RecycleStages stages({10, 20, 30});
    EXPECT_EQ(stages.GrandTotal(), 60);
    EXPECT_EQ(stages.Cumulative(-1), 0);

    RecycleStages::View view = stages.ViewFor(0, 300, 0.5f);
    EXPECT_EQ(view.Stage, 0);
    EXPECT_EQ(view.Max, 10);
    EXPECT_TRUE(view.PassedBoxes.empty());

    view = stages.ViewFor(10, 300, 0.5f);
    EXPECT_EQ(view.Stage, 1);
    EXPECT_EQ(view.Max, 30);
    EXPECT_EQ(view.Value, 10);
    ASSERT_EQ(view.PassedBoxes.size(), 1u);
    EXPECT_FLOAT_EQ(view.PassedBoxes[0].second, 300 * (10.0f / 30 - 0.5f));

    view = stages.ViewFor(59, 300, 0);
    EXPECT_EQ(view.Stage, 2);
    EXPECT_EQ(view.Max, 60);
    ASSERT_EQ(view.PassedBoxes.size(), 2u);
    EXPECT_FLOAT_EQ(view.PassedBoxes[0].second, 50);
    EXPECT_FLOAT_EQ(view.PassedBoxes[1].second, 150);

    view = stages.ViewFor(75, 300, 0);
    EXPECT_EQ(view.Stage, 2);
    EXPECT_EQ(view.Value, 60) << "a full bar past the end";

    // The shop opens on crossing into a new stage, or at the end of the table.
    EXPECT_TRUE(stages.ShouldOpenShop(stages.StageOf(25), 30));
    EXPECT_FALSE(stages.ShouldOpenShop(stages.StageOf(25), 29));
    EXPECT_FALSE(stages.ShouldOpenShop(-1, 45));
    EXPECT_TRUE(stages.ShouldOpenShop(-1, 60));

    const RecycleStages none({});
    EXPECT_FALSE(none.ShouldOpenShop(-1, 100));
    EXPECT_EQ(none.ViewFor(5, 300, 0).Max, 0);

    const RecycleStages bare({10, 20}, {false, true});
    view = bare.ViewFor(15, 300, 0);
    EXPECT_TRUE(view.CurrentBox);
    EXPECT_TRUE(view.PassedBoxes.empty()) << "a stage without reward has no box";
    EXPECT_FALSE(bare.ViewFor(5, 300, 0).CurrentBox);
}

TEST(CardAlbumJokers, ConfirmOpening) {
    const int64_t now = 1'000'000;
    struct Case {
        const char* Name;
        bool HasCard;
        int Count;
        int64_t ExpireAt;
        bool Forced;
        bool Closes, IsForced, Use, Badge, Timer;
    };
    const Case cases[] = {
        {"fresh", true, 1, now + 60, false, false, false, true, false, true},
        {"three of a pack", true, 3, now + 60, false, false, false, true, true, true},
        {"no expiry", true, 1, 0, false, false, false, true, false, false},
        {"no card left", false, 1, now + 60, false, false, false, false, false, true},
        {"expired", true, 1, now, false, false, true, true, false, false},
        {"expired, all owned", false, 1, now - 5, false, true, false, false, false, false},
        {"forced by the caller", true, 2, 0, true, false, true, true, true, false},
    };
    for (const Case& c : cases) {
        const JokerConfirmLook look = JokerConfirmOpening(c.HasCard, c.Count, c.ExpireAt, now, c.Forced);
        EXPECT_EQ(look.Closes, c.Closes) << c.Name;
        EXPECT_EQ(look.Forced, c.IsForced) << c.Name;
        EXPECT_EQ(look.UseInteractable, c.Use) << c.Name;
        EXPECT_EQ(look.CountShown, c.Badge) << c.Name;
        EXPECT_EQ(look.TimerShown, c.Timer) << c.Name;
    }
    EXPECT_EQ(JokerDescription("", "Use soon."), "Use soon.");
    EXPECT_EQ(JokerDescription("Pick one.", "Use soon."), "Pick one.\nUse soon.");
}
