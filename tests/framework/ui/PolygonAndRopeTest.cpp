#include <random>

#include "engine/ui/Input.h"
#include "framework/ui/drawing/PolyDrawer.h"
#include "framework/ui/drawing/Rope2.h"
#include "support/StageTest.h"

namespace {

using PolygonAndRope = StageTest;

TEST_F(PolygonAndRope, EarsAreClippedInOrder) {
    const Ref<PolyDrawer> drawer = Make<PolyDrawer>();
    std::vector<Vec2> square{{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    drawer->draw(square);
    EXPECT_TRUE(square.empty());
    EXPECT_EQ(drawer->Triangles(), (std::vector<std::array<int, 3>>{{3, 0, 1}, {3, 1, 2}}));
}

TEST_F(PolygonAndRope, TrianglesCoverAConcaveOutlineExactly) {
    const Ref<PolyDrawer> drawer = Make<PolyDrawer>();
    const std::pair<std::vector<Vec2>, float> cases[] = {
        {{{0, 0}, {0, 2}, {1, 2}, {1, 1}, {2, 1}, {2, 0}}, 3},
        {{{0, 0}, {0, 3}, {1, 3}, {1, 1}, {2, 1}, {2, 3}, {3, 3}, {3, 0}}, 7},
        {{{0, 0}, {0, 1}, {0, 2}, {2, 2}, {1, 1}, {2, 0}}, 3},
    };
    for (const auto& [outline, expected] : cases) {
        std::vector<Vec2> points = outline;
        drawer->draw(points);
        float area = 0;
        for (const auto& [a, b, c] : drawer->Triangles()) {
            area += std::abs(Cross(outline[b] - outline[a], outline[c] - outline[a])) / 2;
        }
        EXPECT_EQ(area, expected);
    }
}

TEST_F(PolygonAndRope, AnyScribbleEnds) {
    const Ref<PolyDrawer> drawer = Make<PolyDrawer>();
    std::mt19937 chance(1);
    for (std::size_t round = 0; round < 500; ++round) {
        std::vector<Vec2> points(round % 9);
        for (Vec2& point : points) point = {static_cast<float>(chance() % 3), static_cast<float>(chance() % 3)};
        drawer->draw(points);
        EXPECT_LE(drawer->GetMesh().Indices().size(), round % 9 * 3);
    }
}

TEST_F(PolygonAndRope, TheRopeHangsFromThePointer) {
    Input::FeedPointerMove({360, 1040});
    RunFrames();
    const Ref<Rope2> rope = Make<Rope2>();
    RunFrames(3);
    Input::FeedPointerMove({360, 1050});
    RunSeconds(3);
    EXPECT_EQ(rope->Segments().front().posNow, Input::PointerWorldPosition());
    EXPECT_NEAR(rope->Segments().back().posNow.y, 4.1f - 34 * 0.08f, 0.2f);
}

}  // namespace
