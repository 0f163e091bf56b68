#include <gtest/gtest.h>

#include <cmath>

#include "game/events/cardalbum/opening/CardLayout.h"
#include "game/events/cardalbum/opening/TearMotion.h"

namespace {

using namespace CardLayout;

struct Place {
    int count, index;
    float x, y;
};

// The grid by number of cards: rows are centred, the block sits on the count's offset, and cards beyond the third row
// go on below it with the same pitch.
TEST(CardLayout, PlacesCardsByTheirCount) {
    const Place table[] = {
        {1, 0, 0, 130},    {2, 0, -117, 110}, {2, 1, 117, 110}, {3, 0, -207, 90}, {3, 1, 0, 90},     {3, 2, 207, 90},
        {4, 0, -180, 190}, {4, 3, 0, -90},    {5, 4, 90, -90},  {7, 6, 0, -230},  {9, 8, 180, -230}, {10, 9, 0, -510},
    };
    for (const Place& p : table) {
        const auto places = CalculateCardPositions(p.count);
        ASSERT_EQ(static_cast<int>(places.size()), p.count);
        EXPECT_NEAR(places[p.index].x, p.x, 0.01f) << p.count << " cards, card " << p.index;
        EXPECT_NEAR(places[p.index].y, p.y, 0.01f) << p.count << " cards, card " << p.index;
    }
    EXPECT_TRUE(CalculateCardPositions(0).empty());
    EXPECT_FLOAT_EQ(GetCardScaleByCount(1), 1.35f);
    EXPECT_FLOAT_EQ(GetCardScaleByCount(12), 0.9f);
    EXPECT_EQ(GetRowCount(10), 3);
}

// A bonus card that pops out of another card leaves no gap in the layout until it pops.
TEST(CardLayout, HiddenSlotsLeaveNoGap) {
    std::vector<int> layout;
    EXPECT_EQ(Layout_Assign({true, false, true, true}, layout), 3);
    EXPECT_EQ(layout, (std::vector<int>{0, -1, 1, 2}));
    EXPECT_EQ(BonusPopOut_Source(-1), -1);
    EXPECT_EQ(BonusPopOut_Source(2), 2);
}

TEST(CardLayout, CardsLeaveThePackSmallTiltedAndAlongAnArc) {
    // No taller than 0.62 of the pack, and a share of the final scale otherwise.
    EXPECT_NEAR(CardLaunch_StartScale(1.35f, 300, 400), 300 * 0.62f / 400, 1e-5f);
    EXPECT_NEAR(CardLaunch_StartScale(1.35f, 3000, 400), 1.35f * 0.42f, 1e-5f);
    EXPECT_FLOAT_EQ(CardLaunch_StartScale(1, 300, 0), 0.42f);
    EXPECT_FLOAT_EQ(CardLaunch_FanAngle({-207, 0}, 207), 22);
    EXPECT_FLOAT_EQ(CardLaunch_FanAngle({207, 0}, 0), 0);

    const Vec2 from{0, 0}, to{200, 100};
    const Vec2 control = ArcControl(from, to, 260);
    EXPECT_FLOAT_EQ(control.x, 170);
    EXPECT_FLOAT_EQ(control.y, 360);
    EXPECT_EQ(QuadBezier(from, control, to, 0), from);
    EXPECT_EQ(QuadBezier(from, control, to, 1), to);
    EXPECT_GT(QuadBezier(from, control, to, 0.5f).y, to.y);

    EXPECT_NEAR(LAST_CARD_TAIL, 0.308f, 1e-5f);
    EXPECT_EQ(ArriveSoundStep(0), 1);
    EXPECT_EQ(ArriveSoundStep(4), 5);
    EXPECT_EQ(ArriveSoundStep(9), 5);
    // Hidden 0.91 s after a drop with no delay: a 0.61 s wait, then the 0.3 s fade.
    EXPECT_NEAR(DropAwayWait(0), 0.61f, 1e-5f);
    EXPECT_NEAR(DropAwayWait(1), 1, 1e-5f);
}

// ---- The tearing pack

TearMotion::Tear Fixed(float hitch) {
    TearMotion::Tear tear;
    tear.fHitchLength = hitch;
    tear.fHitchStart = 0.45f;
    tear.fWobbleFreq = 4;
    return tear;
}

TEST(TearMotion, TheTearPullsStallsAndEndsWhereItWasRolled) {
    bool stall = false;
    const TearMotion::Tear plain = Fixed(0);
    EXPECT_FLOAT_EQ(TearMotion::GetTearProgress(0, plain, stall), 0);
    EXPECT_FLOAT_EQ(TearMotion::GetTearProgress(TearMotion::TEAR_DURATION, plain, stall), plain.fEndProgress);
    EXPECT_FALSE(stall);
    // Between the first pull and the stall's end the front stands still and trembles harder.
    EXPECT_FLOAT_EQ(TearMotion::GetTearProgress(0.28f, plain, stall), plain.fHoldProgress);
    EXPECT_TRUE(stall);
    EXPECT_GT(TearMotion::TremblePerHeight(0.2f, true, plain), TearMotion::TremblePerHeight(0.2f, false, plain));

    // Never backwards; with a hitch it stands still once more, at the hitch.
    const TearMotion::Tear hitched = Fixed(TearMotion::TEAR_HITCH_LENGTH);
    int stalls = 0;
    bool was = false;
    float last = 0;
    for (int i = 0; i <= 570; ++i) {
        const float p = TearMotion::GetTearProgress(i / 1000.f, hitched, stall);
        EXPECT_GE(p, last - 1e-5f) << i;
        last = p;
        if (stall && !was) ++stalls;
        was = stall;
    }
    EXPECT_EQ(stalls, 2);
    EXPECT_FLOAT_EQ(last, hitched.fEndProgress);

    // Rolled tears always end within their range.
    float value = 0.1f;
    const TearMotion::Range range = [&](float min, float max) {
        value = std::fmod(value + 0.37f, 1.f);
        return min + (max - min) * value;
    };
    for (int i = 0; i < 20; ++i) {
        const auto tear = TearMotion::Tear::Roll(range);
        EXPECT_NEAR(TearMotion::GetTearProgress(TearMotion::TEAR_DURATION, tear, stall), 0.6f, 0.0701f);
        EXPECT_GT(tear.fStallEnd, tear.fHoldEnd);
    }
}

TEST(TearMotion, PosesOfTheGrowAndTheHalves) {
    // The eased growth overshoots past 1: the pack stays at full size.
    const Vec2 over = TearMotion::PoseGrow(0.55f, 1.2f);
    EXPECT_FLOAT_EQ(over.x, 1);
    EXPECT_NEAR(over.y, 1, 1e-5f);
    EXPECT_LT(TearMotion::PoseGrow(0.5f, 0.5f).x, TearMotion::PoseGrow(0.5f, 0.5f).y);

    // A half turns about the tear front, not about its own origin.
    const Vec2 pivot{0, 50};
    EXPECT_EQ(TearMotion::PeelOffset(0, pivot), Vec2{});
    const Vec2 moved = pivot.Rotated(30) + TearMotion::PeelOffset(30, pivot);
    EXPECT_NEAR(moved.x, pivot.x, 1e-4f);
    EXPECT_NEAR(moved.y, pivot.y, 1e-4f);

    const auto masks = TearMotion::TearFront(0.5f, 200);
    EXPECT_FLOAT_EQ(masks.lower.top, 99);
    EXPECT_FLOAT_EQ(masks.upper.bottom, 100);
    EXPECT_FLOAT_EQ(masks.upper.left, -200);

    // The left half drifts left, the right one right; both fade out by 0.85 s of their fall.
    const TearMotion::Fall fall;
    const auto left = TearMotion::PoseFall({}, 1, fall, 0.5f, 200, 150);
    const auto right = TearMotion::PoseFall({}, -1, fall, 0.5f, 200, 150);
    EXPECT_LT(left.position.x, 0);
    EXPECT_GT(right.position.x, 0);
    EXPECT_FLOAT_EQ(TearMotion::PoseFall({}, 1, fall, 0.4f, 200, 150).alpha, 1);
    EXPECT_FLOAT_EQ(TearMotion::PoseFall({}, 1, fall, 0.85f, 200, 150).alpha, 0);
    EXPECT_NEAR(TearMotion::PoseFall({}, 1, fall, 2, 200, 150).scale.x, 1.18f, 1e-5f);
}

}  // namespace
