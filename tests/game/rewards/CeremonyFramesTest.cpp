#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "driver/Driver.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Stage.h"
#include "engine/scene/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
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

/// The stars of a large reward, an icon each, stream out at most 140 a second rather than all within two thirds of
/// one, where their stream lay some twenty deep; of its icons only some trail a ribbon, which would lie unseen under
/// those that follow, and the last ones do. The rest show only once they have left the pile in which they swing back
/// at first, and every icon shows long before it lands. Their counter stays over the screen and counts up as they
/// land.
TEST(Ceremony, AGreatManyStarsStreamOutAndAreCountedAsTheyLand) {
    Driver driver;
    driver.Run("skip-intro\nquiet-intros\nreward star=190 congrats\nwait 1.9\ntap TouchToCollect");
    const Ref<Node> flights = driver.FindAll("RewardHud/Flights").at(0);
    const Ref<Node> panel = driver.FindAll("RewardHud/Top/StarPanel").at(0);
    const Ref<Label> label = panel->Find("label")->GetComponent<Label>();
    const auto shown = [&] {
        std::string digits = label->Text();
        std::erase(digits, ',');
        return std::stoi(digits);
    };
    const int before = shown();
    // Each flight: when it left and landed, on game time, and whether its icon trailed a ribbon. Icons fly again.
    struct Flight {
        double left = 0, landed = -1, shown = -1;
        bool ribbon = false;
    };
    std::vector<Flight> flown;
    std::map<const Node*, std::size_t> flying;
    int mostInTheAir = 0, mostRibbons = 0;
    for (int frame = 0; frame < 600 && (flown.empty() || !flying.empty()); ++frame) {
        driver.Step();
        const double now = Time::Now();
        int ribbons = 0;
        for (int i = 0; i < flights->ChildCount(); ++i) {
            const Node* icon = flights->Child(i);
            const Node* trail = icon->Find("CometTrail");
            const bool trails = trail && trail->ActiveSelf();
            if (!icon->ActiveSelf()) {
                if (const auto was = flying.find(icon); was != flying.end()) {
                    flown[was->second].landed = now;
                    flying.erase(was);
                }
                continue;
            }
            ribbons += trails;
            if (flying.try_emplace(icon, flown.size()).second) flown.push_back({.left = now, .ribbon = trails});
            Flight& flight = flown[flying.at(icon)];
            if (flight.shown < 0 && icon->Find("picture")->GetComponent<Image>()->GetColor().a > 0) flight.shown = now;
        }
        mostInTheAir = std::max(mostInTheAir, static_cast<int>(flying.size()));
        mostRibbons = std::max(mostRibbons, ribbons);
        ASSERT_EQ(panel->Parent()->Name(), "Top") << "over the screen while any flies, at frame " << frame;
        // The count follows the landings, within a few of them.
        const auto landedBy = [&](double by) {
            return std::ranges::count_if(
                flown, [&](const Flight& flight) { return flight.landed >= 0 && flight.landed <= by; });
        };
        EXPECT_GE(shown() - before, landedBy(now - 0.2) - 10) << "at frame " << frame;
        EXPECT_LE(shown() - before, landedBy(now + 0.2) + 10) << "at frame " << frame;
    }
    ASSERT_EQ(flown.size(), 190u);
    EXPECT_TRUE(flying.empty());
    EXPECT_EQ(shown(), before + 190);
    // Some 1.4 seconds of leaving, where all left within 0.7.
    EXPECT_GT(flown.back().left - flown.front().left, 1.2);
    EXPECT_LT(mostInTheAir, 130);
    EXPECT_LT(mostRibbons, 40);
    int unseenAtFirst = 0, withoutRibbons = 0;
    for (const Flight& flight : flown) {
        if (flight.left >= flown.back().left - 0.05)
            EXPECT_TRUE(flight.ribbon) << "one of the last, which nothing follows";
        ASSERT_GE(flight.shown, flight.left) << "every icon shows";
        EXPECT_LT(flight.shown - flight.left, 0.35) << "once it leaves the pile";
        EXPECT_GT(flight.landed - flight.shown, 0.25) << "long before it lands";
        if (flight.ribbon) EXPECT_EQ(flight.shown, flight.left) << "a ribbon's icon shows from the start";
        withoutRibbons += !flight.ribbon;
        unseenAtFirst += flight.shown > flight.left;
    }
    EXPECT_GT(withoutRibbons, 120);
    EXPECT_EQ(unseenAtFirst, withoutRibbons) << "each icon without a ribbon shows only once it has left the pile";
}

}  // namespace
