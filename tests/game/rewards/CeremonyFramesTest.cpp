#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>

#include "driver/Driver.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Stage.h"
#include "game/rewards/ceremony/RewardLight.h"

namespace {

/// The area that a mesh's triangles cover, in its own units.
float Area(const Mesh& mesh) {
    const auto vertices = mesh.Vertices();
    const auto indices = mesh.Indices();
    float area = 0;
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
        const Vec2 a = vertices[indices[i]].position, b = vertices[indices[i + 1]].position,
                   c = vertices[indices[i + 2]].position;
        area += std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2;
    }
    return area;
}

/// A large reward's flight, from the tap that sends it, drawn as the player sees it. The light behind the tiles covers
/// its circle alone, in plain colour: drawn as a picture of its square it filled a tenth of a screen more in each
/// frame (5.53 screens, 5.33 blended, at worst).
TEST(Ceremony, TheLightOfALargeRewardsFlightFillsOnlyItsCircle) {
    Driver driver;
    driver.Run(
        "skip-intro\nquiet-intros\nreward gold=3000,energy=300,diamond=300,star=30 congrats\nwait 1.9\n"
        "tap TouchToCollect");
    const Ref<Node> light = driver.FindAll("UI_Panel_RecieveReward/BlackBack/Rays").at(0);
    const Ref<RewardLight> graphic = light->GetComponent<RewardLight>();
    ASSERT_TRUE(graphic);
    const float side = light->Size().x;
    const float area = Area(graphic->GetMesh());
    EXPECT_LT(area, 0.79f * side * side) << "no more than its circle";
    EXPECT_GT(area, 0.77f * side * side) << "all of its circle";

    Renderer::Stats worst;
    for (int frame = 0; frame < 150; ++frame) {
        driver.Step();
        const std::optional<Renderer::Stats> stats = Renderer::DrawOffscreen();
        ASSERT_TRUE(stats);
        if (stats->filled > worst.filled) worst = *stats;
    }
    // Some 5.44 screens filled and 5.24 blended.
    EXPECT_LT(worst.filled, 5.49f);
    EXPECT_LT(worst.blended, 5.29f);
    EXPECT_LE(worst.drawCalls, 40);
}

/// The nodes of a tree, hidden ones too.
int NodesUnder(const Node& node) {
    int count = 1;
    for (int i = 0; i < node.ChildCount(); ++i) count += NodesUnder(*node.Child(i));
    return count;
}

/// The icons of a large reward's first flight are made while its tiles are shown: the flight itself makes no nodes,
/// which cost its busiest frames some milliseconds of making and laying out.
TEST(Ceremony, TheFirstFlightOfALargeRewardMakesNoNodes) {
    Driver driver;
    driver.Run("skip-intro\nquiet-intros\nreward gold=3000,energy=300,diamond=300,star=30 congrats\nwait 1.9");
    const Node& root = *Stage::Current().Root();
    const int before = NodesUnder(root);
    driver.Run("tap TouchToCollect");
    int most = NodesUnder(root);
    for (int frame = 0; frame < 150; ++frame) {
        driver.Step();
        most = std::max(most, NodesUnder(root));
    }
    EXPECT_EQ(most, before);
}

}  // namespace
