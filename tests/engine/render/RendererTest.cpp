#include "engine/render/Renderer.h"

#include <chrono>
#include <cmath>
#include <functional>
#include <optional>
#include <random>
#include <thread>
#include <tuple>

#include "engine/animation/Rig.h"
#include "engine/animation/RigData.h"
#include "engine/core/AtlasPage.h"
#include "engine/io/Files.h"
#include "engine/io/Paths.h"
#include "engine/render/DrawList.h"
#include "engine/render/Painter.h"
#include "engine/render/Texture.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/HitTest.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/SortingOverride.h"
#include "support/StageTest.h"
#include "support/TestSprites.h"

namespace {

std::string Hex(Color32 color) {
    return fmt::format("{:02x}{:02x}{:02x}", color.r, color.g, color.b);
}

/// The most that a channel of one pixel differs between two pictures of the same size.
int MostApart(const std::vector<Color32>& a, const std::vector<Color32>& b) {
    int most = a.size() == b.size() ? 0 : 255;
    for (std::size_t i = 0; i < std::min(a.size(), b.size()); ++i) {
        most = std::max({most, std::abs(a[i].r - b[i].r), std::abs(a[i].g - b[i].g), std::abs(a[i].b - b[i].b)});
    }
    return most;
}

class Drawing : public StageTest {
protected:
    void SetUp() override {
        stage.SetScreenSize({180, 320});
        RegisterTestAtlas("first", {"white1"});
        RegisterTestAtlas("second", {"white2"});
        RegisterTestAtlas("third", {"white3"});
    }

    Color32 PixelAt(const Picture& shot, Vec2 canvas) const {
        const Vec2 pixel = stage.CanvasToScreen(canvas);
        return shot.At(static_cast<int>(pixel.x), shot.height - 1 - static_cast<int>(pixel.y));
    }
};

struct Probe {
    Vec2 at;
    std::string color;
    std::string hit;
};

TEST_F(Drawing, WhatShowsIsWhatThePointerHits) {
    const std::string red = R"(<Image name="red" color="#f00" size="400"/>)";
    const std::vector<std::pair<std::string, std::vector<Probe>>> cases = {
        {red + R"(<Image name="blue" color="#00f" pos="0 100"/>)",
         {{{0, 100}, "0000ff", "blue"}, {{0, -100}, "ff0000", "red"}, {{0, 300}, "000000", ""}}},
        {R"(<Image name="blue" color="#00f"><SortingOverride order="1"/></Image>)" + red, {{{}, "0000ff", "blue"}}},
        {red + R"(<Image color="#00f"><SortingOverride order="-1"/></Image>)", {{{}, "ff0000", "red"}}},
        {red + R"(<Image color="#00f" raycast="false"/><Image active="false"/>)", {{{}, "0000ff", "red"}}},
        {R"(<Node><DrawBackwards/>)" + red + R"(<Image name="blue" color="#00f" pos="0 100"/></Node>)",
         {{{0, 100}, "ff0000", "red"}}},
        {R"(<Node><CanvasGroup alpha="0.4"/><Node><CanvasGroup alpha="0.5" blocksRaycasts="false"/>)" + red +
             "</Node></Node>",
         {{{}, "330000", ""}}},
        {R"(<Node><CanvasGroup alpha="0"/><Node><CanvasGroup ignoreParentGroups="true"/>)" + red + "</Node></Node>",
         {{{}, "ff0000", "red"}}},
        {R"(<Node size="200"><RectMask/><Node pos="100 0" size="200"><RectMask/>)" + red + "</Node></Node>",
         {{{50, 0}, "ff0000", "red"}, {{-50, 0}, "000000", ""}, {{150, 0}, "000000", ""}}},
        {R"(<Node><RectMask/><Node><SortingOverride/>)" + red + "</Node></Node>", {{{150, 0}, "ff0000", "red"}}},
        // Overrides of one order are drawn as the tree is, however deep each lies, and inside their groups.
        {R"(<Node><Node><Image name="blue" color="#00f"><SortingOverride order="1"/></Image></Node></Node>
            <Image name="green" color="#0f0"><SortingOverride order="1"/></Image>)" +
             red,
         {{{}, "00ff00", "green"}}},
        {R"(<Image name="green" color="#0f0"><SortingOverride order="1"/></Image><Node><Node><Image name="blue"
            color="#00f"><SortingOverride order="1"/></Image></Node></Node>)" +
             red,
         {{{}, "0000ff", "blue"}}},
        {R"(<Node><DrawBackwards/><Image name="blue" color="#00f"><SortingOverride order="1"/></Image>
            <Image name="green" color="#0f0"><SortingOverride order="1"/></Image></Node>)" +
             red,
         {{{}, "0000ff", "blue"}}},
        {R"(<Image name="blue" color="#00f"><SortingOverride order="2"/><Image name="green" color="#0f0">
            <SortingOverride order="1"/></Image></Image>)" +
             red,
         {{{}, "0000ff", "blue"}}},
        {R"(<Node active="false"><Image name="blue" color="#00f"><SortingOverride order="1"/></Image></Node>)" + red,
         {{{}, "ff0000", "red"}}},
        {R"(<Node><CanvasGroup alpha="0.4"/><Image name="blue" color="#00f"><SortingOverride order="1"/></Image>
            </Node>)" +
             red,
         {{{}, "990066", "blue"}}},
        // A local override is lifted over the rest of its group only, and keeps its clip but not the group's masks.
        {R"(<Node><SortingGroup/><Image name="blue" color="#00f" size="200"><SortingOverride order="1" local="true"/>
            </Image>)" +
             red + R"(</Node><Image name="green" color="#0f0" size="100"/>)",
         {{{}, "00ff00", "green"}, {{75, 0}, "0000ff", "blue"}, {{150, 0}, "ff0000", "red"}}},
        {R"(<Image name="blue" color="#00f" size="200"><SortingOverride order="1" local="true"/></Image>)" + red,
         {{{}, "ff0000", "red"}}},
        {R"(<Node><SortingGroup/><Node size="200"><RectMask/><Image name="blue" color="#00f" size="300">
            <SortingOverride local="true"/></Image></Node>)" +
             red + "</Node>",
         {{{50, 0}, "0000ff", "blue"}, {{150, 0}, "ff0000", "red"}}},
        {R"(<Node><SortingGroup/><Image size="200" raycast="false"><Mask showGraphic="false"/>
            <Image name="blue" color="#00f" size="300"><SortingOverride local="true"/></Image></Image>)" +
             red + "</Node>",
         {{{120, 0}, "0000ff", "blue"}, {{170, 0}, "ff0000", "red"}}},
        {R"(<Image size="200" rotation="45" raycast="false"><Mask showGraphic="false"/>)" + red + "</Image>",
         {{{120, 0}, "ff0000", "red"}, {{90, 90}, "000000", ""}}},
        {R"(<Image name="outer" size="300"><Mask/><Image raycast="false" color="#00f"><Mask inverse="true"/>)" + red +
             R"(</Image></Image>)",
         {{{}, "0000ff", "outer"}, {{100, 0}, "ff0000", "red"}, {{180, 0}, "000000", ""}}},
        {R"(<Image raycast="false"><Mask/><Image name="dim" color="#00f" size="400" outsideMask="true"/></Image>)",
         {{{}, "ffffff", ""}, {{150, 0}, "0000ff", "dim"}}},
        // A mask must leave nothing behind for the next one.
        {R"(<Image pos="-100 0" raycast="false"><Mask/></Image><Image raycast="false" pos="100 0"><Mask/>
            <Image name="red" color="#f00" size="700"/></Image>)",
         {{{-100, 0}, "ffffff", ""}, {{100, 0}, "ff0000", "red"}}},
        {red + R"(<Image color="#00f" material="additive" scale="-1 1" name="light"/><Image scale="0"/>)",
         {{{}, "ff00ff", "light"}}},
        {R"(<Image name="a" type="filled" fillMethod="radial" fillOrigin="top" fillAmount="0.3" size="400"/>)",
         {{{100, 100}, "ffffff", "a"},
          {{150, -20}, "ffffff", "a"},
          {{50, -100}, "000000", "a"},
          {{-50, 100}, "000000", "a"}}},
        {R"(<Image name="a" type="filled" fillOrigin="right" fillAmount="0.25" size="400"/>)",
         {{{120, 0}, "ffffff", "a"}, {{80, 0}, "000000", "a"}}},
    };
    for (const auto& [xml, probes] : cases) {
        SCOPED_TRACE(xml);
        const Ref<Node> screen = Screens::InstantiateText("<Node>" + xml + "</Node>");
        const Picture shot = Renderer::Screenshot().value();
        for (const Probe& probe : probes) {
            const Graphic* hit = HitTest::Topmost(probe.at / kUnitsPerWorldUnit);
            EXPECT_EQ(Hex(PixelAt(shot, probe.at)), probe.color) << probe.at.x << " " << probe.at.y;
            EXPECT_EQ(hit ? hit->GetNode()->Name() : "", probe.hit) << probe.at.x << " " << probe.at.y;
        }
        screen->DestroyNow();
    }
}

TEST_F(Drawing, AnOverrideLiftsItsSubtreeWhileItAndItsNodesAreOnAndNotOnceGone) {
    const Ref<Node> screen = Screens::InstantiateText(
        R"(<Node><Node name="holder"><Image name="blue" color="#00f"><SortingOverride order="1"/></Image></Node>
            <Image name="green" color="#0f0"/><Image name="red" color="#f00" size="400"/></Node>)");
    Node& holder = *screen->Find("holder");
    Node& blue = *holder.Find("blue");
    SortingOverride& sorting = *blue.GetComponent<SortingOverride>();
    const auto shows = [&] {
        const Graphic* hit = HitTest::Topmost({});
        EXPECT_EQ(Hex(PixelAt(Renderer::Screenshot().value(), {})),
                  hit && hit->GetNode() == &blue ? "0000ff" : "ff0000");
        return hit ? hit->GetNode()->Name() : "";
    };
    EXPECT_EQ(shows(), "blue");
    sorting.SetEnabled(false);
    EXPECT_EQ(shows(), "red");
    sorting.SetEnabled(true);
    EXPECT_EQ(shows(), "blue");
    holder.SetActive(false);
    EXPECT_EQ(shows(), "red");
    holder.SetActive(true);
    EXPECT_EQ(shows(), "blue");
    // Moved out from below the screen's root, it is drawn and hit on its own root.
    blue.SetParent(nullptr);
    EXPECT_EQ(shows(), "blue");
    blue.DestroyNow();
    EXPECT_EQ(shows(), "red");
    // One added to a node that shows lifts it at once.
    Node& green = *screen->Find("green");
    green.AddComponent<SortingOverride>()->SetOrder(1);
    EXPECT_EQ(Hex(PixelAt(Renderer::Screenshot().value(), {})), "00ff00");
    EXPECT_EQ(HitTest::Topmost({})->GetNode(), &green);
    screen->DestroyNow();
}

TEST_F(Drawing, MaterialsChangeTheColours) {
    const SpritePtr red = Sprite::Create(Texture::FromPicture(Picture(2, 2, {255, 0, 0})));
    const std::pair<std::string, std::string> cases[] = {
        {R"(<Image material="grey"/>)", "4c4c4c"},
        {R"(<Image material="silhouette" color="#0f0"/>)", "00ff00"},
        {R"(<Image><ToneEffect tone="negative" blur="1"/></Image>)", "00ffff"},
        {R"(<Image><ToneEffect enabled="false"/></Image>)", "ff0000"},
        {R"(<Image><ShineEffect brightness="4"/></Image>)", "ffffff"},
        {R"(<Image><ShineEffect factor="0.01"/></Image>)", "ff0000"},
    };
    for (const auto& [xml, color] : cases) {
        const Ref<Node> node = Screens::InstantiateText(xml);
        node->GetComponent<Image>()->SetSprite(red);
        EXPECT_EQ(Hex(PixelAt(Renderer::Screenshot().value(), {})), color) << xml;
        node->DestroyNow();
    }
}

TEST_F(Drawing, GraphicsWhoseMaterialsAreAlikeShareADrawCallAndEachShinesInItsOwnPlace) {
    const auto row = [](const std::string& effect) {
        std::string xml = "<Node>";
        for (int i = 0; i < 6; ++i) {
            xml += fmt::format(R"(<Image sprite="white1" size="24" pos="{} 0">{}</Image>)", i * 30 - 75, effect);
        }
        return xml + "</Node>";
    };
    const std::pair<std::string, int> cases[] = {
        {row(R"(<ToneEffect tone="grey"/>)"), 1},
        {row(R"(<ShineEffect factor="0.3"/>)"), 1},
        // A blur reads the bounds of each picture.
        {row(R"(<ToneEffect blur="1"/>)"), 6},
    };
    for (const auto& [xml, calls] : cases) {
        const Ref<Node> screen = Screens::InstantiateText(xml);
        stage.Step(0);
        EXPECT_EQ(Renderer::Prepare().drawCalls, calls) << xml;
        screen->DestroyNow();
    }

    // Two in one call, a band of light across the left of each.
    const SpritePtr red = Sprite::Create(Texture::FromPicture(Picture(2, 2, {255, 0, 0})));
    const Ref<Node> screen = Screens::InstantiateText(R"(<Node>
        <Image size="40" pos="-50 0"><ShineEffect factor="0.3" angle="0" width="0.2" softness="0.01" brightness="4"/></Image>
        <Image size="40" pos="50 0"><ShineEffect factor="0.3" angle="0" width="0.2" softness="0.01" brightness="4"/></Image>
        </Node>)");
    for (const Ref<Image>& image : screen->GetComponentsInChildren<Image>()) image->SetSprite(red);
    stage.Step(0);
    EXPECT_EQ(Renderer::Prepare().drawCalls, 1);
    const Picture shot = Renderer::Screenshot().value();
    for (const float x : {-50.f, 50.f}) {
        EXPECT_EQ(Hex(PixelAt(shot, {x - 8, 0})), "ffffff") << x;
        EXPECT_EQ(Hex(PixelAt(shot, {x + 12, 0})), "ff0000") << x;
    }
}

TEST_F(Drawing, ARowWhoseSlotsLeanLeftSharesDrawCallsWhenDrawnBackwards) {
    // Each slot's first picture reaches over the slot to its left, under the slot's second picture.
    const auto drawCalls = [](const std::string& order) {
        const Ref<Node> screen = Screens::InstantiateText(R"(<Grid cell="20 20" spacing="0" columns="8">)" + order +
                                                          R"(<Repeat count="8"><Node>
              <Image sprite="white1" size="30 20" pos="-5 0"/><Image sprite="white2" size="20 20"/>
            </Node></Repeat></Grid>)");
        const int calls = Renderer::Prepare().drawCalls;
        screen->DestroyNow();
        return calls;
    };
    EXPECT_EQ(drawCalls(""), 16);
    EXPECT_EQ(drawCalls("<DrawBackwards/>"), 2);
}

TEST_F(Drawing, AFrameTellsHowMuchOfTheScreenItFillsAndBlends) {
    // An opaque ground, hidden wholly by another; a quarter of the screen over it, and an image half out of view.
    const Ref<Node> screen = Screens::InstantiateText(R"(<Node anchor="fill">
        <Image anchor="fill" color="#123"/><Image anchor="fill" color="#345"/>
        <Image sprite="white2" color="#fff8" size="360 640"/><Image color="#fff" size="360 640" pos="360 0"/></Node>)");
    Renderer::Stats stats = Renderer::Prepare();
    const int calls = stats.drawCalls;
    // Less what the white one hides of the ground, but for a pixel round it: 43 by 158 of 180 by 320.
    EXPECT_NEAR(stats.filled, 1.375f - 43 * 158 / (180.f * 320), 1e-4);
    // The white one is solid, and drawn without blending with the ground: the see-through quarter alone blends.
    EXPECT_FLOAT_EQ(stats.blended, 0.25f);
    EXPECT_EQ(stats.repainted, 0);
    // Drawn once it has stayed for a frame, the screen is kept as one picture, painted as the frame is drawn (less what
    // the white one hides), and that alone is drawn after.
    // The calls that paint it count with the frame's own.
    stats = Renderer::DrawOffscreen().value();
    EXPECT_NEAR(stats.repainted, 1.375f - 43 * 158 / (180.f * 320), 1e-4);
    EXPECT_EQ(stats.drawCalls, calls + 1);
    stats = Renderer::DrawOffscreen().value();
    EXPECT_EQ(stats.repainted, 0);
    EXPECT_EQ(stats.drawCalls, 1);
    EXPECT_FLOAT_EQ(stats.filled, 1);
    EXPECT_EQ(stats.blended, 0);
    // The picture lies a texel on each pixel, and is read from the nearest texel alone.
    EXPECT_FLOAT_EQ(Renderer::LastCost().onPixels, 1);
    screen->DestroyNow();
}

TEST_F(Drawing, InterleavedTexturesShareDrawCallsAndWhatIsOutOfViewIsLeftOut) {
    Screens::InstantiateText(R"(
        <Node><Grid cell="40 20" spacing="0" columns="7"><Repeat count="63">
          <Image sprite="white1"><Image sprite="white2"/><Image sprite="white2" material="additive"/><Image size="8"/></Image>
        </Repeat></Grid>
        <Image pos="2000 0" material="grey"/><Node><RectMask/><Image pos="200 0" material="grey"/></Node></Node>)");
    const Renderer::Stats stats = Renderer::Prepare();
    EXPECT_EQ(stats.drawCalls, 3);
    EXPECT_EQ(stats.graphics, 63 * 4);
}

TEST_F(Drawing, AScrolledListDrawsItsRowsInViewAndWhatHangsIntoViewFromRowsOutsideIt) {
    // Fifty rows of 40 in a view of 200; each row's badge hangs 60 to 80 units below the row.
    const Ref<Node> screen = Screens::InstantiateText(R"(
        <ScrollView size="200 200" content="@content"><RectMask/>
          <Column id="content" anchor="fill-top" spacing="0"><Repeat count="50">
            <Image sprite="white1" size="200 40"><Image size="20" pos="0 -80"/></Image>
          </Repeat></Column>
        </ScrollView>)");
    auto& list = *screen->GetComponent<ScrollView>();
    // The view shows the content from 900 to 1100 down, then its last 200.
    for (const auto& [position, rows, badges] : {std::tuple{0.5f, 6, 6}, {0.f, 5, 5}, {1.f, 5, 3}}) {
        list.SetVerticalNormalizedPosition(position);
        EXPECT_EQ(Renderer::Prepare().graphics, rows + badges) << position;
    }
}

TEST_F(Drawing, LocalOverridesOfAGroupShareDrawCalls) {
    // Each label overlaps the next figure, so that drawn in place they alternate textures.
    const auto row = [](const std::string& label) {
        std::string xml = "<Node>";
        for (int i = 0; i < 12; ++i) {
            xml += fmt::format(
                R"(<Image sprite="white1" size="40" pos="{} 0"><Image sprite="white2" size="30" pos="20 0">{}
                                  </Image></Image>)",
                i * 30 - 180, label);
        }
        return xml + "</Node>";
    };
    const std::pair<std::string, int> cases[] = {
        {row(""), 24},
        {row(R"(<SortingOverride local="true"/>)"), 24},
        {"<Node><SortingGroup/>" + row(R"(<SortingOverride local="true"/>)") + "</Node>", 2},
    };
    for (const auto& [xml, calls] : cases) {
        const Ref<Node> screen = Screens::InstantiateText(xml);
        EXPECT_EQ(Renderer::Prepare().drawCalls, calls) << xml;
        screen->DestroyNow();
    }
}

TEST_F(Drawing, RoomsOfTheirOwnAtlasesShareTheCallsOfWhatStandsInThem) {
    // Each room has its own atlas; the figures over them share one.
    std::string xml = "<Node>";
    for (int i = 0; i < 6; ++i) {
        xml += fmt::format(R"(<Image sprite="{}" size="100 40" pos="0 {}"><Image sprite="white2" size="20"/></Image>)",
                           i % 2 ? "white1" : "white3", i * 50 - 150);
    }
    Screens::InstantiateText(xml + "</Node>");
    EXPECT_EQ(Renderer::Prepare().drawCalls, 3);
}

TEST_F(Drawing, BatchingNeverChangesWhatIsOnTop) {
    std::mt19937 chance(7);
    const auto upTo = [&](int limit) { return static_cast<float>(chance() % limit); };
    for (int i = 0; i < 200; ++i) {
        const Ref<Image> image = Make<Image>();
        image->SetSprite(Sprite::Find(std::array{"white1", "white2", "white3", "none"}[chance() % 4]));
        image->SetColor(Color::Hex(chance()));
        image->GetNode()->SetLocalPosition(Vec2{upTo(180) - 90, upTo(320) - 160} * 4);
        image->GetNode()->SetSize(Vec2{upTo(20) + 1, upTo(20) + 1} * 8);
    }
    EXPECT_LT(Renderer::Prepare().drawCalls, 30);

    const Picture shot = Renderer::Screenshot().value();
    for (int i = 0; i < 2000; ++i) {
        const Vec2 point = stage.ScreenToCanvas({upTo(180) + 0.5f, upTo(320) + 0.5f});
        const Graphic* top = HitTest::Topmost(point / kUnitsPerWorldUnit);
        ASSERT_EQ(Hex(PixelAt(shot, point)), Hex(top ? top->GetColor() : Color::Black()));
    }
}

// The hit test keeps boxes around the branches between its searches, to pass over those that the pointer is not on:
// whatever moves, turns, grows, comes or becomes active after a search must be found by the next.
TEST_F(Drawing, ThePointerHitsWhatShowsAfterTheSceneChanges) {
    std::mt19937 chance(11);
    const auto upTo = [&](int limit) { return static_cast<int>(chance() % limit); };
    // Places and sizes fall on whole pixels (four units), turns on right angles, so that no edge meets a pixel's
    // middle.
    const auto step = [&](int limit) { return static_cast<float>(4 * (upTo(2 * limit + 1) - limit)); };
    std::vector<Ref<Node>> groups, nodes;
    const auto image = [&](Node* parent) {
        const Ref<Image> made = Make<Image>(parent);
        made->SetColor(Color::Hex(chance() | 0xff));
        made->GetNode()->SetLocalPosition({step(40), step(60)});
        made->GetNode()->SetSize(Vec2{static_cast<float>(upTo(20) + 1), static_cast<float>(upTo(20) + 1)} * 8);
        made->GetNode()->SetActive(upTo(4) > 0);
        nodes.push_back(made->GetNode());
    };
    for (int g = 0; g < 6; ++g) {
        const Ref<Node> group = Node::Create("group");
        group->SetLocalPosition({step(40), step(60)});
        group->SetSize({160, 160});
        groups.push_back(group);
        for (int i = 0; i < 6; ++i) image(group);
        // One that fills its group, and grows with it.
        image(group);
        nodes.back()->SetAnchors({0, 0}, {1, 1});
        nodes.back()->SetOffsets({}, {});
        // And a group within the group.
        const Ref<Node> inner = Node::Create("inner", group);
        inner->SetLocalPosition({step(20), step(20)});
        groups.push_back(inner);
        image(inner);
    }
    const std::vector<std::function<void()>> changes = {
        [&] { groups[upTo(groups.size())]->SetLocalPosition({step(40), step(60)}); },
        [&] { groups[upTo(groups.size())]->SetScale(upTo(2) ? 2.f : 1.f); },
        [&] { groups[upTo(groups.size())]->SetRotation(90.f * upTo(4)); },
        [&] { groups[upTo(groups.size())]->SetSize(Vec2{static_cast<float>(upTo(40) + 1), 20} * 8); },
        [&] { nodes[upTo(nodes.size())]->SetLocalPosition({step(40), step(60)}); },
        [&] { nodes[upTo(nodes.size())]->SetSize(Vec2{static_cast<float>(upTo(40) + 1), 30} * 8); },
        [&] {
            const Ref<Node> node = nodes[upTo(nodes.size())];
            node->SetActive(!node->ActiveSelf());
        },
        [&] { groups[upTo(groups.size())]->SetActive(upTo(3) > 0); },
        [&] { nodes[upTo(nodes.size())]->SetParent(groups[upTo(groups.size())]); },
        [&] { image(groups[upTo(groups.size())]); },
        [&] { nodes[upTo(nodes.size())]->SetAsFirstSibling(); },
    };
    for (int round = 0; round < 60; ++round) {
        SCOPED_TRACE(round);
        const Picture shot = Renderer::Screenshot().value();
        for (int i = 0; i < 300; ++i) {
            const Vec2 point = stage.ScreenToCanvas({upTo(180) + 0.5f, upTo(320) + 0.5f});
            const Graphic* top = HitTest::Topmost(point / kUnitsPerWorldUnit);
            ASSERT_EQ(Hex(PixelAt(shot, point)), Hex(top ? top->GetColor() : Color::Black()))
                << point.x << " " << point.y;
        }
        changes[upTo(changes.size())]();
    }

    // A graphic that starts to take hits after a search, where none did.
    const Ref<Node> far = Node::Create("far");
    far->SetLocalPosition({2000, 0});
    const Ref<Image> late = Make<Image>(far);
    late->SetRaycastTarget(false);
    EXPECT_EQ(HitTest::Topmost(Vec2{2000, 0} / kUnitsPerWorldUnit), nullptr);
    late->SetRaycastTarget(true);
    EXPECT_EQ(HitTest::Topmost(Vec2{2000, 0} / kUnitsPerWorldUnit), late.Get());
    late->SetRaycastTarget(false);
    const Ref<Image> added = late->GetNode()->AddComponent<Image>();
    EXPECT_EQ(HitTest::Topmost(Vec2{2000, 0} / kUnitsPerWorldUnit), added.Get());
}

TEST_F(Drawing, NothingIsDrawnThatAnOpaqueQuadOverTheScreenHides) {
    const std::string under =
        R"(<Image sprite="white1" color="#f00" pos="0 -300"/><Image sprite="white2" pos="0 300"/>)";
    const std::string over = R"(<Image name="top" color="#0f0" size="100 10"/>)";
    const std::pair<std::string, bool> cases[] = {
        {R"(<Image anchor="fill" color="#00f"/>)", true},
        {R"(<Image size="2000" color="#00f"/>)", true},
        // These let what is under them show, or may leave some of the screen bare.
        {R"(<Image anchor="fill" color="#0000ff80"/>)", false},
        {R"(<Node><CanvasGroup alpha="0.5"/><Image anchor="fill" color="#00f"/></Node>)", false},
        {R"(<Image anchor="fill" sprite="white3" color="#00f"/>)", false},
        {R"(<Image size="2000" rotation="10" color="#00f"/>)", false},
        {R"(<Image size="300" color="#00f"/>)", false},
        {R"(<Image anchor="fill" color="#00f" material="additive"/>)", false},
        {R"(<Node size="200"><RectMask/><Image anchor="fill" color="#00f"/></Node>)", false},
        {R"(<Image size="300" raycast="false"><Mask showGraphic="false"/><Image size="2000" color="#00f"/></Image>)",
         false},
    };
    for (const auto& [cover, hides] : cases) {
        SCOPED_TRACE(cover);
        const Ref<Node> screen = Screens::InstantiateText(R"(<Node anchor="fill">)" + under + cover + over + "</Node>");
        const Picture shot = Renderer::Screenshot().value();
        EXPECT_EQ(Renderer::Prepare().graphics, hides ? 2 : 4);
        EXPECT_EQ(Hex(PixelAt(shot, {})), "00ff00");
        if (hides) EXPECT_EQ(Hex(PixelAt(shot, {0, 100})), "0000ff");
        screen->DestroyNow();
    }
}

TEST_F(Drawing, WhatStaysUnderAWindowIsDrawnOnceAndShowsAsItIsUntilItChanges) {
    std::mt19937 chance(11);
    std::string board = R"(<Node anchor="fill"><Image anchor="fill" color="#345"/>)";
    for (int i = 0; i < 60; ++i) {
        board +=
            fmt::format(R"(<Image {} color="#{:06x}c0" pos="{} {}" size="{} {}" rotation="{}"/>)",
                        std::array{R"(sprite="white1")", R"(sprite="white2")", ""}[chance() % 3], chance() % 0x1000000,
                        static_cast<int>(chance() % 700) - 350, static_cast<int>(chance() % 1200) - 600,
                        chance() % 200 + 10, chance() % 200 + 10, chance() % 90);
    }
    const Ref<Node> scene = Screens::InstantiateText(
        board +
        R"(<Image name="piece" color="#ff0" size="80"/><Image name="far" color="#0ff" size="60" pos="0 560"/></Node>)");
    const Ref<Node> window = Screens::InstantiateText(R"(<Node anchor="fill"><Image anchor="fill" color="#00000080"/>
        <Image name="panel" sprite="white2" color="#fff8" size="300 200"/></Node>)");
    Node& piece = *scene->Find("piece");
    Node& far = *scene->Find("far");
    Node& panel = *window->Find("panel");
    Image& pieceImage = *piece.GetComponent<Image>();
    // Each frame as the screen shows it, and as it is when all is drawn afresh.
    const auto shown = [&] { return Renderer::Screenshot().value().pixels; };
    const auto afresh = [&] {
        Node& root = *stage.Root();
        return Renderer::Capture(root, root.LocalRect(), 180, 320).value().pixels;
    };

    const auto first = shown();
    EXPECT_EQ(first, afresh());
    const int callsDrawingAll = Renderer::Prepare().drawCalls;
    for (int frame = 0; frame < 2; ++frame) EXPECT_EQ(shown(), first);
    // The window over one picture of the scene.
    EXPECT_EQ(Renderer::Prepare().drawCalls, 2);
    EXPECT_GT(callsDrawingAll, 2);

    // The window may move over it.
    panel.SetLocalPosition({0, 300});
    const auto moved = shown();
    EXPECT_EQ(Renderer::Prepare().drawCalls, 2);
    EXPECT_EQ(moved, afresh());
    panel.SetLocalPosition({0, 0});
    EXPECT_EQ(shown(), first);

    // What changes under it shows at once, whether it moves, changes colour or is drawn with other pixels, and much
    // or little of it.
    const TexturePtr page = Texture::FromPicture(Picture(2, 2, {255, 255, 255}));
    const Color32 blue{0, 0, 255};
    const std::array<Color32, 4> bluePixels{blue, blue, blue, blue};
    // A small change is drawn over the kept picture in its own frame, and the picture is brought up to date once it
    // stands still; one over most of the screen is drawn whole until it stays still.
    struct Change {
        std::string name;
        std::function<void()> make;
        bool keptAtOnce;
    };
    const Change changes[] = {
        {"moved", [&] { piece.SetLocalPosition({200, 0}); }, true},
        // Each brought up to date where it is, rather than all that lies between them.
        {"moved with another far from it",
         [&] { piece.SetLocalPosition({220, 0}), far.SetLocalPosition({-300, -560}); }, true},
        {"coloured", [&] { pieceImage.SetColor({1, 0, 0, 1}); }, true},
        {"given a sprite", [&] { pieceImage.SetSprite(Sprite::Create(page)), pieceImage.SetColor(Color::White()); },
         true},
        {"its pixels written", [&] { page->Write(0, 0, 2, 2, bluePixels.data(), 8); }, true},
        {"grown over most of the screen", [&] { piece.SetSize({700, 1200}); }, false},
        {"shrunk again", [&] { piece.SetSize({80, 80}); }, false},
        // What comes or goes is found among the rest, even as others move.
        {"gone", [&] { piece.SetActive(false), far.SetLocalPosition({-300, -500}); }, true},
        // What has just come is drawn over the picture too, and joins it once it has stayed for a frame.
        {"back", [&] { piece.SetActive(true); }, true},
    };
    for (const auto& [change, make, keptAtOnce] : changes) {
        SCOPED_TRACE(change);
        make();
        const auto changed = shown();
        EXPECT_EQ(changed, afresh());
        EXPECT_EQ(Renderer::Prepare().drawCalls < callsDrawingAll, keptAtOnce);
        EXPECT_EQ(shown(), changed);
        EXPECT_EQ(Renderer::Prepare().drawCalls, 2);
    }

    // What keeps moving a little is drawn over the picture each frame, as it stands, and nothing of where it was stays.
    for (int frame = 1; frame <= 6; ++frame) {
        SCOPED_TRACE(frame);
        piece.SetLocalPosition({200 + 9.5f * frame, 4.f * frame});
        EXPECT_EQ(shown(), afresh());
        EXPECT_LT(Renderer::Prepare().drawCalls, callsDrawingAll);
    }
    EXPECT_EQ(shown(), afresh());
    EXPECT_EQ(Renderer::Prepare().drawCalls, 2);

    // A second window over the first joins the picture at once when the first has stood still for a frame, however
    // what lies under them moves, and shows as it is until it goes: its dim is the picture washed with its colour.
    const Ref<Node> over = Screens::InstantiateText(R"(<Node anchor="fill"><Image anchor="fill" color="#20002060"/>
        <Image sprite="white1" color="#f0f8" size="200 120"/></Node>)");
    EXPECT_EQ(shown(), afresh());
    EXPECT_EQ(Renderer::Prepare().drawCalls, 2);
    for (int frame = 1; frame <= 3; ++frame) {
        SCOPED_TRACE(frame);
        far.SetLocalPosition({-300 + 5.f * frame, -500});
        EXPECT_EQ(shown(), afresh());
    }
    EXPECT_EQ(shown(), afresh());
    EXPECT_EQ(Renderer::Prepare().drawCalls, 2);
    over->DestroyNow();
    EXPECT_EQ(shown(), afresh());
    EXPECT_EQ(shown(), afresh());

    // A dim that fades leaves the picture of what lies under it, which is drawn washed with it, in one pass.
    Image& dim = *window->Children()[0]->GetComponent<Image>();
    for (const float alpha : {0.3f, 0.4f, 0.5f}) {
        dim.SetColor({0.1f, 0.05f, 0, alpha});
        EXPECT_EQ(shown(), afresh());
        EXPECT_EQ(Renderer::Prepare().drawCalls, 2) << alpha;
        // Only the panel blends.
        EXPECT_LT(Renderer::Prepare().blended, 0.1f) << alpha;
    }
    const auto dimmed = shown();
    EXPECT_EQ(dimmed, afresh());
    EXPECT_EQ(shown(), dimmed);
    EXPECT_EQ(Renderer::Prepare().drawCalls, 2);

    // Once the window has gone, all is drawn as it stands, into one picture of the screen.
    window->DestroyNow();
    EXPECT_EQ(shown(), afresh());
    EXPECT_EQ(shown(), afresh());
    EXPECT_EQ(Renderer::Prepare().drawCalls, 1);
}

TEST_F(Drawing, AStillScreenIsDrawnFromOnePictureOfItselfMendedWhereItChanges) {
    std::mt19937 chance(5);
    Screens::InstantiateText(R"(<Image anchor="fill" color="#345"/>)");
    std::string xml = R"(<Node anchor="fill">)";
    for (int i = 0; i < 40; ++i) {
        xml +=
            fmt::format(R"(<Image {} color="#{:06x}c0" pos="{} {}" size="{} {}" rotation="{}"/>)",
                        std::array{R"(sprite="white1")", R"(sprite="white2")", ""}[chance() % 3], chance() % 0x1000000,
                        static_cast<int>(chance() % 700) - 350, static_cast<int>(chance() % 1200) - 600,
                        chance() % 200 + 10, chance() % 200 + 10, chance() % 90);
    }
    const Ref<Node> scene = Screens::InstantiateText(xml + R"(<Image name="low" color="#ff0" size="60" pos="-300 -560"/>
        <Image name="high" sprite="white1" size="60" pos="300 560"/></Node>)");
    Node& low = *scene->Find("low");
    Node& high = *scene->Find("high");
    const auto shown = [&] { return Renderer::Screenshot().value().pixels; };
    const auto afresh = [&] {
        Node& root = *stage.Root();
        return Renderer::Capture(root, root.LocalRect(), 180, 320).value().pixels;
    };

    const auto first = shown();
    EXPECT_EQ(first, afresh());
    EXPECT_GT(Renderer::Prepare().drawCalls, 1);
    EXPECT_EQ(shown(), first);
    EXPECT_EQ(Renderer::Prepare().drawCalls, 1);

    // Two small changes far apart, then all of it moving, then still again.
    const std::pair<std::string, std::function<void()>> changes[] = {
        {"corners", [&] { low.SetLocalPosition({-280, -540}), high.GetComponent<Image>()->SetColor({0, 1, 0, 1}); }},
        {"all", [&] { scene->SetLocalPosition(scene->LocalPosition() + Vec2{7, 3}); }},
        {"gone", [&] { low.SetActive(false); }},
    };
    for (const auto& [change, make] : changes) {
        SCOPED_TRACE(change);
        for (int frame = 0; frame < 3; ++frame) {
            make();
            EXPECT_EQ(shown(), afresh());
        }
        // What keeps moving is drawn as it stands.
        EXPECT_EQ(Renderer::Prepare().drawCalls == 1, change != "all");
    }

    // What comes over it and keeps moving, much of the screen as it crosses, is drawn over the same picture.
    for (int frame = 0; frame < 2; ++frame) EXPECT_EQ(shown(), afresh());
    const Ref<Node> flight = Screens::InstantiateText(R"(<Node anchor="fill"><Repeat count="30">
        <Image sprite="white2" size="80"/></Repeat></Node>)");
    for (int frame = 0; frame < 6; ++frame) {
        for (std::size_t i = 0; i < flight->Children().size(); ++i) {
            flight->Children()[i]->SetLocalPosition(
                {static_cast<float>(i % 6) * 120 - 300 + frame * 5, static_cast<float>(i / 6) * 240 - 500});
        }
        EXPECT_EQ(shown(), afresh());
        if (frame > 0) EXPECT_EQ(Renderer::Prepare().drawCalls, 2);
    }
    flight->DestroyNow();

    // A window that opens over it is drawn over the same picture, washed with its dim, from its first frame.
    Screens::InstantiateText(R"(<Node anchor="fill"><Image anchor="fill" color="#00000080"/>
        <Image sprite="white2" color="#fff8" size="300 200"/></Node>)");
    EXPECT_EQ(Renderer::Prepare().drawCalls, 2);
    EXPECT_EQ(shown(), afresh());
}

TEST_F(Drawing, AScreenThatKeepsMovingOverMuchOfItIsDrawnAsItIsUntilItStandsStill) {
    // A block over some 0.42 of the screen that slides, as a flung list does, and turns for one frame at its end.
    Screens::InstantiateText(R"(<Image anchor="fill" color="#345"/>)");
    const Ref<Node> block = Screens::InstantiateText(R"(<Image sprite="white1" color="#fffc" size="480 800"/>)");
    const auto shown = [&] { return Renderer::Screenshot().value().pixels; };
    const auto afresh = [&] {
        Node& root = *stage.Root();
        return Renderer::Capture(root, root.LocalRect(), 180, 320).value().pixels;
    };
    for (int frame = 0; frame < 3; ++frame) Renderer::DrawOffscreen();
    const auto slide = [&](int frames, float by) {
        float repainted = 0;
        for (int frame = 0; frame < frames; ++frame) {
            block->SetLocalPosition(block->LocalPosition() + Vec2{0, by});
            repainted = Renderer::DrawOffscreen().value().repainted;
        }
        return repainted;
    };
    // While it keeps moving, the picture is neither mended each frame nor made again as it turns.
    slide(8, 12);
    EXPECT_EQ(slide(1, 12), 0);
    EXPECT_EQ(slide(1, 0), 0);
    EXPECT_FALSE(Renderer::LastCost().keptMade);
    EXPECT_EQ(slide(4, -12), 0);
    block->SetLocalPosition(block->LocalPosition() - Vec2{0, 12});
    EXPECT_EQ(shown(), afresh());
    // Once it has stood still for a frame, the screen is kept as one picture again.
    EXPECT_EQ(slide(1, 0), 0);
    EXPECT_GT(slide(1, 0), 0);
    EXPECT_EQ(Renderer::Prepare().drawCalls, 1);
    EXPECT_EQ(shown(), afresh());
}

TEST_F(Drawing, WhatKeepsMovingInPlaceOverMoreThanAQuarterOfTheScreenIsDrawnOverThePictureForAsLongAsItMoves) {
    // Twelve squares apart, some 0.3 of the screen in all, that change colour each frame where they stand, as a
    // board's figures, guests and glows do, beside what stays still.
    const Ref<Node> scene = Screens::InstantiateText(R"(<Node anchor="fill"><Image anchor="fill" color="#345"/>
        <Image sprite="white1" color="#fc8" size="600 1100"/><Node name="glows"/></Node>)");
    std::vector<Ref<Image>> glows;
    for (int i = 0; i < 12; ++i) {
        const Ref<Node> glow =
            Screens::InstantiateText(R"(<Image sprite="white2" size="150"/>)", scene->FindDeep("glows"));
        glow->SetLocalPosition({static_cast<float>(i % 3) * 220 - 220, static_cast<float>(i / 3) * 300 - 450});
        glows.push_back(glow->GetComponent<Image>());
    }
    const auto shown = [&] { return Renderer::Screenshot().value().pixels; };
    const auto afresh = [&] {
        Node& root = *stage.Root();
        return Renderer::Capture(root, root.LocalRect(), 180, 320).value().pixels;
    };
    for (int frame = 0; frame < 3; ++frame) Renderer::DrawOffscreen();
    for (int frame = 0; frame < 24; ++frame) {
        for (const Ref<Image>& glow : glows) glow->SetColor({1, 1, frame % 2 ? 0.75f : 0.5f, 1});
        const Renderer::Stats drawn = Renderer::DrawOffscreen().value();
        // Drawn over the picture where they stand, which is neither given up nor painted again.
        EXPECT_GT(Renderer::LastCost().patched, 0.25f) << frame;
        EXPECT_EQ(drawn.repainted, 0) << frame;
    }
    EXPECT_EQ(shown(), afresh());
}

TEST_F(Drawing, TheWaysOfDrawingMadeAheadDrawNoPixelAndEachIsMadeOnce) {
    Screens::InstantiateText(R"(<Node anchor="fill"><Image anchor="fill" color="#345"/>
        <Image sprite="white1" color="#f80c" size="300 500" rotation="10"/></Node>)");
    Screens::InstantiateText(R"(<Node anchor="fill"><Image anchor="fill" color="#00000080"/>
        <Image sprite="white2" material="grey" color="#fff" size="300 200"/></Node>)");
    const auto shown = [&] { return Renderer::Screenshot().value().pixels; };
    const auto first = shown();
    for (int frame = 0; frame < 3; ++frame) EXPECT_EQ(shown(), first) << frame;
    while (Painter::MakeNextWay()) {
    }
    // Into the screen drawn last, and into the pictures that it keeps of itself, which the next frames show.
    EXPECT_EQ(Painter::ReadOffscreen().pixels, first);
    EXPECT_EQ(Painter::HeldTarget(), 0u);
    for (int frame = 0; frame < 3; ++frame) EXPECT_EQ(shown(), first) << frame;
    // What the frames drew had been made already.
    EXPECT_FALSE(Painter::MakeNextWay());
}

TEST_F(Drawing, APageInBlocksHasEveryWayThatItIsDrawnMadeAhead) {
    // As large as the screen, so that drawn over all of it the page lays a texel on each pixel.
    const Vec2 screen = stage.ScreenSize();
    const int width = static_cast<int>(screen.x), height = static_cast<int>(screen.y);
    std::vector<std::uint8_t> pixels;
    for (int i = 0; i < width * height; ++i) pixels.insert(pixels.end(), {40, 120, 200, 255});
    const TemporaryFolder folder;
    Files::Write(folder.Path() / "blocks.page", AtlasPage::Encode(width, height, pixels, true));
    const Ref<RawImage> image =
        Screens::InstantiateText(R"(<RawImage anchor="fill" color="#ffffffc0"/>)")->GetComponent<RawImage>();
    image->SetTexture(Texture::FromFile(folder.Path() / "blocks.page"));
    // Said to be opaque, as a sky is, it draws without blending once it is drawn unfaded.
    image->SetOpaque(true);
    // Blended, it is the first picture of its kind and shape, which has the usual ways made after it.
    Renderer::DrawOffscreen();
    while (Painter::MakeNextWay()) {
    }
    const std::uint64_t made = Painter::WaysMade();
    const auto drawnAs = [&](float alpha) {
        image->SetAlpha(alpha);
        Renderer::DrawOffscreen();
        return Painter::WaysMade() - made;
    };
    // Opaque over the whole screen, texel on pixel, then blended again.
    EXPECT_EQ(drawnAs(1), 0u);
    EXPECT_GT(Renderer::LastCost().onPixels, 0.9f);
    EXPECT_EQ(drawnAs(0.5f), 0u);
}

TEST_F(Drawing, AScreenHoldsAtMostTwoPicturesOfItselfAsWindowsOpenAndCloseAndItsPictureIsMadeAgain) {
    Screens::InstantiateText(R"(<Image anchor="fill" color="#345"/>)");
    const Ref<Node> block = Screens::InstantiateText(R"(<Image sprite="white1" color="#fffc" size="480 800"/>)");
    const int before = Texture::TargetsOnDevice();
    Texture::MostTargetsOnDevice();
    int most = 0;
    bool givenUp = false, made = false;
    const auto frames = [&](int count, Vec2 by = {}) {
        for (int frame = 0; frame < count; ++frame) {
            block->SetLocalPosition(block->LocalPosition() + by);
            Renderer::DrawOffscreen();
            // A picture given up leaves the device at once, and a new one is made only once the last has gone.
            if (Renderer::LastCost().keptGivenUp) EXPECT_EQ(Texture::TargetsOnDevice(), before) << frame;
            givenUp |= Renderer::LastCost().keptGivenUp;
            made |= Renderer::LastCost().keptMade;
            most = std::max(most, Texture::MostTargetsOnDevice() - before);
            // Nor does drawing into targets hold one between frames, which would keep a deleted one's memory.
            EXPECT_EQ(Painter::HeldTarget(), 0u) << frame;
        }
    };
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        frames(3);
        // A window whose dim shades, drawn once into a copy of the picture under it, that moves and closes.
        const Ref<Node> window = Screens::InstantiateText(R"(<Node anchor="fill">
            <Image anchor="fill" color="#fffa"><GradientEffect from="#2a1a12" to="#000"/></Image>
            <Image name="face" color="#f7dbb5" size="600 800"/></Node>)");
        frames(3);
        window->Find("face")->SetLocalPosition({40, -200});
        frames(3);
        window->DestroyNow();
        frames(2);
        // The screen keeps moving until its picture is given up, then stands still and is kept again.
        for (const float by : {12.f, -12.f, 12.f, -12.f}) frames(25, {0, by});
        frames(3);
    }
    EXPECT_TRUE(givenUp);
    EXPECT_TRUE(made);
    EXPECT_EQ(most, 2);
}

TEST_F(Drawing, AScreenThatMovesWhilePagesAreReadGivesItsPictureUpAtOnceAndTheHeapsRoomBackBeforeMakingItAnew) {
    Screens::InstantiateText(R"(<Image anchor="fill" color="#345"/>)");
    const Ref<Node> block = Screens::InstantiateText(R"(<Image sprite="white1" color="#fffc" size="480 800"/>)");
    const TemporaryFolder folder;
    std::vector<std::uint8_t> pixels(64 * 64 * 4, 200);
    Files::Write(folder.Path() / "page.page", AtlasPage::Encode(64, 64, pixels));
    std::vector<TexturePtr> pages;
    const int before = Texture::TargetsOnDevice();
    // Slides the block `by` a frame, as a tower that scrolls, each frame asking for pages ahead if `reading`; tells the
    // frame, from 0, at which the picture was given up, if it was.
    const auto slide = [&](int frames, bool reading, float by = 12) {
        std::optional<int> givenUp;
        for (int frame = 0; frame < frames; ++frame) {
            block->SetLocalPosition(block->LocalPosition() + Vec2{0, by});
            if (reading) pages.push_back(Texture::FromFile(folder.Path() / "page.page")), pages.back()->PrepareSoon();
            Renderer::DrawOffscreen();
            if (Renderer::LastCost().keptGivenUp && !givenUp) givenUp = frame;
        }
        return givenUp;
    };
    // Stands still until the picture is made again; tells the frames, from 0, that gave the room back and that made
    // the picture.
    const auto stand = [&] {
        std::pair<std::optional<int>, std::optional<int>> frames;
        for (int frame = 0; frame < 10 && !frames.second; ++frame) {
            Renderer::DrawOffscreen();
            if (Renderer::LastCost().roomGivenBack) frames.first = frame;
            if (Renderer::LastCost().keptMade) frames.second = frame;
        }
        return frames;
    };
    for (int frame = 0; frame < 3; ++frame) Renderer::DrawOffscreen();
    ASSERT_EQ(Texture::TargetsOnDevice(), before + 1);

    // Without pages to read, a short move keeps the picture, and standing still gives nothing back.
    int given = Texture::TimesRoomGivenBack();
    EXPECT_EQ(slide(20, false), std::nullopt);
    EXPECT_EQ(Texture::TargetsOnDevice(), before + 1);
    for (int frame = 0; frame < 3; ++frame) Renderer::DrawOffscreen();
    EXPECT_EQ(Texture::TimesRoomGivenBack(), given);

    // With pages read meanwhile, the picture goes as soon as the move is found restless, long before the screen
    // would give it up for changing; once the pages are up and the screen stands, the room goes back once.
    const std::optional<int> givenUp = slide(20, true);
    ASSERT_TRUE(givenUp);
    EXPECT_LE(*givenUp, 10);
    EXPECT_EQ(Texture::TargetsOnDevice(), before);
    // The move reads on after the picture went, however soon the readers caught up with the pages asked before.
    // It keeps moving to and fro meanwhile, however long the readers take, and so stays in view: were it gone from
    // the screen, what is left would stand still and the picture would be made before the end of the move.
    slide(2, true);
    for (int frame = 0; frame < 5000 && Texture::FilesWaiting() > 0; ++frame) {
        slide(1, false, frame % 2 == 0 ? -12 : 12);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_EQ(Texture::FilesWaiting(), 0);
    given = Texture::TimesRoomGivenBack();
    // Each in a frame of its own, as both cost time: the room in the frame that would have made it, the picture next.
    // (Which frame of standing that is depends on when the reading threads hand the last page over.)
    const auto [room, remade] = stand();
    ASSERT_TRUE(room && remade);
    EXPECT_EQ(*remade, *room + 1);
    EXPECT_EQ(Texture::TimesRoomGivenBack(), given + 1);
    EXPECT_EQ(Texture::TargetsOnDevice(), before + 1);

    // Given up for changing alone, with no page read since, it is made anew without giving room back.
    EXPECT_TRUE(slide(50, false, -12) || slide(50, false, 12));
    given = Texture::TimesRoomGivenBack();
    EXPECT_EQ(stand(), std::pair(std::optional<int>(), std::optional(1)));
    EXPECT_EQ(Texture::TimesRoomGivenBack(), given);
}

// A screen that moves over much of itself for a while, as a window's list that scrolls into place as it first opens,
// and then stands, paints its picture again into the device's memory that it held meanwhile, where the pages on the
// device leave room for it: taken anew, that memory would cost the frame in which it stands milliseconds. One that
// keeps moving gives it up in the end.
TEST_F(Drawing, AScreenThatMovesForAWhileAndThenStandsPaintsItsPictureIntoTheMemoryThatItHeld) {
    Screens::InstantiateText(R"(<Image anchor="fill" color="#345"/>)");
    const Ref<Node> block = Screens::InstantiateText(R"(<Image sprite="white1" color="#fffc" size="480 800"/>)");
    const auto shown = [&] { return Renderer::Screenshot().value().pixels; };
    const auto afresh = [&] {
        Node& root = *stage.Root();
        return Renderer::Capture(root, root.LocalRect(), 180, 320).value().pixels;
    };
    for (int frame = 0; frame < 3; ++frame) Renderer::DrawOffscreen();
    const int before = Texture::TargetsOnDevice();
    const std::uint64_t made = Texture::TargetsMade();
    // Slides the block over some 0.42 of the screen to and fro; tells whether the picture was given up.
    const auto slide = [&](int frames) {
        bool givenUp = false;
        for (int frame = 0; frame < frames; ++frame) {
            block->SetLocalPosition(block->LocalPosition() + Vec2{0, frame / 10 % 2 == 0 ? 12.f : -12.f});
            Renderer::DrawOffscreen();
            givenUp |= Renderer::LastCost().keptGivenUp;
        }
        return givenUp;
    };
    EXPECT_FALSE(slide(50));
    EXPECT_EQ(Texture::TargetsOnDevice(), before);
    for (int frame = 0; frame < 3; ++frame) Renderer::DrawOffscreen();
    EXPECT_EQ(Texture::TargetsMade(), made);
    EXPECT_EQ(Renderer::Prepare().drawCalls, 1);
    EXPECT_EQ(shown(), afresh());
    EXPECT_TRUE(slide(100));
    EXPECT_EQ(Texture::TargetsOnDevice(), before - 1);
}

// A kept picture that the frame does not show gives its room up as soon as a page is read, as the pages of a screen
// that has come over the one that it shows are, rather than stand beside them until the screen gives it up for
// changing; one that the frame shows keeps it.
// A picture let go once the frame is sent goes as the next frame is painted, while nothing took memory meanwhile.
TEST_F(Drawing, APictureLetGoOnceSentGoesAsTheNextFrameIsPainted) {
    const Ref<Node> screen = Screens::InstantiateText(R"(<Image anchor="fill" color="#345"/>)");
    for (int frame = 0; frame < 3; ++frame) Renderer::DrawOffscreen();
    const int before = Texture::TargetsOnDevice();
    TexturePtr target = Texture::CreateTarget(64, 64);
    DrawList list;
    list.Begin({0, 0, 64, 64}, 1);
    list.Finish();
    Painter::PaintInto(list, *target, Color::Black(), {.width = 64, .height = 64});
    ASSERT_EQ(Texture::TargetsOnDevice(), before + 1);
    Texture::LetGoOnceSent(Sprite::Create(std::exchange(target, nullptr)));
    EXPECT_TRUE(Texture::LettingGo());
    EXPECT_EQ(Texture::TargetsOnDevice(), before + 1);
    Renderer::DrawOffscreen();
    EXPECT_FALSE(Renderer::LastCost().keptMade);
    EXPECT_FALSE(Texture::LettingGo());
    EXPECT_EQ(Texture::TargetsOnDevice(), before);
    screen->DestroyNow();
}

TEST_F(Drawing, AKeptPictureThatTheFrameDoesNotShowGivesItsRoomUpToAPageRead) {
    const TemporaryFolder folder;
    Files::Write(folder.Path() / "page.page", AtlasPage::Encode(64, 64, std::vector<std::uint8_t>(64 * 64 * 4, 200)));
    const int before = Texture::TargetsOnDevice();
    const auto show = [](const TexturePtr& page, const std::string& xml) {
        const Ref<Node> screen = Screens::InstantiateText(xml);
        screen->Find("page")->GetComponent<Image>()->SetSprite(Sprite::Create(page));
        return screen;
    };
    const Ref<Node> board = Screens::InstantiateText(R"(<Node anchor="fill"><Image anchor="fill" color="#345"/>
        <Image sprite="white1" color="#f80" size="60" pos="0 100"/></Node>)");
    for (int frame = 0; frame < 3; ++frame) Renderer::DrawOffscreen();
    ASSERT_EQ(Texture::TargetsOnDevice(), before + 1);

    // A small picture that comes over the still screen is drawn over its picture, which stays, whose page is read.
    const Ref<Node> badge =
        show(Texture::FromFile(folder.Path() / "page.page"), R"(<Node><Image name="page" size="40"/></Node>)");
    std::uint64_t read = Texture::FilesRead();
    Renderer::DrawOffscreen();
    EXPECT_GT(Texture::FilesRead(), read);
    EXPECT_FALSE(Renderer::LastCost().keptGivenUp);
    EXPECT_EQ(Texture::TargetsOnDevice(), before + 1);
    badge->DestroyNow();

    // Another screen over all of it: its first frame reads its page and gives the picture up.
    const Ref<Node> town = show(Texture::FromFile(folder.Path() / "page.page"),
                                R"(<Node anchor="fill"><Image anchor="fill" color="#543"/><Image name="page" size="90"
                                   pos="0 -100"/></Node>)");
    read = Texture::FilesRead();
    Renderer::DrawOffscreen();
    EXPECT_GT(Texture::FilesRead(), read);
    EXPECT_TRUE(Renderer::LastCost().keptGivenUp);
    EXPECT_EQ(Texture::TargetsOnDevice(), before);
    // Standing, it has a picture of its own, which shows it as it is.
    for (int frame = 0; frame < 5; ++frame) Renderer::DrawOffscreen();
    EXPECT_EQ(Texture::TargetsOnDevice(), before + 1);
    EXPECT_LE(MostApart(Renderer::Screenshot().value().pixels,
                        Renderer::Capture(*stage.Root(), stage.Root()->LocalRect(), 180, 320).value().pixels),
              1);

    // A page asked for ahead while a screen without pages covers the town: its readers take the memory over the
    // frames after, and the town's picture goes back as the next frame is painted, not in the step that asked, nor
    // beside the covering screen's own picture, which that frame makes.
    const Ref<Node> shop = Screens::InstantiateText(R"(<Image anchor="fill" color="#254"/>)");
    Renderer::DrawOffscreen();
    ASSERT_EQ(Texture::TargetsOnDevice(), before + 1);
    Files::Write(folder.Path() / "ahead.page", AtlasPage::Encode(64, 64, std::vector<std::uint8_t>(64 * 64 * 4, 90)));
    const TexturePtr ahead = Texture::FromFile(folder.Path() / "ahead.page");
    ahead->PrepareSoon();
    EXPECT_EQ(Texture::TargetsOnDevice(), before + 1);
    EXPECT_TRUE(Texture::LettingGo());
    Texture::MostTargetsOnDevice();
    Renderer::DrawOffscreen();
    EXPECT_FALSE(Texture::LettingGo());
    EXPECT_TRUE(Renderer::LastCost().keptMade);
    EXPECT_EQ(Texture::MostTargetsOnDevice(), before + 1);
    EXPECT_EQ(Texture::TargetsOnDevice(), before + 1);
    shop->DestroyNow();
    town->DestroyNow();
    board->DestroyNow();
}

// A screen that another covers wholly and stands under, as a shop that fills the screen does the board, keeps its
// picture aside in the room of the picture made ahead for a window: the device holds no more pictures for it, and the
// screen that comes back shows from its picture at once, mended where it changed meanwhile, rather than being drawn
// whole and painted whole into a picture anew. A window that fades in takes that room, and the picture with it.
TEST_F(Drawing, AScreenThatAnotherCoversWhollyComesBackFromItsPictureKeptAside) {
    const Ref<Node> board = Screens::InstantiateText(R"(<Node anchor="fill"><Image anchor="fill" color="#345"/>
        <Image sprite="white1" color="#f80" size="300 500" pos="-100 200"/>
        <Image name="piece" sprite="white2" color="#4c8" size="60" pos="100 -300"/></Node>)");
    const auto afresh = [&] { return Renderer::Capture(*stage.Root(), stage.Root()->LocalRect(), 180, 320).value(); };
    // Stood still long enough to have a picture of its own and one made ahead for its first window.
    Renderer::DrawOffscreen();
    while (Painter::MakeNextWay()) {
    }
    for (int frame = 0; frame < 30; ++frame) Renderer::DrawOffscreen();
    const int targets = Texture::TargetsOnDevice();
    ASSERT_EQ(targets, 2);
    const auto cover = [&] {
        return Screens::InstantiateText(R"(<Node anchor="fill"><Image anchor="fill" color="#e9d9b0"/>
            <Image sprite="white1" color="#48c" size="400 200" pos="0 300"/></Node>)");
    };
    // The cover stands over it for some frames and goes: the draw calls of the frame that shows the board again and
    // the screens that it fills, and whether that or the next two painted a picture of it whole.
    struct Back {
        int drawCalls = 0;
        float filled = 0;
        bool made = false;
    };
    const auto comeBack = [&](const Ref<Node>& shop, const std::function<void()>& meanwhile) {
        for (int frame = 0; frame < 10; ++frame) Renderer::DrawOffscreen();
        EXPECT_EQ(Texture::TargetsOnDevice(), targets);
        if (meanwhile) meanwhile();
        shop->DestroyNow();
        Back back;
        for (int frame = 0; frame < 3; ++frame) {
            const Renderer::Stats stats = Renderer::DrawOffscreen().value();
            back.made |= Renderer::LastCost().keptMade;
            if (frame == 0) {
                back.drawCalls = stats.drawCalls;
                back.filled = stats.filled;
            }
            EXPECT_LE(MostApart(Painter::ReadOffscreen().pixels, afresh().pixels), 1) << "frame " << frame;
        }
        return back;
    };

    // Unchanged, or with a piece moved under the cover: shown from the picture, mended where the piece was and is.
    for (const bool moved : {false, true}) {
        SCOPED_TRACE(moved ? "moved" : "unchanged");
        const Back back = comeBack(cover(), [&] {
            if (moved) board->Find("piece")->SetLocalPosition({-150, -400});
        });
        EXPECT_FALSE(back.made);
        // The picture copied, and the piece where it was and is.
        EXPECT_LT(back.filled, 1.05f);
        if (!moved) EXPECT_EQ(back.drawCalls, 1);
        EXPECT_EQ(Texture::TargetsOnDevice(), targets);
    }
    EXPECT_EQ(Hex(PixelAt(afresh(), {-150, -400})), "44cc88");

    // A window that fades in over the cover takes the room of the picture set aside: the board comes back drawn
    // whole, as it stands, and has its picture made anew.
    const Ref<Node> shop = cover();
    for (int frame = 0; frame < 5; ++frame) Renderer::DrawOffscreen();
    const Ref<Node> window = Screens::InstantiateText(R"(<Node anchor="fill"><Image anchor="fill" color="#0008"/>
        <Node name="window" anchor="fill"><CanvasGroup alpha="0"/><Image color="#fff3de" size="600 900"/></Node></Node>)");
    const auto fade = window->Find("window")->GetComponent<CanvasGroup>();
    for (int frame = 0; frame <= 10; ++frame) {
        fade->SetAlpha(static_cast<float>(frame) / 10);
        Renderer::DrawOffscreen();
    }
    ASSERT_EQ(Texture::TargetsOnDevice(), targets);
    window->DestroyNow();
    const Back back = comeBack(shop, {});
    EXPECT_TRUE(back.made);
    EXPECT_GT(back.filled, 1.15f);
    board->DestroyNow();
}

// A still of the screen that is all that lies under a window, as a show's frozen backdrop, serves as the kept picture
// itself: no picture with the same pixels is made beside it, and one of its own is made from it only once something
// comes to lie over the still under the window.
TEST_F(Drawing, AStillOfTheWholeScreenUnderAWindowIsItsKeptPictureUntilSomethingJoinsIt) {
    const Ref<Node> screen = Screens::InstantiateText(R"(<Node anchor="fill"><Image anchor="fill" color="#345"/>
        <Image sprite="white1" color="#f80" size="60" pos="0 100"/></Node>)");
    Renderer::DrawOffscreen();
    const TexturePtr still = Texture::CreateTarget(180, 320);
    ASSERT_TRUE(Renderer::CaptureInto(*still, *stage.Root(), stage.Root()->LocalRect(), Color::Black()));
    const Ref<Node> show = Screens::InstantiateText(R"(<Node anchor="fill"><Image name="still" anchor="fill"/>
        <Image name="mark" sprite="white1" color="#0f0" size="30" pos="-40 -100" active="false"/>
        <Image anchor="fill" color="#0008"/><Image sprite="white2" size="40" pos="0 -60"/></Node>)");
    const Ref<Image> image = show->Find("still")->GetComponent<Image>();
    image->SetSprite(Sprite::Create(still));
    image->SetOpaque(true);
    const int targets = Texture::TargetsOnDevice();
    const auto afresh = [&] { return Renderer::Capture(*stage.Root(), stage.Root()->LocalRect(), 180, 320).value(); };

    for (int frame = 0; frame < 5; ++frame) Renderer::DrawOffscreen();
    EXPECT_EQ(Texture::TargetsOnDevice(), targets);
    // Drawn with the dim in one pass over the still, as over a picture of its own.
    EXPECT_EQ(Renderer::Prepare().drawCalls, 2);
    EXPECT_LE(MostApart(Renderer::Screenshot().value().pixels, afresh().pixels), 1);

    // Something that comes over the still and stays has a picture of its own made of both.
    show->Find("mark")->SetActive(true);
    for (int frame = 0; frame < 5; ++frame) Renderer::DrawOffscreen();
    EXPECT_EQ(Texture::TargetsOnDevice(), targets + 1);
    EXPECT_EQ(Renderer::Prepare().drawCalls, 2);
    const Picture shot = Renderer::Screenshot().value();
    EXPECT_LE(MostApart(shot.pixels, afresh().pixels), 1);
    EXPECT_EQ(Hex(PixelAt(shot, {-40, -100})), "007700");
    show->DestroyNow();
    screen->DestroyNow();
}

// A still of the screen is painted into the kept picture's own texture, which the renderer lets go, rather than take as
// much of the device's memory again beside it, and then serves as the kept picture. A still that is the kept picture,
// which a backdrop shows, is not painted over: the next still has a texture of its own.
TEST_F(Drawing, AStillOfTheScreenIsPaintedIntoTheKeptPicturesTextureRatherThanBesideIt) {
    const Ref<Node> screen = Screens::InstantiateText(R"(<Node anchor="fill"><Image anchor="fill" color="#345"/>
        <Image sprite="white1" color="#f80" size="60" pos="0 100"/></Node>)");
    for (int frame = 0; frame < 5; ++frame) Renderer::DrawOffscreen();
    const int targets = Texture::TargetsOnDevice();
    ASSERT_GE(targets, 1) << "a screen that stands still has a picture kept of it";
    const std::uint64_t made = Texture::TargetsMade();
    const TexturePtr still = Renderer::TargetForAStill(180, 320);
    ASSERT_TRUE(Renderer::CaptureInto(*still, *stage.Root(), stage.Root()->LocalRect(), Color::Black()));
    EXPECT_EQ(Texture::TargetsMade(), made);
    EXPECT_EQ(Texture::TargetsOnDevice(), targets);

    const Ref<Node> show = Screens::InstantiateText(R"(<Node anchor="fill"><Image name="still" anchor="fill"/>
        <Image anchor="fill" color="#0008"/><Image sprite="white2" size="40" pos="0 -60"/></Node>)");
    const Ref<Image> image = show->Find("still")->GetComponent<Image>();
    image->SetSprite(Sprite::Create(still));
    image->SetOpaque(true);
    for (int frame = 0; frame < 5; ++frame) Renderer::DrawOffscreen();
    EXPECT_EQ(Texture::TargetsMade(), made);
    EXPECT_EQ(Texture::TargetsOnDevice(), targets);
    EXPECT_EQ(Renderer::Prepare().drawCalls, 2) << "the still washed with the dim, and the window";
    const Picture shot = Renderer::Screenshot().value();
    EXPECT_LE(MostApart(shot.pixels, Renderer::Capture(*stage.Root(), stage.Root()->LocalRect(), 180, 320)->pixels), 1);

    const TexturePtr next = Renderer::TargetForAStill(180, 320);
    EXPECT_NE(next, still);
    ASSERT_TRUE(Renderer::CaptureInto(*next, *stage.Root(), stage.Root()->LocalRect(), Color::Black()));
    EXPECT_EQ(Texture::TargetsMade(), made + 1);
    EXPECT_EQ(Renderer::Screenshot().value().pixels, shot.pixels);
    show->DestroyNow();
    screen->DestroyNow();
}

// The stencil that masks need is made for pictures painted into textures only once one has a mask, at a size of its
// own: one painted before without masks, or at another size, leaves the mask to clip as it does on the screen.
TEST_F(Drawing, APicturePaintedIntoATextureClipsToItsMasksAsTheScreenDoes) {
    stage.SetScreenSize({120, 200});
    const std::string red = R"(<Image color="#f00" size="400"/>)";
    const std::vector<std::string> screens = {
        R"(<Image color="#345" anchor="fill"/><Image sprite="white1" color="#f80" size="60"/>)",
        R"(<Image size="300"><Mask/><Image color="#00f"><Mask inverse="true"/>)" + red + "</Image></Image>",
        R"(<Image size="200" rotation="45" raycast="false"><Mask showGraphic="false"/>)" + red + "</Image>",
        R"(<Node size="200"><RectMask/><Node pos="100 0" size="200"><RectMask/>)" + red + "</Node></Node>",
    };
    for (const std::string& xml : screens) {
        SCOPED_TRACE(xml);
        const Ref<Node> screen = Screens::InstantiateText(R"(<Node anchor="fill">)" + xml + "</Node>");
        const Picture afresh = Renderer::Capture(*stage.Root(), stage.Root()->LocalRect(), 120, 200).value();
        const TexturePtr still = Texture::CreateTarget(120, 200);
        ASSERT_TRUE(Renderer::CaptureInto(*still, *stage.Root(), stage.Root()->LocalRect(), Color::Black()));
        screen->DestroyNow();
        const Ref<Node> shown = Screens::InstantiateText(R"(<Node anchor="fill"><Image anchor="fill"/></Node>)");
        shown->Children()[0]->GetComponent<Image>()->SetSprite(Sprite::Create(still));
        EXPECT_LE(MostApart(Renderer::Screenshot().value().pixels, afresh.pixels), 1);
        shown->DestroyNow();
    }
}

// The pages of a show that has closed give their room up once some frames have been drawn without them; one that
// something still on the screen draws keeps it, and one given up is read again when it is next drawn.
TEST_F(Drawing, PagesLetGoAreGivenUpOnceFramesAreDrawnWithoutThemUnlessSomethingStillDrawsThem) {
    const TemporaryFolder folder;
    std::vector<std::uint8_t> pixels(64 * 64 * 4, 200);
    for (const char* name : {"show.page", "kept.page"})
        Files::Write(folder.Path() / name, AtlasPage::Encode(64, 64, pixels));
    const TexturePtr show = Texture::FromFile(folder.Path() / "show.page");
    const TexturePtr kept = Texture::FromFile(folder.Path() / "kept.page");
    const Ref<Node> screen = Screens::InstantiateText(R"(<Node anchor="fill"><Image name="card" size="100"/>
        <Image name="button" size="40" pos="0 200"/></Node>)");
    screen->Find("card")->GetComponent<Image>()->SetSprite(Sprite::Create(show));
    screen->Find("button")->GetComponent<Image>()->SetSprite(Sprite::Create(kept));
    Renderer::DrawOffscreen();
    ASSERT_GT(show->DeviceBytes(), 0);
    ASSERT_GT(kept->DeviceBytes(), 0);

    // The show closes: its card goes from the screen, the button stays.
    screen->Find("card")->SetActive(false);
    show->GiveUpUnlessDrawn();
    kept->GiveUpUnlessDrawn();
    Renderer::DrawOffscreen();
    EXPECT_GT(show->DeviceBytes(), 0) << "not at once, as the next screen may draw it";
    for (int frame = 0; frame < 40; ++frame) Renderer::DrawOffscreen();
    EXPECT_EQ(show->DeviceBytes(), 0);
    EXPECT_GT(kept->DeviceBytes(), 0);
    // Its mark went with its first picture: the button's page stays however long it is drawn.
    screen->Find("button")->SetActive(false);
    for (int frame = 0; frame < 40; ++frame) Renderer::DrawOffscreen();
    EXPECT_GT(kept->DeviceBytes(), 0);

    // Drawn again, the show's page is read again and shows as before.
    const std::uint64_t read = Texture::FilesRead();
    screen->Find("card")->SetActive(true);
    const Picture shot = Renderer::Screenshot().value();
    EXPECT_EQ(Texture::FilesRead(), read + 1);
    EXPECT_GT(show->DeviceBytes(), 0);
    EXPECT_EQ(Hex(PixelAt(shot, {})), "c8c8c8");

    // Asked for ahead after it was let go, as by a screen about to show it, it stays though nothing draws it yet.
    screen->Find("card")->SetActive(false);
    Renderer::DrawOffscreen();
    show->GiveUpUnlessDrawn();
    Renderer::DrawOffscreen();
    show->PrepareSoon();
    for (int frame = 0; frame < 40; ++frame) Renderer::DrawOffscreen();
    EXPECT_GT(show->DeviceBytes(), 0);
}

TEST_F(Drawing, TheKeptPictureUnderAWindowIsLeftOutWhereTheWindowIsSolidAndItsDimMayShadeItsColours) {
    std::mt19937 chance(7);
    std::string xml = R"(<Node anchor="fill"><Image anchor="fill" color="#345"/>)";
    for (int i = 0; i < 30; ++i) {
        xml += fmt::format(R"(<Image sprite="white1" color="#{:06x}c0" pos="{} {}" size="{} {}"/>)",
                           chance() % 0x1000000, static_cast<int>(chance() % 700) - 350,
                           static_cast<int>(chance() % 1200) - 600, chance() % 200 + 10, chance() % 200 + 10);
    }
    Screens::InstantiateText(xml + "</Node>");
    const auto shown = [&] { return Renderer::Screenshot().value().pixels; };
    const auto afresh = [&] {
        Node& root = *stage.Root();
        return Renderer::Capture(root, root.LocalRect(), 180, 320).value().pixels;
    };
    // A plain dim, and one that shades from one colour to another, which the picture is drawn once under.
    const std::pair<std::string, int> dims[] = {
        {R"(<Image anchor="fill" color="#2a1a12ad"/>)", 0},
        // A shading cut where the window's face begins takes its colours there in whole steps.
        {R"(<Image anchor="fill" color="#fffa"><GradientEffect from="#2a1a12" to="#000"/></Image>)", 1},
    };
    for (const auto& [dim, steps] : dims) {
        SCOPED_TRACE(dim);
        const Ref<Node> window = Screens::InstantiateText(
            R"(<Node anchor="fill">)" + dim + R"(<Image name="face" color="#f7dbb5" size="600 800"/></Node>)");
        const std::uint64_t copied = Painter::PicturesCopied();
        for (int frame = 0; frame < 3; ++frame) EXPECT_LE(MostApart(shown(), afresh()), steps) << frame;
        // The picture washed with a plain dim is drawn; the copy of it with the other dim, once still, is copied
        // whole, and the face drawn over it.
        EXPECT_EQ(Painter::PicturesCopied() > copied, steps > 0);
        // The face, over half the screen, and the picture around it: about one screen in all.
        EXPECT_LT(Renderer::Prepare().filled, 1.05f);
        window->Find("face")->SetLocalPosition({40, -200});
        for (int frame = 0; frame < 2; ++frame) EXPECT_LE(MostApart(shown(), afresh()), steps) << frame;
        window->DestroyNow();
        EXPECT_EQ(shown(), afresh());
    }
}

TEST_F(Drawing, AWindowThatGrowsOverAKeptPictureAndWhatComesAndStaysUnderItLeaveThePictureAsItIs) {
    std::mt19937 chance(9);
    std::string xml = R"(<Node anchor="fill"><Image anchor="fill" color="#345"/>)";
    for (int i = 0; i < 40; ++i) {
        xml += fmt::format(R"(<Image sprite="white1" color="#{:06x}c0" pos="{} {}" size="{} {}"/>)",
                           chance() % 0x1000000, static_cast<int>(chance() % 700) - 350,
                           static_cast<int>(chance() % 1200) - 600, chance() % 200 + 10, chance() % 200 + 10);
    }
    const Ref<Node> scene =
        Screens::InstantiateText(xml + R"(<Image name="walker" color="#f80" size="40" pos="-300 -500"/>
        <Image name="banner" color="#08f" size="700 90" pos="0 -560" active="false"/></Node>)");
    const auto afresh = [&] {
        Node& root = *stage.Root();
        return Renderer::Capture(root, root.LocalRect(), 180, 320).value().pixels;
    };
    for (int frame = 0; frame < 2; ++frame) Renderer::DrawOffscreen();
    const Ref<Node> window = Screens::InstantiateText(R"(<Node anchor="fill"><Image anchor="fill" color="#2a1a12ad"/>
        <Image name="face" color="#f7dbb5" size="100 130"/></Node>)");
    Node& face = *window->Find("face");
    // What the face hides of the scene as it opens stays in the picture, which need not be painted again.
    for (int frame = 1; frame <= 6; ++frame) {
        SCOPED_TRACE(frame);
        face.SetSize(Vec2{100, 130} * static_cast<float>(frame));
        EXPECT_EQ(Renderer::DrawOffscreen().value().repainted, 0.f);
        EXPECT_EQ(Painter::ReadOffscreen().pixels, afresh());
    }
    // A banner comes under it and stays while something small keeps moving: after some frames it joins the picture,
    // and only what moves is drawn over it.
    scene->Find("banner")->SetActive(true);
    Node& walker = *scene->Find("walker");
    float patched = 1;
    for (int frame = 1; frame <= 12; ++frame) {
        SCOPED_TRACE(frame);
        walker.SetLocalPosition({-300 + 3.f * frame, -500});
        Renderer::DrawOffscreen();
        patched = Renderer::LastCost().patched;
        EXPECT_EQ(Painter::ReadOffscreen().pixels, afresh());
    }
    EXPECT_GT(patched, 0.f);
    EXPECT_LT(patched, 0.01f);

    // What keeps moving over a fifth of the screen, as a town does under a ceremony, is drawn over the picture each
    // frame rather than painted into it first.
    walker.SetSize({300, 500});
    for (int frame = 1; frame <= 4; ++frame) {
        SCOPED_TRACE(frame);
        walker.SetLocalPosition({-200 + 8.f * frame, -300});
        EXPECT_EQ(Renderer::DrawOffscreen().value().repainted, 0.f);
        EXPECT_GT(Renderer::LastCost().patched, 0.15f);
        EXPECT_EQ(Painter::ReadOffscreen().pixels, afresh());
    }
}

TEST_F(Drawing, WhereWhatMovesIsDrawnOverTheKeptPictureThePictureIsNotDrawn) {
    // A ground that lets nothing through, drawn again where things move: plain, a picture marked opaque (a sky), or
    // such a picture under a solid panel that hides all of where they move; or one that lets something through, over
    // a blank drawn there.
    constexpr const char* kPanel = R"(<Image color="#567" size="600 900" pos="-100 -150"/>)";
    const std::tuple<std::string, bool, int> grounds[] = {
        {R"(<Image anchor="fill" color="#345"/>)", false, 0},
        {R"(<Image name="ground" anchor="fill" sprite="white1" color="#345"/>)", true, 0},
        {R"(<Image name="ground" anchor="fill" sprite="white1" color="#345"/>)" + std::string(kPanel), true, 0},
        {R"(<Image anchor="fill" sprite="white1" color="#345"/>)", false, 1},
    };
    for (const auto& [ground, opaque, layers] : grounds) {
        SCOPED_TRACE(ground);
        const Ref<Node> scene =
            Screens::InstantiateText(R"(<Node anchor="fill">)" + ground +
                                     R"(<Image sprite="white2" color="#8f8c" size="100" pos="-200 -300"/>
            <Image name="walker" sprite="white3" color="#f80c" size="300 500" pos="-200 -300"/>
            <Image name="badge" sprite="white1" color="#0ffc" size="40" pos="300 500" active="false"/></Node>)");
        if (opaque) scene->Find("ground")->GetComponent<Image>()->SetOpaque(true);
        Node& walker = *scene->Find("walker");
        for (int frame = 0; frame < 2; ++frame) Renderer::DrawOffscreen();
        // Past the frames after which what has come to rest joins the picture: only a badge far smaller than what
        // keeps moving rests, and nothing is painted.
        for (int frame = 1; frame <= 12; ++frame) {
            SCOPED_TRACE(frame);
            walker.SetLocalPosition({-200 + 8.f * frame, -300});
            if (frame == 3) scene->Find("badge")->SetActive(true);
            EXPECT_EQ(Renderer::DrawOffscreen().value().repainted, 0.f);
            const Renderer::Cost cost = Renderer::LastCost();
            EXPECT_EQ(Painter::ReadOffscreen().pixels,
                      Renderer::Capture(*stage.Root(), stage.Root()->LocalRect(), 180, 320).value().pixels);
            // The picture round where the walker was and is, the ground (and a blank) there, what lies there and the
            // walker: once over the screen and no more but what is drawn in the walker's place.
            const float walkerArea = 300.f * 500 / (720 * 1280),
                        under = (100.f * 100 + (frame >= 3 ? 40.f * 40 : 0)) / (720 * 1280);
            EXPECT_GT(cost.patched, walkerArea);
            EXPECT_NEAR(cost.filled, 1 + walkerArea + under + static_cast<float>(layers) * cost.patched, 0.005f);
        }
        scene->DestroyNow();
    }
}

TEST_F(Drawing, WhatKeepsChangingInPlaceOverMoreThanAQuarterOfTheScreenIsDrawnOverTheKeptPicture) {
    // Two glows of some 0.16 of the screen each that pulse where they stand, as a board's figures and guests do: the
    // picture is not painted again, as what the frame shows over it goes back into it; nor where one of the same size
    // drifts away, as the picture follows it.
    struct Case {
        const char* name;
        Vec2 step;
        bool painted;
    };
    const Case cases[] = {{"in place", {0, 0}, false}, {"drifting", {24, 0}, false}};
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        const Ref<Node> scene = Screens::InstantiateText(R"(<Node anchor="fill"><Image anchor="fill" color="#345"/>
            <Image name="one" sprite="white2" color="#8f8c" size="360 400" pos="-180 300"/>
            <Image name="other" sprite="white2" color="#f80c" size="360 400" pos="180 -300"/></Node>)");
        Image& one = *scene->Find("one")->GetComponent<Image>();
        Image& other = *scene->Find("other")->GetComponent<Image>();
        for (int frame = 0; frame < 3; ++frame) Renderer::DrawOffscreen();
        bool painted = false;
        for (int frame = 1; frame <= 20; ++frame) {
            SCOPED_TRACE(frame);
            const float pulse = frame % 2 == 0 ? 0.8f : 0.7f;
            one.SetAlpha(pulse);
            other.SetAlpha(pulse);
            one.GetNode()->SetLocalPosition(Vec2{-180, 300} + each.step * static_cast<float>(frame));
            if (Renderer::DrawOffscreen().value().repainted > 0) painted = true;
            EXPECT_EQ(Painter::ReadOffscreen().pixels,
                      Renderer::Capture(*stage.Root(), stage.Root()->LocalRect(), 180, 320).value().pixels);
        }
        EXPECT_EQ(painted, each.painted);
        scene->DestroyNow();
    }
}

TEST_F(Drawing, WhatChangesOverTheKeptPictureGoesBackIntoItSoThatAWindowThatComesAsItRestsPaintsNothingThere) {
    // Glows that pulse where they stand over a fifth of the screen, as a board's figures do, drawn over the picture;
    // then they rest as a window comes over them, in the same step.
    const Ref<Node> scene = Screens::InstantiateText(R"(<Node anchor="fill"><Image anchor="fill" color="#345"/>
        <Image sprite="white1" color="#8ac" size="500 700" pos="0 100"/>
        <Image name="one" sprite="white2" color="#8f8c" size="300 300" pos="-180 300"/>
        <Image name="other" sprite="white2" color="#f80c" size="300 300" pos="180 -300"/></Node>)");
    Image& one = *scene->Find("one")->GetComponent<Image>();
    Image& other = *scene->Find("other")->GetComponent<Image>();
    const auto afresh = [&] { return Renderer::Capture(*stage.Root(), stage.Root()->LocalRect(), 180, 320).value(); };
    for (int frame = 0; frame < 3; ++frame) Renderer::DrawOffscreen();
    const std::uint64_t copied = Painter::PicturesCopiedBack();
    for (int frame = 1; frame <= 6; ++frame) {
        SCOPED_TRACE(frame);
        one.SetAlpha(frame % 2 == 0 ? 0.8f : 0.6f);
        other.SetAlpha(frame % 3 == 0 ? 0.9f : 0.5f);
        const Renderer::Stats stats = Renderer::DrawOffscreen().value();
        EXPECT_EQ(stats.repainted, 0);
        EXPECT_EQ(Painter::ReadOffscreen().pixels, afresh().pixels);
    }
    EXPECT_EQ(Painter::PicturesCopiedBack(), copied + 6);
    const Ref<Node> window = Screens::InstantiateText(
        R"(<Node anchor="fill"><Image anchor="fill" color="#2a1a12ad"/><Image color="#f7dbb5" size="600 800"/></Node>)");
    EXPECT_EQ(Renderer::DrawOffscreen().value().repainted, 0);
    EXPECT_EQ(Painter::ReadOffscreen().pixels, afresh().pixels);
    // Under the window, what the screen shows is not the picture: nothing goes back.
    one.SetAlpha(0.3f);
    Renderer::DrawOffscreen();
    EXPECT_EQ(Painter::PicturesCopiedBack(), copied + 6);
    EXPECT_LE(MostApart(Painter::ReadOffscreen().pixels, afresh().pixels), 1);
    window->DestroyNow();
    for (int frame = 0; frame < 2; ++frame) {
        Renderer::DrawOffscreen();
        EXPECT_EQ(Painter::ReadOffscreen().pixels, afresh().pixels) << frame;
    }
}

TEST_F(Drawing, WhatComesOverTheKeptPictureAndStandsGoesBackIntoItWithWhatChangesUnderIt) {
    // Glows that pulse where they stand, drawn over the picture; then a counter's icon comes back over all of it, as
    // one that a shop hid does once the shop has closed, and stays. Once it has stood for a frame, what the frame
    // shows goes back into the picture again, the icon with it: the picture is not painted again for it, and the
    // frame draws over the picture no more than the glows.
    const Ref<Node> scene = Screens::InstantiateText(R"(<Node anchor="fill"><Image anchor="fill" color="#345"/>
        <Image sprite="white1" color="#8ac" size="500 700" pos="0 100"/>
        <Image name="one" sprite="white2" color="#8f8c" size="300 300" pos="-180 300"/>
        <Image name="other" sprite="white2" color="#f80c" size="300 300" pos="180 -300"/>
        <Image name="icon" sprite="white3" color="#fd4" size="60 60" pos="280 560"/></Node>)");
    Image& one = *scene->Find("one")->GetComponent<Image>();
    Image& other = *scene->Find("other")->GetComponent<Image>();
    Node& icon = *scene->Find("icon");
    icon.SetActive(false);
    const auto afresh = [&] { return Renderer::Capture(*stage.Root(), stage.Root()->LocalRect(), 180, 320).value(); };
    const auto pulse = [&](int frame) {
        one.SetAlpha(frame % 2 == 0 ? 0.8f : 0.6f);
        other.SetAlpha(frame % 3 == 0 ? 0.9f : 0.5f);
    };
    for (int frame = 0; frame < 3; ++frame) Renderer::DrawOffscreen();
    float glows = 0;
    for (int frame = 1; frame <= 3; ++frame) {
        pulse(frame);
        Renderer::DrawOffscreen();
        glows = Renderer::LastCost().patched;
    }
    icon.SetActive(true);
    for (int frame = 4; frame <= 16; ++frame) {
        SCOPED_TRACE(frame);
        pulse(frame);
        const std::uint64_t copied = Painter::PicturesCopiedBack();
        const Renderer::Stats stats = Renderer::DrawOffscreen().value();
        EXPECT_EQ(stats.repainted, 0);
        EXPECT_EQ(Painter::ReadOffscreen().pixels, afresh().pixels);
        if (frame >= 6) EXPECT_EQ(Painter::PicturesCopiedBack(), copied + 1);
        // Once in the picture, the icon is not drawn over it again.
        if (frame > 6) EXPECT_LE(Renderer::LastCost().patched, glows + 1e-4f);
    }
    EXPECT_GT(glows, 0);
    scene->DestroyNow();
}

TEST_F(Drawing, WhatGoesBackIntoTheKeptPictureIsWhatAFreshDrawingShowsThereInMasksPiecesAndAtEdges) {
    // A glow that pulses and drifts by parts of a pixel over the picture, in a mask, cut by a solid floor, half out of
    // view, with a material, under a large picture that solid ones cut into pieces: each frame, and once it stands
    // where it was at first, what is shown is what a drawing of the screen afresh shows.
    struct Case {
        const char* name;
        std::string scene;
    };
    const std::string glow = R"(<Image name="one" sprite="white2" color="#8f8c" size="300 260" pos="-60 40"/>)";
    const std::string other = R"(<Image name="other" sprite="white3" color="#f80c" size="200 200" pos="150 -380"/>)";
    const Case cases[] = {
        {"plain", glow + other},
        {"in a mask", R"(<Image size="420 380" rotation="30" raycast="false"><Mask showGraphic="false"/>)" + glow +
                          "</Image>" + other},
        {"under a solid floor", glow + R"(<Image color="#224" size="720 300" pos="0 -200"/>)" + other},
        {"half out of view",
         R"(<Image name="one" sprite="white2" color="#8f8c" size="300 260" pos="-330 600"/>)" + other},
        {"with a material",
         R"(<Image name="one" sprite="white2" material="grey" color="#8f8c" size="300 260" pos="-60 40"/>)" + other},
        {"over a large picture cut in pieces",
         R"(<Image sprite="white1" color="#8ac" size="700 1200"/><Image color="#432" size="300 300" pos="-150 -300"/>
            <Image color="#234" size="300 300" pos="150 300"/>)" +
             glow + other},
    };
    const auto afresh = [&] { return Renderer::Capture(*stage.Root(), stage.Root()->LocalRect(), 180, 320).value(); };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        const Ref<Node> scene = Screens::InstantiateText(R"(<Node anchor="fill"><Image anchor="fill" color="#345"/>)" +
                                                         each.scene + "</Node>");
        Node& one = *scene->FindDeep("one");
        Image& image = *one.GetComponent<Image>();
        Image& second = *scene->FindDeep("other")->GetComponent<Image>();
        const Vec2 at = one.LocalPosition();
        for (int frame = 0; frame < 3; ++frame) Renderer::DrawOffscreen();
        const std::uint64_t copied = Painter::PicturesCopiedBack();
        for (int frame = 1; frame <= 8; ++frame) {
            SCOPED_TRACE(frame);
            image.SetAlpha(frame % 2 == 0 ? 0.9f : 0.6f);
            second.SetAlpha(frame % 3 == 0 ? 0.9f : 0.5f);
            one.SetLocalPosition(at + Vec2{1.3f, -0.7f} * static_cast<float>(frame));
            Renderer::DrawOffscreen();
            EXPECT_EQ(MostApart(Painter::ReadOffscreen().pixels, afresh().pixels), 0);
        }
        EXPECT_GT(Painter::PicturesCopiedBack(), copied);
        image.SetAlpha(0.8f);
        one.SetLocalPosition(at);
        second.SetAlpha(0.8f);
        for (int frame = 0; frame < 3; ++frame) {
            Renderer::DrawOffscreen();
            EXPECT_EQ(MostApart(Painter::ReadOffscreen().pixels, afresh().pixels), 0) << "standing " << frame;
        }
        scene->DestroyNow();
    }
}

TEST_F(Drawing, WhereWhatMovesGrowsTooLargeToDrawOverTheKeptPictureItsLargestPartsArePaintedIntoIt) {
    // Two glows of some 0.16 of the screen each pulse where they stand and are drawn over the picture; then a third
    // begins to, as a piece that a press picks up among a board's figures does, and the three are too much to draw
    // over it. The picture is painted again where one of the large ones is, no more, and the rest is drawn over it;
    // painting it again where all three are would cost the frame as much as drawing it.
    const Ref<Node> scene = Screens::InstantiateText(R"(<Node anchor="fill"><Image anchor="fill" color="#345"/>
        <Image sprite="white1" anchor="fill" color="#8888"/><Image sprite="white1" anchor="fill" color="#4848"/>
        <Image name="one" sprite="white2" color="#8f8c" size="360 400" pos="-180 300"/>
        <Image name="other" sprite="white2" color="#f80c" size="360 400" pos="180 -300"/>
        <Image name="third" sprite="white3" color="#0ffc" size="200 200" pos="200 200"/></Node>)");
    Image& one = *scene->Find("one")->GetComponent<Image>();
    Image& other = *scene->Find("other")->GetComponent<Image>();
    Image& third = *scene->Find("third")->GetComponent<Image>();
    for (int frame = 0; frame < 3; ++frame) Renderer::DrawOffscreen();
    const auto pulse = [&](int frame, bool all) {
        const float alpha = 0.9f - 0.03f * static_cast<float>(frame);
        one.SetAlpha(alpha);
        other.SetAlpha(alpha);
        if (all) third.SetAlpha(alpha);
        Renderer::DrawOffscreen();
        const Renderer::Cost cost = Renderer::LastCost();
        EXPECT_EQ(Painter::ReadOffscreen().pixels,
                  Renderer::Capture(*stage.Root(), stage.Root()->LocalRect(), 180, 320).value().pixels)
            << frame;
        return cost;
    };
    for (int frame = 1; frame <= 3; ++frame) EXPECT_EQ(pulse(frame, false).repainted, 0) << frame;
    const Renderer::Cost before = pulse(4, false);
    EXPECT_EQ(before.repainted, 0);
    EXPECT_GT(before.patched, 0.3f);
    // A large glow's area, 0.16 of the screen, four deep (the ground, two washes over all of it and the glow): all
    // that changed would be 0.37, some 1.5 screens painted.
    const Renderer::Cost began = pulse(5, true);
    EXPECT_GT(began.repainted, 0.5f);
    EXPECT_LT(began.repainted, 0.8f);
    EXPECT_GT(began.patched, 0.18f);
    EXPECT_LT(began.patched, 0.35f);
    pulse(6, true);
    scene->DestroyNow();
}

TEST_F(Drawing, WhatComesToRestAmongWhatKeepsMovingInPlaceIsInTheKeptPictureAsItStands) {
    // Two glows of some 0.1 of the screen each that pulse where they stand, as a board's figures and guests do, and a
    // piece dragged across among them that then stays, on a small and a large screen, with glows that leave more or
    // less room beside them (0.33 of the screen in all, where 0.35 is the most drawn over the picture): what the frame
    // shows over the picture goes back into it, so that no frame paints it again, and where the piece rests only the
    // glows are drawn over it.
    struct Case {
        int width, height, glows;
    };
    for (const Case& each : {Case{180, 320, 280}, Case{180, 320, 320}, Case{1800, 3200, 300}}) {
        SCOPED_TRACE(fmt::format("{} with glows of {}", each.width, each.glows));
        stage.SetScreenSize({static_cast<float>(each.width), static_cast<float>(each.height)});
        const Ref<Node> scene = Screens::InstantiateText(fmt::format(
            R"(<Node anchor="fill"><Image anchor="fill" color="#345"/>
            <Image name="one" sprite="white2" color="#8f8" size="{0}" pos="-180 300"/>
            <Image name="other" sprite="white2" color="#f80" size="{0}" pos="180 -300"/>
            <Image name="piece" sprite="white3" color="#0ff" size="200" pos="-200 0"/></Node>)",
            each.glows));
        Image& one = *scene->Find("one")->GetComponent<Image>();
        Image& other = *scene->Find("other")->GetComponent<Image>();
        Node& piece = *scene->Find("piece");
        Node& root = *stage.Root();
        const auto afresh = [&] { return Renderer::Capture(root, root.LocalRect(), each.width, each.height).value(); };
        for (int frame = 0; frame < 3; ++frame) Renderer::DrawOffscreen();
        int frame = 0;
        const auto glow = [&] { return frame % 2 == 0 ? 0.7f : 0.6f; };
        const auto pulse = [&] {
            ++frame;
            one.SetAlpha(glow());
            other.SetAlpha(glow());
            Renderer::DrawOffscreen();
            const Renderer::Cost cost = Renderer::LastCost();
            EXPECT_EQ(Painter::ReadOffscreen().pixels, afresh().pixels) << frame;
            return cost;
        };
        for (int i = 0; i < 3; ++i) pulse();
        for (int step = 1; step <= 4; ++step) {
            piece.SetLocalPosition({-200 + 100.f * step, 0});
            EXPECT_EQ(pulse().repainted, 0) << frame;
        }
        // Once it stays, the glows alone are drawn over the picture, which shows the piece where it rests.
        const Renderer::Cost stays = pulse();
        EXPECT_EQ(stays.repainted, 0);
        const float glows = 2.f * static_cast<float>(each.glows * each.glows) / (720.f * 1280.f);
        EXPECT_LT(stays.patched, glows * 1.25f);
        const float stayed = glow();
        for (int i = 0; i < 3; ++i) EXPECT_EQ(pulse().repainted, 0) << frame;
        // The glows stand still as they were in that frame: the picture is brought up to date where they are, and
        // where the piece is unless it was painted, and it stands for all of the screen.
        one.SetAlpha(stayed);
        other.SetAlpha(stayed);
        for (int i = 0; i < 3; ++i) Renderer::DrawOffscreen();
        EXPECT_EQ(Renderer::Prepare().drawCalls, 1);
        EXPECT_EQ(Painter::ReadOffscreen().pixels, afresh().pixels);
        scene->DestroyNow();
    }
}

TEST_F(Drawing, WhatComesAndGoesInOneFrameMendsTheKeptPictureWhereItWasAndIs) {
    std::mt19937 chance(3);
    std::string xml = R"(<Node anchor="fill"><Image anchor="fill" color="#345"/>
        <Image name="leaving" color="#f00" size="20" pos="-300 -560"/>)";
    for (int i = 0; i < 40; ++i) {
        xml += fmt::format(R"(<Image {} color="#{:06x}c0" pos="{} {}" size="{} {}"/>)",
                           std::array{R"(sprite="white1")", R"(sprite="white2")", ""}[chance() % 3],
                           chance() % 0x1000000, static_cast<int>(chance() % 600) - 300,
                           static_cast<int>(chance() % 1000) - 500, chance() % 200 + 100, chance() % 200 + 100);
    }
    const Ref<Node> scene =
        Screens::InstantiateText(xml + R"(<Image name="coming" active="false" color="#0f0" size="20" pos="300 560"/>
        </Node>)");
    const auto shown = [&] { return Renderer::Screenshot().value().pixels; };
    const auto afresh = [&] {
        Node& root = *stage.Root();
        return Renderer::Capture(root, root.LocalRect(), 180, 320).value().pixels;
    };
    for (int frame = 0; frame < 2; ++frame) EXPECT_EQ(shown(), afresh());
    ASSERT_EQ(Renderer::Prepare().drawCalls, 1);

    // One leaves at the bottom of the pile and another comes at its top, far from it: only where they were and are is
    // drawn again.
    const std::pair<std::string, std::function<void()>> changes[] = {
        {"one goes and another comes",
         [&] { scene->Find("leaving")->SetActive(false), scene->Find("coming")->SetActive(true); }},
        {"and back", [&] { scene->Find("leaving")->SetActive(true), scene->Find("coming")->SetActive(false); }},
        // What comes under the ground hides nothing, however it moves the place of the rest.
        {"under the ground",
         [&] { Screens::InstantiateText(R"(<Image color="#fff" size="50"/>)")->SetSiblingIndex(0); }},
    };
    for (const auto& [change, make] : changes) {
        SCOPED_TRACE(change);
        make();
        const auto changed = shown();
        const Renderer::Cost cost = Renderer::LastCost();
        EXPECT_EQ(changed, afresh());
        // The kept picture and a little more.
        EXPECT_FALSE(cost.keptMade);
        EXPECT_LT(cost.filled + cost.repainted, 1.05f);
        EXPECT_EQ(shown(), afresh());
        EXPECT_EQ(Renderer::Prepare().drawCalls, 1);
    }
}

TEST_F(Drawing, ThingsThatOverlapInAnLAndMoveAreMendedInTheKeptPictureAsTheyStand) {
    // Two see-through bars that meet in an L, a third over its corner, over a ground and a wash across all of it: the L
    // is some 0.14 of the screen, the box round it 0.39. They slide a little for a few frames, then stand; alone and
    // under a window's dim. However the picture is mended where they changed, nothing may be drawn twice or left out.
    for (const bool dimmed : {false, true}) {
        SCOPED_TRACE(dimmed ? "under a dim" : "alone");
        const Ref<Node> scene = Screens::InstantiateText(R"(<Node anchor="fill"><Image anchor="fill" color="#345"/>
            <Image sprite="white1" anchor="fill" color="#8888"/>
            <Image name="across" sprite="white2" color="#f80c" size="560 120" pos="-60 -400"/>
            <Image name="up" sprite="white3" color="#8f8c" size="120 560" pos="-280 -120"/>
            <Image name="corner" sprite="white1" color="#0ffa" size="90" pos="-280 -400" rotation="20"/></Node>)");
        Node& across = *scene->Find("across");
        Node& up = *scene->Find("up");
        Node& corner = *scene->Find("corner");
        const Ref<Node> window =
            Screens::InstantiateText(R"(<Node anchor="fill"><Image anchor="fill" color="#00000080"/></Node>)");
        window->SetActive(dimmed);
        Node& root = *stage.Root();
        const auto afresh = [&] { return Renderer::Capture(root, root.LocalRect(), 180, 320).value().pixels; };
        for (int frame = 0; frame < 3; ++frame) Renderer::DrawOffscreen();
        for (int frame = 1; frame <= 8; ++frame) {
            SCOPED_TRACE(frame);
            if (frame <= 4) {
                const float by = 6.f * static_cast<float>(frame);
                across.SetLocalPosition({-60 + by, -400});
                up.SetLocalPosition({-280, -120 + by});
                corner.SetRotation(20 + by);
            }
            Renderer::DrawOffscreen();
            EXPECT_EQ(Painter::ReadOffscreen().pixels, afresh());
        }
        // Once it stands, the picture stands for all of it again, with nothing left to mend.
        EXPECT_EQ(Renderer::Prepare().drawCalls, 1);
        EXPECT_EQ(Renderer::Screenshot().value().pixels, afresh());
        scene->DestroyNow();
        window->DestroyNow();
    }
}

TEST_F(Drawing, ANewGlyphMendsTheKeptPictureWhereItsOwnTextIsAlone) {
    // A large text at the top, and a small one at the foot that changes to glyphs drawn nowhere yet.
    const Ref<Node> screen = Screens::InstantiateText(R"(<Node anchor="fill"><Image anchor="fill" color="#345"/>
        <Label text="Harbour" fontSize="140" size="700 300" pos="0 400"/>
        <Label name="count" text="12" fontSize="40" size="100 60" pos="0 -500"/></Node>)");
    for (int frame = 0; frame < 2; ++frame) Renderer::DrawOffscreen();
    Label& count = *screen->Find("count")->GetComponent<Label>();
    for (const std::string_view text : {"34", "56", "78"}) {
        SCOPED_TRACE(text);
        count.SetText(text);
        const auto shown = Renderer::Screenshot().value().pixels;
        const Renderer::Cost cost = Renderer::LastCost();
        EXPECT_EQ(shown, Renderer::Capture(*stage.Root(), stage.Root()->LocalRect(), 180, 320).value().pixels);
        EXPECT_LT(cost.patched + cost.repainted, 0.02f);
    }
}

TEST_F(Drawing, AWindowUnderAnotherJoinsTheKeptPictureThoughASmallPartOfItMoves) {
    Screens::InstantiateText(R"(<Node anchor="fill"><Image anchor="fill" color="#345"/>
        <Image sprite="white1" color="#f80" size="300" pos="-100 200"/><Image sprite="white2" size="200"/></Node>)");
    const Ref<Node> window = Screens::InstantiateText(R"(<Node anchor="fill"><Image anchor="fill" color="#00000080"/>
        <Image sprite="white2" color="#8f8" size="600 900"/><Image name="spinner" color="#f00" size="30"/></Node>)");
    Node& spinner = *window->Find("spinner");
    for (int frame = 0; frame < 3; ++frame) Renderer::DrawOffscreen();
    // A reward opens over the window, which goes on turning its spinner.
    Screens::InstantiateText(R"(<Node anchor="fill"><Image anchor="fill" color="#00000060"/>
        <Image sprite="white3" size="200"/></Node>)");
    Renderer::Cost cost;
    for (int frame = 1; frame <= 6; ++frame) {
        SCOPED_TRACE(frame);
        spinner.SetLocalPosition({4.f * frame, 0});
        const auto shown = Renderer::Screenshot().value().pixels;
        cost = Renderer::LastCost();
        EXPECT_EQ(shown, Renderer::Capture(*stage.Root(), stage.Root()->LocalRect(), 180, 320).value().pixels);
    }
    // The picture (with the reward's dim over it), the reward's panel, and where the spinner was and is: not the
    // window's dim nor its panel.
    EXPECT_LT(cost.filled, 1.5f);
}

TEST_F(Drawing, WhatComesIntoAKeptPictureUnderAFlightLeavesThePictureInUse) {
    // Large pictures over much of the screen, kept as one picture once still.
    std::string xml = R"(<Node anchor="fill"><Image anchor="fill" color="#345"/>)";
    for (int i = 0; i < 24; ++i) {
        xml += fmt::format(R"(<Image sprite="white{}" color="#{:06x}" pos="{} {}" size="200"/>)", i % 3 + 1,
                           0x102030 * (i + 1) % 0x1000000, i % 6 * 120 - 300, i / 6 * 300 - 450);
    }
    const Ref<Node> scene = Screens::InstantiateText(xml + "</Node>");
    for (int frame = 0; frame < 2; ++frame) Renderer::DrawOffscreen();
    // Icons fly over it.
    const Ref<Node> flight = Screens::InstantiateText(R"(<Node anchor="fill"><Repeat count="30">
        <Image sprite="white2" size="80"/></Repeat></Node>)");
    const auto fly = [&] {
        for (Node* icon : flight->Children()) icon->SetLocalPosition(icon->LocalPosition() + Vec2{20, 40});
        return Renderer::DrawOffscreen().value().drawCalls;
    };
    fly();
    EXPECT_EQ(fly(), 2);
    // A cloud drifts in before all the rest, and away again: the picture is mended where it was.
    const Ref<Node> cloud = Screens::InstantiateText(R"(<Image color="#fff" size="30" pos="-200 300"/>)", scene.Get());
    cloud->SetSiblingIndex(1);
    for (int frame = 0; frame < 2; ++frame) EXPECT_LE(fly(), 4);
    cloud->DestroyNow();
    for (int frame = 0; frame < 2; ++frame) EXPECT_LE(fly(), 4);
    Node& root = *stage.Root();
    EXPECT_TRUE(Renderer::Screenshot().value().pixels ==
                Renderer::Capture(root, root.LocalRect(), 180, 320).value().pixels);
}

TEST_F(Drawing, AFlightOverAKeptPictureIsNotPaintedIntoIt) {
    Screens::InstantiateText(R"(<Node anchor="fill"><Image anchor="fill" color="#345"/>
        <Image sprite="white1" color="#f80" size="300" pos="-100 200"/></Node>)");
    for (int frame = 0; frame < 2; ++frame) Renderer::DrawOffscreen();
    // A window comes over the kept picture: a bar along the top that stands still, and icons that fly from the
    // bottom, each a little a frame, so that little of the window changes, but every icon does.
    const Ref<Node> window = Screens::InstantiateText(R"(<Node anchor="fill">
        <Image sprite="white2" color="#8f8" size="700 80" pos="0 600"/><Repeat count="20">
        <Image sprite="white3" size="24"/></Repeat></Node>)");
    std::vector<Node*> icons(window->Children().begin() + 1, window->Children().end());
    for (std::size_t i = 0; i < icons.size(); ++i) icons[i]->SetLocalPosition({30.f * i - 300, -400});
    Node& root = *stage.Root();
    for (int frame = 1; frame <= 6; ++frame) {
        SCOPED_TRACE(frame);
        for (Node* icon : icons) icon->SetLocalPosition(icon->LocalPosition() + Vec2{0, 3});
        const auto shown = Renderer::Screenshot().value().pixels;
        EXPECT_EQ(shown, Renderer::Capture(root, root.LocalRect(), 180, 320).value().pixels);
        // Painted into the picture, they would leave it out of date all along their way in the next frame.
        if (frame > 1) EXPECT_EQ(Renderer::LastCost().repainted, 0);
    }
    // Once they stand still, the window joins the picture.
    for (int frame = 0; frame < 3; ++frame) Renderer::DrawOffscreen();
    EXPECT_EQ(Renderer::Prepare().drawCalls, 1);
    EXPECT_EQ(Renderer::Screenshot().value().pixels,
              Renderer::Capture(root, root.LocalRect(), 180, 320).value().pixels);
}

TEST_F(Drawing, AMeshIsRebuiltOnlyWhenItsShapeChanges) {
    struct Counting : Graphic {
        void BuildMesh(Mesh&) override { ++builds; }
        int builds = 0;
    };
    const Ref<Counting> graphic = Make<Counting>();
    Renderer::Prepare();
    graphic->SetColor(Color::Black());
    graphic->GetNode()->SetRotation(30);
    Renderer::Prepare();
    EXPECT_EQ(graphic->builds, 1);
    graphic->GetNode()->SetSize({10, 10});
    Renderer::Prepare();
    EXPECT_EQ(graphic->builds, 2);
}

TEST_F(Drawing, ACaptureShowsOneSubtreeUprightOnATransparentGround) {
    const Ref<Node> screen = Screens::InstantiateText(R"(
        <Image anchor="fill"><Node name="floor" pos="3000 0" scale="3" rotation="90">
          <Image color="#ff000080" pos="0 25" size="100 50"/></Node></Image>)");
    const Picture picture = Renderer::Capture(*screen->Find("floor"), {-50, -50, 100, 100}, 10, 10).value();
    EXPECT_EQ(picture.At(5, 2), Color32(255, 0, 0, 128));
    EXPECT_EQ(picture.At(5, 7).a, 0);
    EXPECT_FALSE(Renderer::Capture(*screen, {}, 0, 10));
}

TEST_F(Drawing, ATrimmedIconIsDrawnOverTheShapeRoundWhatItShowsAndLooksTheSame) {
    // A round coin on a square sprite, with the eight sides round it that the content compiler finds.
    Picture coin(64, 64);
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
            if (std::hypot(x + 0.5f - 32, y + 0.5f - 32) < 26) coin.At(x, y) = {240, 180, 40, 255};
        }
    }
    auto sprite = std::make_shared<Sprite>(*Sprite::Create(Texture::FromPicture(coin), {0.5f, 0.5f}, "coin"));
    sprite->hull = {0.05f, 0.05f, 0.95f, 0.95f, 0.36f, 1.64f, -0.64f, 0.64f};
    SpriteAtlas::Register(std::make_shared<SpriteAtlas>("coins", std::vector<SpritePtr>{sprite}));
    // Turned and grown as a flying one is, over a ground that it blends with.
    const auto draw = [&](std::string_view trim) {
        const Ref<Node> screen = Screens::InstantiateText(fmt::format(
            R"(<Node anchor="fill"><Image anchor="fill" color="#345"/>
               <Image name="coin" sprite="coin" size="120" rotation="20" pos="10 30" color="#fffc" trim="{}"/></Node>)",
            trim));
        const float blended = Renderer::Prepare().blended;
        const int corners = screen->Find("coin")->GetComponent<Image>()->GetMesh().VertexCount();
        Node& root = *stage.Root();
        const std::vector<Color32> pixels = Renderer::Capture(root, root.LocalRect(), 180, 320).value().pixels;
        screen->DestroyNow();
        return std::tuple{blended, corners, pixels};
    };
    const auto [whole, square, shown] = draw("false");
    EXPECT_EQ(square, 4);
    // Its box, 0.9 of the square's side each way, less four corners cut 0.26 along each side: 0.675 of the square;
    // or that box alone, 0.81 of it, still one quad.
    for (const auto& [trim, share, quad] : {std::tuple{"true", 0.675f, false}, std::tuple{"box", 0.81f, true}}) {
        SCOPED_TRACE(trim);
        const auto [trimmed, corners, same] = draw(trim);
        EXPECT_NEAR(trimmed / whole, share, 0.01f) << "the corners of its square are left out";
        EXPECT_EQ(corners == 4, quad);
        EXPECT_LE(MostApart(shown, same), 1);
    }
    // A sprite without a shape of its own is drawn whole.
    const Ref<Node> plain = Screens::InstantiateText(R"(<Image sprite="white1" size="100" trim="true"/>)");
    EXPECT_EQ(plain->GetComponent<Image>()->GetMesh().VertexCount(), 4);
}

TEST_F(Drawing, ARigDrawsAPartThatHasAHullOverThatShapeAloneAndLooksTheSame) {
    Picture coin(64, 64);
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
            if (std::hypot(x + 0.5f - 32, y + 0.5f - 32) < 26) coin.At(x, y) = {240, 180, 40, 255};
        }
    }
    const TexturePtr page = Texture::FromPicture(coin);
    auto shaped = std::make_shared<Sprite>(*Sprite::Create(page, {0.5f, 0.5f}, "rig_coin"));
    shaped->hull = {0.05f, 0.05f, 0.95f, 0.95f, 0.36f, 1.64f, -0.64f, 0.64f};
    const SpritePtr square = Sprite::Create(page, {0.5f, 0.5f}, "rig_square");
    SpriteAtlas::Register(std::make_shared<SpriteAtlas>("rig_coins", std::vector<SpritePtr>{shaped, square}));
    // A part turned and stretched by its bone and a plain one beside it, on a figure drawn small and mirrored, as
    // the people are, over a ground that it blends with.
    const auto draw = [&](const std::string& sprite) {
        const Ref<Node> screen = Screens::InstantiateText(
            R"(<Node anchor="fill"><Image anchor="fill" color="#345"/>
                 <Node name="figure" pos="10 30" scale="-0.7 0.7"/></Node>)");
        const Ref<Rig> rig = screen->Find("figure")->AddComponent<Rig>();
        rig->SetRig(RigData::Load("coins", [&](const std::string&) -> std::optional<std::string> {
            return fmt::format(R"(<Rig><Bone name="arm" at="20 10" rotate="25" scale="1.4 0.9">
                                    <Slot name="coin" sprite="{}" size="150"/></Bone>
                                  <Slot name="plain" at="-80 0" sprite="white1" size="30"/></Rig>)",
                               sprite);
        }));
        const float blended = Renderer::Prepare().blended;
        const int vertices = rig->GetMesh().VertexCount();
        Node& root = *stage.Root();
        const std::vector<Color32> pixels = Renderer::Capture(root, root.LocalRect(), 180, 320).value().pixels;
        screen->DestroyNow();
        return std::tuple{blended, vertices, pixels};
    };
    const auto [whole, quads, shown] = draw("rig_square");
    const auto [trimmed, outlined, same] = draw("rig_coin");
    EXPECT_EQ(quads, 8);
    EXPECT_EQ(outlined, 12) << "the coin's eight corners and the plain part's four";
    // The plain part blends as much either way; the coin 0.675 of its square.
    const Vec2 canvas = stage.CanvasSize();
    const float plain = 21 * 21 / (canvas.x * canvas.y);
    EXPECT_NEAR((trimmed - plain) / (whole - plain), 0.675f, 0.01f);
    EXPECT_LE(MostApart(shown, same), 1);
}

TEST_F(Drawing, ATrimmedImageLeavesOutItsNotchAndLooksTheSame) {
    // Walls round a floor: a sprite that shows all over but for a box at the middle of its foot, with the notch
    // that the content compiler finds there, a few pixels inside the box.
    Picture walls(80, 40);
    for (int y = 0; y < 40; ++y) {
        for (int x = 0; x < 80; ++x) {
            if (!(x >= 10 && x < 70 && y >= 20)) walls.At(x, y) = {static_cast<std::uint8_t>(x * 3), 90, 200, 255};
        }
    }
    auto sprite = std::make_shared<Sprite>(*Sprite::Create(Texture::FromPicture(walls), {0.5f, 0.5f}, "walls"));
    sprite->notch = {0.2f, 0.f, 0.8f, 0.4f};
    SpriteAtlas::Register(std::make_shared<SpriteAtlas>("rooms", std::vector<SpritePtr>{sprite}));
    // Grown and moved, over a ground that shows through the box.
    const auto draw = [&](bool trim) {
        const Ref<Node> screen = Screens::InstantiateText(fmt::format(
            R"(<Node anchor="fill"><Image anchor="fill" color="#345"/>
               <Image name="walls" sprite="walls" size="160 80" pos="10 30" color="#fffc" trim="{}"/></Node>)",
            trim));
        const float blended = Renderer::Prepare().blended;
        const int vertices = screen->Find("walls")->GetComponent<Image>()->GetMesh().VertexCount();
        Node& root = *stage.Root();
        const std::vector<Color32> pixels = Renderer::Capture(root, root.LocalRect(), 180, 320).value().pixels;
        screen->DestroyNow();
        return std::tuple{blended, vertices, pixels};
    };
    const auto [whole, quad, shown] = draw(false);
    const auto [trimmed, pieces, same] = draw(true);
    // The ground is opaque and blends nothing.
    const float image = 160.f * 80 / (720.f * 1280);
    EXPECT_EQ(quad, 4);
    EXPECT_EQ(pieces, 12) << "the band above the notch and the parts beside it";
    EXPECT_NEAR(whole, image, 1e-4f);
    EXPECT_NEAR(trimmed, image * (1 - 0.6f * 0.4f), 1e-4f) << "the notch is left out";
    EXPECT_EQ(MostApart(shown, same), 0);
}

TEST_F(Drawing, WhatThePartOfASpriteThatLetsNothingThroughHidesIsLeftOut) {
    // An awning: opaque but for the scallops along its foot, with the box that the content compiler finds above them.
    Picture picture(80, 40);
    for (int y = 0; y < 40; ++y) {
        for (int x = 0; x < 80; ++x) {
            if (y < 30 || (x / 10) % 2 == 0) picture.At(x, y) = {static_cast<std::uint8_t>(x * 3), 200, 90, 255};
        }
    }
    auto awning = std::make_shared<Sprite>(*Sprite::Create(Texture::FromPicture(picture), {0.5f, 0.5f}, "awning"));
    awning->solid = {0.f, 0.3f, 1.f, 1.f};
    // The same without its box, which hides nothing.
    auto plainAwning = std::make_shared<Sprite>(*Sprite::Create(awning->texture, {0.5f, 0.5f}, "awning_open"));
    SpriteAtlas::Register(std::make_shared<SpriteAtlas>("awnings", std::vector<SpritePtr>{awning, plainAwning}));
    // Under an awning of 200 by 100 at the middle, whose box is 200 by 70 from 15 below the middle up: a square of
    // 60 by 40 that lies in the box, or reaches out of it at its foot.
    const auto drawn = [&](const std::string& under, const std::string& over) {
        const Ref<Node> screen = Screens::InstantiateText(
            R"(<Node anchor="fill"><Image anchor="fill" sprite="white3" color="#333"/>)" + under + over + "</Node>");
        const Renderer::Stats stats = Renderer::Prepare();
        const Picture shot = Renderer::Screenshot().value();
        screen->DestroyNow();
        return std::pair{stats, shot.pixels};
    };
    const std::string inside = R"(<Image color="#f00" size="60 40" pos="0 15"/>)";
    const std::pair<std::string, int> cases[] = {
        {R"(<Image sprite="awning" size="200 100"/>)", 2},
        {R"(<Image sprite="awning" size="200 100" trim="true"/>)", 2},
        // Faded, turned, added to what lies under it, in a mask or with a material, it hides nothing.
        {R"(<Image sprite="awning" size="200 100" color="#fffe"/>)", 3},
        {R"(<Image sprite="awning" size="200 100" rotation="5"/>)", 3},
        {R"(<Image sprite="awning" size="200 100" material="additive"/>)", 3},
        {R"(<Image sprite="awning" size="200 100" material="grey"/>)", 3},
        {R"(<Image size="300" raycast="false"><Mask showGraphic="false"/><Image sprite="awning" size="200 100"/></Image>)",
         3},
        // Nor does one sliced or filled, which is not drawn as the sprite lies.
        {R"(<Image sprite="awning" size="200 100" type="filled" fillAmount="0.9"/>)", 3},
    };
    for (const auto& [over, graphics] : cases) {
        const auto [stats, pixels] = drawn(inside, over);
        EXPECT_EQ(stats.graphics, graphics) << over;
        // What is left out would not have shown.
        std::string shown = over;
        shown.replace(shown.find("\"awning\""), 8, "\"awning_open\"");
        const auto [all, allPixels] = drawn(inside, shown);
        EXPECT_EQ(all.graphics, 3) << shown;
        EXPECT_TRUE(pixels == allPixels) << over;
    }
    EXPECT_EQ(drawn(R"(<Image color="#f00" size="60 40" pos="0 -10"/>)", cases[0].first).first.graphics, 3)
        << "reaching under the scallops, it shows";
    // A large one that the box hides in part, as a room under its awning, is drawn round it.
    const std::string wide = R"(<Image sprite="awning" size="720 400"/>)",
                      faded = R"(<Image sprite="awning" size="720 400" color="#fffe"/>)";
    const auto [cut, cutPixels] = drawn("", wide);
    const auto [whole, wholePixels] = drawn("", faded);
    EXPECT_NEAR(whole.filled - cut.filled, 720.f * 280 / (720 * 1280), 0.01f) << "the ground is left out under the box";
}

TEST_F(Drawing, AnOpaqueGraphicOverTheWholeViewLeavesOutAllBeforeIt) {
    const Ref<Node> screen = Screens::InstantiateText(R"(
        <Node anchor="fill"><Repeat count="5"><Image sprite="white2" size="40"/></Repeat><Image name="cover" sprite="white1" anchor="fill"/>
          <Image name="top" size="30"/></Node>)");
    Image& cover = *screen->Find("cover")->GetComponent<Image>();
    EXPECT_EQ(Renderer::Prepare().graphics, 7) << "a picture not marked opaque hides nothing";
    cover.SetOpaque(true);
    EXPECT_EQ(Renderer::Prepare().graphics, 2);
    // Drawn see-through, or not over the whole view: all that is before it shows.
    cover.SetAlpha(0.9f);
    EXPECT_EQ(Renderer::Prepare().graphics, 7);
    cover.SetOpaque(false);
    cover.SetAlpha(1);
    screen->Find("top")->GetComponent<Image>()->SetOpaque(true);
    EXPECT_EQ(Renderer::Prepare().graphics, 7);
}

// One marked opaque that is turned leaves the corners of the view uncovered: what lies before it shows there, as it
// does where it is not marked.
TEST_F(Drawing, AGraphicMarkedOpaqueThatIsTurnedHidesNothingBeforeIt) {
    const Ref<Node> screen = Screens::InstantiateText(R"(
        <Node anchor="fill"><Image anchor="fill" color="#f00"/><Image name="cover" sprite="white1" anchor="fill" rotation="10"/>
        </Node>)");
    Image& cover = *screen->Find("cover")->GetComponent<Image>();
    const Picture unmarked = Renderer::Screenshot().value();
    const int graphics = Renderer::Prepare().graphics;
    cover.SetOpaque(true);
    EXPECT_EQ(Renderer::Prepare().graphics, graphics);
    const Picture marked = Renderer::Screenshot().value();
    EXPECT_EQ(MostApart(marked.pixels, unmarked.pixels), 0);
    EXPECT_EQ(Hex(PixelAt(marked, {-355, 635})), "ff0000");
    screen->DestroyNow();
}

TEST_F(Drawing, WhatASolidGraphicHidesWhollyIsLeftOut) {
    auto solid = std::make_shared<Sprite>(
        *Sprite::Create(Texture::FromPicture(Picture(40, 20, {0, 0, 255})), {0.5f, 0.5f}, "solid1"));
    solid->opaque = true;
    SpriteAtlas::Register(std::make_shared<SpriteAtlas>("solid", std::vector<SpritePtr>{solid}));
    // On a ground, under a square of 100 at the middle: a square of 60 and one of 60 that reaches out of it.
    const auto shown = [&](const std::string& over, int* graphics) {
        const Ref<Node> screen = Screens::InstantiateText(
            R"(<Node anchor="fill"><Image anchor="fill" sprite="white3" color="#333"/><Image color="#f00" size="60"/>
               <Image color="#0f0" size="60" pos="30 0"/>)" +
            over + "</Node>");
        if (graphics) *graphics = Renderer::Prepare().graphics;
        Picture shot = Renderer::Screenshot().value();
        EXPECT_TRUE(shot.pixels == Renderer::Capture(*stage.Root(), stage.Root()->LocalRect(), 180, 320).value().pixels)
            << over;
        screen->DestroyNow();
        return shot;
    };
    // The same blue from a white sprite tinted, which is not solid and hides nothing: the screen shows the same.
    const auto unsolid = [](std::string over) {
        const std::string tinted = R"(sprite="white1" color="#00f")";
        for (const std::string solidOne : {R"(color="#00f")", R"(sprite="solid1")"})
            for (size_t at = over.find(solidOne); at != std::string::npos; at = over.find(solidOne, at + tinted.size()))
                over.replace(at, solidOne.size(), tinted);
        return over;
    };
    const auto drawn = [&](const std::string& over) {
        int graphics = 0;
        const Picture shot = shown(over, &graphics);
        if (over.find(R"(fillCenter="false")") == std::string::npos)
            EXPECT_EQ(MostApart(shot.pixels, shown(unsolid(over), nullptr).pixels), 0) << over;
        return graphics;
    };
    const std::pair<std::string, int> cases[] = {
        {R"(<Image color="#00f" size="100"/>)", 3},
        {R"(<Image sprite="solid1" size="100"/>)", 3},
        // Those that let something through, or do not fill their box, or lie in a mask, hide nothing.
        {R"(<Image sprite="solid1" size="100" type="sliced" fillCenter="false"/>)", 4},
        {R"(<Image sprite="white1" size="100"/>)", 4},
        {R"(<Image color="#00f8" size="100"/>)", 4},
        {R"(<Image color="#00f" size="100" rotation="10"/>)", 4},
        {R"(<Image color="#00f" size="100" material="grey"/>)", 4},
        {R"(<Node><CanvasGroup alpha="0.5"/><Image color="#00f" size="100"/></Node>)", 4},
        {R"(<Image size="300" raycast="false"><Mask showGraphic="false"/><Image size="200" color="#00f"/></Image>)", 4},
        // One clipped hides what lies within its clip.
        {R"(<Node size="100"><RectMask/><Image color="#00f" size="200"/></Node>)", 3},
        {R"(<Node size="40"><RectMask/><Image color="#00f" size="200"/></Node>)", 4},
    };
    for (const auto& [over, graphics] : cases) EXPECT_EQ(drawn(over), graphics) << over;
}

TEST_F(Drawing, AFadedGroupIsDrawnAsOneLayerWhoseSolidGraphicsHideWhatItDrawsUnderThem) {
    // On a white ground, a group faded to half: a large red square, a green one and a blue one over them that hides
    // the green wholly and the red but for a strip along its top.
    const auto drawn = [&](const std::string& blue, const std::string& around = "") {
        const Ref<Node> screen = Screens::InstantiateText(
            R"(<Node anchor="fill"><Image anchor="fill" color="#fff"/><Node anchor="fill"><CanvasGroup alpha="0.5"/>
               <Image color="#f00" size="400"/><Image color="#0f0" size="200" pos="0 -50"/><Node anchor="fill">)" +
            around + R"(<Image color=")" + blue + R"(" size="400 300" pos="0 -50"/></Node></Node></Node>)");
        const int graphics = Renderer::Prepare().graphics;
        Picture shot = Renderer::Screenshot().value();
        EXPECT_TRUE(shot.pixels ==
                    Renderer::Capture(*stage.Root(), stage.Root()->LocalRect(), 180, 320).value().pixels);
        screen->DestroyNow();
        return std::pair(graphics, std::move(shot));
    };
    // As one layer faded as a whole: half the blue, or the red, over the ground, which the faded group does not hide.
    const auto [graphics, shot] = drawn("#00f");
    EXPECT_EQ(graphics, 3);
    const auto near = [](Color32 color, Color32 expected) {
        return std::abs(color.r - expected.r) <= 2 && std::abs(color.g - expected.g) <= 2 &&
               std::abs(color.b - expected.b) <= 2;
    };
    EXPECT_TRUE(near(PixelAt(shot, {0, -50}), {128, 128, 255})) << Hex(PixelAt(shot, {0, -50}));
    EXPECT_TRUE(near(PixelAt(shot, {0, 150}), {255, 128, 128})) << Hex(PixelAt(shot, {0, 150}));
    EXPECT_TRUE(near(PixelAt(shot, {0, 250}), {255, 255, 255})) << Hex(PixelAt(shot, {0, 250}));
    // One that lets something through of its own, or that a group inside fades further, hides nothing: each blends.
    for (const auto& [blue, around] : {std::pair{"#00fe", ""}, std::pair{"#00f", R"(<CanvasGroup alpha="0.9"/>)"}}) {
        const auto [blended, blendedShot] = drawn(blue, around);
        EXPECT_EQ(blended, 4) << blue << around;
        EXPECT_LT(PixelAt(blendedShot, {0, -50}).r, 100) << blue << around;
    }

    // Such a window over a dim, and then under another window, so that it goes into the kept picture of what lies
    // under that one: each frame shows what the whole tree drawn afresh shows.
    Screens::InstantiateText(R"(<Node anchor="fill"><Image anchor="fill" color="#345"/>
        <Image sprite="white1" color="#c84" size="300 500" pos="-100 200"/></Node>)");
    const std::string window = R"(<Node anchor="fill"><Image anchor="fill" color="#0008"/><Node anchor="fill">
        <CanvasGroup alpha="0.6"/><Image color="#fff3de" size="600 900"/><Image sprite="white2" size="560 860"/>
        <Image color="#f7dbb5" size="500 700"/><Image sprite="white1" color="#48c" size="100" pos="0 200"/></Node></Node>)";
    Screens::InstantiateText(window);
    Node& root = *stage.Root();
    const auto afresh = [&] { return Renderer::Capture(root, root.LocalRect(), 180, 320).value().pixels; };
    for (int frame = 0; frame < 3; ++frame) EXPECT_EQ(MostApart(Renderer::Screenshot().value().pixels, afresh()), 0);
    Screens::InstantiateText(R"(<Node anchor="fill"><Image anchor="fill" color="#0004"/>
        <Image color="#fff" size="200" pos="0 -400"/></Node>)");
    for (int frame = 0; frame < 4; ++frame)
        EXPECT_EQ(MostApart(Renderer::Screenshot().value().pixels, afresh()), 0) << frame;
}

/// A screen kept under a window's dim, and a window over it that fades in and grows as a popup's does: its group on a
/// node that fills the screen, with a frame, faces and a panel that hide each other, a clipped grid and a text.
class FadingIn : public Drawing {
protected:
    /// Opens the window, as it is before it fades in, and draws the frame in which it comes, showing nothing; `shape`
    /// first changes it.
    void Open(const std::string& inside = "", const std::string& around = "", const std::function<void()>& shape = {}) {
        if (!ground) {
            ground = Screens::InstantiateText(R"(<Node anchor="fill"><Image anchor="fill" color="#345"/>
                <Image sprite="white1" color="#c84" size="300 500" pos="-100 200"/>
                <Image sprite="white2" color="#8c4a" size="400 300" pos="120 -300"/>
                <Label name="sign" text="Quay" fontSize="40" size="300 60" pos="0 -550"/></Node>)");
        }
        std::string grid;
        for (int i = 0; i < 12; ++i) {
            grid += fmt::format(R"(<Image name="cell{}" color="#{:x}{:x}c" size="90" pos="{} {}"/>)", i, 4 + i % 4,
                                8 + i / 4, i % 4 * 100 - 150, i / 4 * 100 - 100);
        }
        window = Screens::InstantiateText(R"(<Node anchor="fill"><Image anchor="fill" color="#0008"/>)" + around +
                                          R"(<Node name="window" anchor="fill"><CanvasGroup alpha="0"/>
            <Image color="#fff3de" size="600 900"/><Image sprite="white2" color="#f0e0c0" size="560 860"/>
            <Image color="#f7dbb5" size="500 700"/><Image name="badge" sprite="white1" color="#48c" size="100" pos="0 260"/>
            <Node name="grid" size="420 300" pos="0 -100"><RectMask/>)" +
                                          grid + R"(</Node>
            <Label name="title" text="Harbour" fontSize="60" size="400 80" pos="0 350"/>)" +
                                          inside + "</Node></Node>");
        group = window->Find("window").Get();
        fade = group->GetComponent<CanvasGroup>().Get();
        Pose(0, 0.85f);
        if (shape) shape();
        Renderer::DrawOffscreen();
    }

    void Pose(float alpha, float scale) {
        fade->SetAlpha(alpha);
        group->SetScale(scale);
    }

    std::vector<Color32> Afresh(const Node* until = nullptr, int width = 180, int height = 320) {
        Node& root = *stage.Root();
        return Renderer::Capture(root, root.LocalRect(), width, height, until).value().pixels;
    }

    /// The most that a channel of `shot` differs from the group drawn as one layer, at an alpha of 1 and upright,
    /// and faded as a whole over what lies beneath it: at every pixel while it stands at its size, and at points inside
    /// its faces and cells, away from their edges, while it is scaled, which blurs a layer.
    int ApartFromOneLayer(const Picture& shot) {
        const float alpha = fade->Alpha();
        const Vec2 scale = group->Scale();
        fade->SetAlpha(1);
        group->SetScale(1);
        const Picture layer = Renderer::Capture(*group, group->LocalRect(), shot.width, shot.height).value();
        fade->SetAlpha(alpha);
        group->SetScale(scale);
        Picture beneath(shot.width, shot.height);
        beneath.pixels = Afresh(group, shot.width, shot.height);
        const auto apart = [&](Color32 shown, Color32 over, Color32 under) {
            const float a = alpha * over.a / 255;
            const auto mixed = [&](int top, int bottom) {
                return static_cast<int>(std::lround(a * top + (1 - a) * bottom));
            };
            return std::max({std::abs(shown.r - mixed(over.r, under.r)), std::abs(shown.g - mixed(over.g, under.g)),
                             std::abs(shown.b - mixed(over.b, under.b))});
        };
        int most = 0;
        if (scale == Vec2{1, 1}) {
            for (std::size_t i = 0; i < shot.pixels.size(); ++i)
                most = std::max(most, apart(shot.pixels[i], layer.pixels[i], beneath.pixels[i]));
            return most;
        }
        for (const Vec2 at : {Vec2{0, 0}, Vec2{-270, 400}, Vec2{0, 260}, Vec2{-150, -100}, Vec2{150, 0},
                              Vec2{240, -400}, Vec2{-50, -200}}) {
            most = std::max(most, apart(PixelAt(shot, at * scale), PixelAt(layer, at), PixelAt(beneath, at * scale)));
        }
        return most;
    }

    /// On a screen that stands still, a picture for the next layer is made ahead; what takes much memory takes its
    /// room, and it is made again once the screen has stood still. On a large screen only what the pages leave no
    /// room for beside it does. The first window fades in through it.
    void MadeAheadForTheFirstWindow(bool large) {
        ground = Screens::InstantiateText(R"(<Node anchor="fill"><Image anchor="fill" color="#345"/>
            <Image sprite="white1" color="#c84" size="300 500" pos="-100 200"/></Node>)");
        for (int frame = 0; frame < 3; ++frame) Renderer::DrawOffscreen();
        // The screen's own kept picture.
        const int targets = Texture::TargetsOnDevice();
        const TemporaryFolder folder;
        Files::Write(folder.Path() / "page.page",
                     AtlasPage::Encode(600, 600, std::vector<std::uint8_t>(600 * 600 * 4, 90)));
        const TexturePtr page = Texture::FromFile(folder.Path() / "page.page");
        // Held in blocks, a page takes a quarter of the bytes of its pixels.
        Files::Write(folder.Path() / "blocks.page",
                     AtlasPage::Encode(800, 800, std::vector<std::uint8_t>(800 * 800 * 4, 90), true));
        const TexturePtr blocks = Texture::FromFile(folder.Path() / "blocks.page");
        struct Meanwhile {
            std::string name;
            std::function<void()> take;
            bool takesItsRoom;
            /// Whether it takes the room only once the next frame has been sent, as a page asked for ahead does.
            bool onceSent = false;
        };
        const Meanwhile cases[] = {
            {"a screen that stands still", [] {}, false},
            // As a window makes, the first time that it opens.
            {"a small picture made since", [] { Texture::Create(64, 64); }, false},
            {"a large picture made since", [] { Texture::Create(600, 600); }, !large},
            // Its reading and unpacking take their memory before the device's copy does.
            {"a large page asked for ahead", [&] { page->PrepareSoon(); }, !large, true},
            {"a small page in blocks asked for ahead", [&] { blocks->PrepareSoon(); }, false},
            {"a picture that the pages leave no room for beside it",
             [] {
                 const int side = static_cast<int>(std::sqrt(static_cast<double>(Texture::RoomUnderBudget()) / 4)) + 1;
                 Texture::Create(side, side);
             },
             true},
        };
        // The ways of drawing still to be made ahead come first, one a frame, however many the device has to make:
        // the layer's picture is made in a frame that makes none.
        while (Painter::MakeNextWay()) {
        }
        for (const Meanwhile& meanwhile : cases) {
            SCOPED_TRACE(meanwhile.name);
            for (int frame = 0; frame < 40; ++frame) Renderer::DrawOffscreen();
            ASSERT_EQ(Texture::TargetsOnDevice(), targets + 1);
            // What takes much memory takes the room of the one made ahead, which is made again once the screen has
            // stood still.
            meanwhile.take();
            if (meanwhile.onceSent) {
                // The step that asks is not held up by giving the memory back: the frame's painting is.
                EXPECT_EQ(Texture::TargetsOnDevice(), targets + 1);
                Renderer::DrawOffscreen();
            }
            EXPECT_EQ(Texture::TargetsOnDevice(), meanwhile.takesItsRoom ? targets : targets + 1);
            if (meanwhile.takesItsRoom) {
                for (int frame = 0; frame < 10; ++frame) Renderer::DrawOffscreen();
                EXPECT_EQ(Texture::TargetsOnDevice(), targets);
                // However long the readers take to hand a page over, as frames of a still screen may take far less.
                for (int frame = 0; frame < 5000 && Texture::FilesWaiting() > 0; ++frame) {
                    Renderer::DrawOffscreen();
                    std::this_thread::sleep_for(std::chrono::milliseconds(1));
                }
                for (int frame = 0; frame < 40; ++frame) Renderer::DrawOffscreen();
                EXPECT_EQ(Texture::TargetsOnDevice(), targets + 1);
            }
            // The window's first frames take no memory of the device for its layer, which looks as it should.
            Open();
            EXPECT_TRUE(Renderer::LastCost().layerMade);
            Pose(0.26f, 0.9f);
            Renderer::DrawOffscreen();
            EXPECT_EQ(Texture::TargetsOnDevice(), targets + 1);
            Pose(0.5f, 1);
            EXPECT_LE(ApartFromOneLayer(Renderer::Screenshot().value()), 2);
            // Nor is a second made while the window stands, nor once it has gone.
            Pose(1, 1);
            for (int frame = 0; frame < 40; ++frame) Renderer::DrawOffscreen();
            EXPECT_EQ(Texture::TargetsOnDevice(), targets + 1);
            window->DestroyNow();
            for (int frame = 0; frame < 40; ++frame) Renderer::DrawOffscreen();
            EXPECT_EQ(Texture::TargetsOnDevice(), targets + 1);
        }
    }
    Ref<Node> ground, window;
    Node* group = nullptr;
    CanvasGroup* fade = nullptr;
};

TEST_F(FadingIn, AWindowThatFadesInIsDrawnAsOneLayerThatLooksAsOneLayerFadedAsAWhole) {
    // Half of its layer is painted in the frame in which it comes, showing nothing, and the rest in the next, in
    // which it is left out.
    Open();
    EXPECT_TRUE(Renderer::LastCost().layerMade);
    // The faded group's own box, in screens.
    const float box = 600 * 900 / (720.f * 1280);
    struct Frame {
        float alpha, scale;
    };
    const Frame frames[] = {{0.26f, 0.9f}, {0.47f, 1}, {0.65f, 1}, {0.79f, 0.97f}, {0.9f, 1.02f}, {0.98f, 1}};
    for (std::size_t frame = 0; frame < std::size(frames); ++frame) {
        SCOPED_TRACE(frame);
        Pose(frames[frame].alpha, frames[frame].scale);
        const Picture shot = Renderer::Screenshot().value();
        const Renderer::Cost cost = Renderer::LastCost();
        EXPECT_FALSE(cost.layerMade || cost.layerMended || cost.layerDropped);
        EXPECT_EQ(Painter::HeldTarget(), 0u);
        if (frame == 0) {
            EXPECT_EQ(MostApart(shot.pixels, Afresh(group)), 0);
            continue;
        }
        EXPECT_LE(ApartFromOneLayer(shot), 2);
        // Over the washed picture, the layer alone blends, and only where the group draws.
        const float scaled = box * frames[frame].scale * frames[frame].scale;
        EXPECT_LE(cost.blended, scaled + 0.05f);
        EXPECT_LE(Renderer::Prepare().drawCalls, 3);
    }
    // Once it stands, it is drawn as it is; the layer's picture is kept after the window has gone, for one that fades
    // in next.
    Pose(1, 1);
    EXPECT_EQ(MostApart(Renderer::Screenshot().value().pixels, Afresh()), 0);
    EXPECT_EQ(Painter::HeldTarget(), 0u);
    EXPECT_EQ(MostApart(Renderer::Screenshot().value().pixels, Afresh()), 0);
    window->DestroyNow();
    for (int frame = 0; frame < 3; ++frame) Renderer::DrawOffscreen();
    const int targets = Texture::TargetsOnDevice();
    Open();
    EXPECT_TRUE(Renderer::LastCost().layerMade);
    EXPECT_EQ(Texture::TargetsOnDevice(), targets);
    window->DestroyNow();
    for (int frame = 0; frame < 100; ++frame) Renderer::DrawOffscreen();
    EXPECT_EQ(Texture::TargetsOnDevice(), targets);
}

TEST_F(FadingIn, ALayersPictureIsMadeAheadOnAStillScreenAndTheFirstWindowFadesInThroughIt) {
    MadeAheadForTheFirstWindow(false);
}

// On a screen so large that its picture takes more bytes than one is made ahead for anywhere, where the pages on the
// device leave room for it beside them and the screen's own picture; a page read while they still do, as for a floor
// that a scroll brings near, leaves it standing, as giving it back would cost the frame over a millisecond.
TEST_F(FadingIn, OnALargeScreenALayersPictureIsMadeAheadWhereThePagesLeaveRoomForIt) {
    stage.SetScreenSize({1100, 1400});
    MadeAheadForTheFirstWindow(true);
}

// Where the pages leave room beside the screen's own picture for a picture most of the screen's height but not all of
// it, as beside a town on a large phone, one as wide as the screen and as tall as they leave room for is made ahead: a
// window with a margin above and below fades in through it, and takes no memory of the device as it comes.
TEST_F(FadingIn, WhereThePagesLeaveRoomForMostOfTheScreenALayersPictureThatTallIsMadeAhead) {
    stage.SetScreenSize({1600, 3000});
    const TemporaryFolder folder;
    Files::Write(folder.Path() / "page.page",
                 AtlasPage::Encode(3500, 3500, std::vector<std::uint8_t>(3500 * 3500 * 4, 90)));
    const TexturePtr page = Texture::FromFile(folder.Path() / "page.page");
    // The sign's text has the page of glyphs made before the window's comes.
    ground = Screens::InstantiateText(R"(<Node anchor="fill"><Image anchor="fill" color="#345"/>
        <Image sprite="white1" color="#c84" size="300 500" pos="-100 200"/>
        <Label text="Harbour" fontSize="40" size="300 60" pos="0 -550"/></Node>)");
    Renderer::DrawOffscreen();
    page->Prepare();
    while (Painter::MakeNextWay()) {
    }
    for (int frame = 0; frame < 3; ++frame) Renderer::DrawOffscreen();
    const std::int64_t screen = std::int64_t{1600} * 3000 * 4;
    ASSERT_LT(Texture::RoomUnderBudget(), 2 * screen);
    ASSERT_GT(Texture::RoomUnderBudget(), screen * 7 / 4);
    const int kept = Texture::TargetsOnDevice();
    for (int frame = 0; frame < 40; ++frame) Renderer::DrawOffscreen();
    EXPECT_EQ(Texture::TargetsOnDevice(), kept + 1);
    // Nor is it made again while the screen stands.
    const std::uint64_t made = Texture::TargetsMade();
    for (int frame = 0; frame < 40; ++frame) Renderer::DrawOffscreen();
    EXPECT_EQ(Texture::TargetsMade(), made);
    Open();
    EXPECT_TRUE(Renderer::LastCost().layerMade);
    Pose(0.26f, 0.9f);
    Renderer::DrawOffscreen();
    EXPECT_EQ(Texture::TargetsMade(), made);
    EXPECT_EQ(Texture::TargetsOnDevice(), kept + 1);
    Pose(0.5f, 1);
    EXPECT_LE(ApartFromOneLayer(Renderer::Screenshot().value()), 2);
}

// Where the pages leave no room beside the screen's kept picture for the layer of a window that fades in over it, as
// beside a town on a large phone, the window is blended back over the picture instead: it takes no memory of the
// device, and each frame of its fade shows what its layer faded as a whole shows. Where the picture is not all that
// lies under it, as while something under the window moves, it is drawn as it is; so is its fade out.
TEST_F(FadingIn, WhereThePagesLeaveNoRoomForItsLayerAWindowIsBlendedBackOverTheKeptPicture) {
    stage.SetScreenSize({1600, 3000});
    // The window's first opening has its text's glyphs made, and its layer's picture given up for the page read next.
    Open();
    Pose(1, 1);
    for (int frame = 0; frame < 3; ++frame) Renderer::DrawOffscreen();
    window->DestroyNow();
    const TemporaryFolder folder;
    Files::Write(folder.Path() / "page.page",
                 AtlasPage::Encode(3800, 3800, std::vector<std::uint8_t>(3800 * 3800 * 4, 90)));
    const TexturePtr page = Texture::FromFile(folder.Path() / "page.page");
    page->Prepare();
    while (Painter::MakeNextWay()) {
    }
    for (int frame = 0; frame < 40; ++frame) Renderer::DrawOffscreen();
    // Beside the screen's own picture, less room than the window's layer takes, some 1330 by 2100 pixels.
    const std::int64_t screen = std::int64_t{1600} * 3000 * 4;
    ASSERT_LT(Texture::RoomUnderBudget(), screen + std::int64_t{1330} * 2100 * 4);
    const int targets = Texture::TargetsOnDevice();
    const std::uint64_t made = Texture::TargetsMade();
    const auto blended = [] { return Renderer::DescribeLast().find("blended back") != std::string::npos; };

    Open();
    EXPECT_FALSE(Renderer::LastCost().layerMade);
    struct Frame {
        float alpha, scale;
    };
    for (const Frame frame : {Frame{0.26f, 0.9f}, {0.47f, 1}, {0.65f, 1}, {0.79f, 0.97f}, {0.98f, 1}}) {
        SCOPED_TRACE(frame.alpha);
        Pose(frame.alpha, frame.scale);
        const Picture shot = Renderer::Screenshot().value();
        EXPECT_TRUE(blended());
        EXPECT_FALSE(Renderer::LastCost().layerMade);
        EXPECT_LE(ApartFromOneLayer(shot), 2);
        EXPECT_EQ(Texture::TargetsMade(), made);
        EXPECT_EQ(Texture::TargetsOnDevice(), targets);
    }
    Pose(1, 1);
    EXPECT_EQ(MostApart(Renderer::Screenshot().value().pixels, Afresh(nullptr, 1600, 3000)), 0);
    for (const float alpha : {0.7f, 0.3f}) {
        Pose(alpha, 1);
        EXPECT_EQ(MostApart(Renderer::Screenshot().value().pixels, Afresh(nullptr, 1600, 3000)), 0) << alpha;
        EXPECT_FALSE(blended()) << alpha;
    }
    window->DestroyNow();
    for (int frame = 0; frame < 3; ++frame) Renderer::DrawOffscreen();

    // The sign under the window moves in each frame of the fade.
    Node& sign = *ground->FindDeep("sign");
    Open();
    for (int frame = 1; frame <= 3; ++frame) {
        SCOPED_TRACE(frame);
        Pose(0.2f * frame, 1);
        sign.SetLocalPosition({0, -550.f + 10 * frame});
        EXPECT_EQ(MostApart(Renderer::Screenshot().value().pixels, Afresh(nullptr, 1600, 3000)), 0);
        EXPECT_FALSE(blended());
    }
    // Once it stands still, the window is blended back for the rest of its fade.
    Renderer::DrawOffscreen();
    Pose(0.8f, 1);
    const Picture shot = Renderer::Screenshot().value();
    EXPECT_TRUE(blended());
    EXPECT_LE(ApartFromOneLayer(shot), 2);
    EXPECT_EQ(Texture::TargetsMade(), made);
}

// The picture kept from a window smaller than the screen makes way, on a still screen, for one as large as the
// screen: a window that fills it then takes no memory of the device as it comes, on either size of screen.
TEST_F(FadingIn, ALayersPictureKeptFromASmallerWindowMakesWayForOneAsLargeAsTheScreen) {
    for (const Vec2 size : {Vec2{180, 320}, Vec2{1100, 1400}}) {
        SCOPED_TRACE(fmt::format("{}x{}", size.x, size.y));
        stage.SetScreenSize(size);
        Open();
        Pose(1, 1);
        for (int frame = 0; frame < 3; ++frame) Renderer::DrawOffscreen();
        window->DestroyNow();
        for (int frame = 0; frame < 40; ++frame) Renderer::DrawOffscreen();
        const int targets = Texture::TargetsOnDevice();
        const std::uint64_t made = Texture::TargetsMade();
        Open(R"(<Image anchor="fill" color="#fff3de"/>)");
        Pose(0.3f, 1);
        Renderer::DrawOffscreen();
        EXPECT_EQ(Texture::TargetsMade(), made);
        EXPECT_EQ(Texture::TargetsOnDevice(), targets);
        Pose(0.5f, 1);
        EXPECT_LE(ApartFromOneLayer(Renderer::Screenshot().value()), 2);
        window->DestroyNow();
        ground->DestroyNow();
        ground = nullptr;
        for (int frame = 0; frame < 3; ++frame) Renderer::DrawOffscreen();
    }
}

TEST_F(FadingIn, TheTwoFramesThatPaintALayerShareWhatItCostsWithWhatComesToRestUnderIt) {
    // Over a screen whose picture is kept already, though a sign under the window moves as it comes and then rests:
    // it is painted into the picture in the frame in which the window comes, which paints that much less of the layer.
    Open();
    window->DestroyNow();
    for (int frame = 0; frame < 3; ++frame) Renderer::DrawOffscreen();
    Node& sign = *ground->FindDeep("sign");
    Open("", "", [&] { sign.SetLocalPosition({0, -520}); });
    const float first = Renderer::LastCost().repainted;
    Pose(0.26f, 0.9f);
    Renderer::DrawOffscreen();
    const float second = Renderer::LastCost().repainted;
    // The window's three large faces come first, its many small cells and its text after them.
    EXPECT_GT(std::min(first, second), (first + second) * 0.35f);
    // Nothing is left to paint again in the frame after those two.
    Pose(0.47f, 1);
    const Picture shot = Renderer::Screenshot().value();
    EXPECT_EQ(Renderer::LastCost().repainted, 0);
    EXPECT_LE(ApartFromOneLayer(shot), 2);

    // Where what comes to rest under it costs as much as half of the layer, as a board's many figures do under a
    // shop, the layer is painted whole in the next frame.
    window->DestroyNow();
    for (int frame = 0; frame < 100; ++frame) Renderer::DrawOffscreen();
    const int targets = Texture::TargetsOnDevice();
    Open("", "", [&] {
        for (Node* child : std::span(ground->Children()).subspan(1))
            child->SetLocalPosition(child->LocalPosition() + Vec2{0, 20});
    });
    EXPECT_GT(Renderer::LastCost().repainted, 0.25f);
    EXPECT_EQ(Texture::TargetsOnDevice(), targets);
    Pose(0.26f, 0.9f);
    Renderer::DrawOffscreen();
    // The last window's layer's picture serves.
    EXPECT_EQ(Texture::TargetsOnDevice(), targets);
    Pose(0.47f, 1);
    EXPECT_LE(ApartFromOneLayer(Renderer::Screenshot().value()), 2);
}

TEST_F(FadingIn, AFrameThatPaintsAPassOfWhatRestsUnderAWindowLeavesAllOfItsLayerToTheNext) {
    // At a phone's size, where what comes to rest under the window costs the picture as much as a pass of its own,
    // and the layer's picture is made ahead, as large as the screen, while the screen stands without a window.
    stage.SetScreenSize({720, 1280});
    Open();
    window->DestroyNow();
    // The first window's layer, smaller than the screen, gives way to a large picture made since.
    for (int frame = 0; frame < 3; ++frame) Renderer::DrawOffscreen();
    Texture::Create(600, 600);
    for (int frame = 0; frame < 100; ++frame) Renderer::DrawOffscreen();
    const int targets = Texture::TargetsOnDevice();
    Open("", "", [&] {
        for (Node* child : std::span(ground->Children()).subspan(1))
            child->SetLocalPosition(child->LocalPosition() + Vec2{0, 20});
    });
    EXPECT_GT(Renderer::LastCost().repainted, 0.5f);
    EXPECT_FALSE(Renderer::LastCost().layerMade);
    // The next frame paints all of the layer into the picture made ahead, and leaves the window out.
    Pose(0.26f, 0.9f);
    const Picture first = Renderer::Screenshot().value();
    EXPECT_TRUE(Renderer::LastCost().layerMade);
    EXPECT_GT(Renderer::LastCost().repainted, 600 * 900 / (720.f * 1280));
    EXPECT_EQ(Texture::TargetsOnDevice(), targets);
    EXPECT_LE(MostApart(first.pixels, Afresh(group, 720, 1280)), 1);
    // From then on the layer stands for the window, and nothing is painted.
    Pose(0.47f, 1);
    const Picture shot = Renderer::Screenshot().value();
    EXPECT_EQ(Renderer::LastCost().repainted, 0);
    EXPECT_LE(ApartFromOneLayer(shot), 2);
}

TEST_F(FadingIn, AWindowThatComesOverThingsAsTheyComeToRestShowsThemAsTheyStandInEveryFrame) {
    // As a board's figures, guests and glows are drawn over its kept picture each frame while they move, and come to
    // rest under a shop's dim in the frame of the tap; one small thing keeps moving under it. However the picture is
    // brought up to date, each frame shows what lies under the window as it stands, not as the picture last had it.
    stage.SetScreenSize({720, 1280});
    std::string things = R"(<Node anchor="fill"><Image anchor="fill" color="#345"/>
        <Image sprite="white1" color="#c84" size="600 500" pos="-40 200"/>)";
    for (int i = 0; i < 8; ++i) {
        things += fmt::format(R"(<Image name="glow{}" sprite="white2" color="#{:x}f8" size="150 120" pos="{} {}"/>)", i,
                              4 + i, i % 2 * 400 - 200, i / 2 * 280 - 420);
    }
    ground = Screens::InstantiateText(things + R"(<Image name="walker" color="#fe4" size="24" pos="0 -560"/></Node>)");
    std::vector<Image*> glows;
    for (int i = 0; i < 8; ++i) glows.push_back(ground->Find(fmt::format("glow{}", i))->GetComponent<Image>().Get());
    Node& walker = *ground->Find("walker");
    int frame = 0;
    const auto move = [&](bool glowing) {
        ++frame;
        if (glowing) {
            for (Image* glow : glows) glow->SetAlpha(frame % 2 == 0 ? 0.9f : 0.3f);
        }
        walker.SetLocalPosition({4.f * static_cast<float>(frame), -560});
    };
    for (int i = 0; i < 3; ++i) Renderer::DrawOffscreen();
    for (int i = 0; i < 6; ++i) {
        move(true);
        EXPECT_EQ(MostApart(Renderer::Screenshot().value().pixels, Afresh(nullptr, 720, 1280)), 0) << frame;
    }
    EXPECT_GT(Renderer::LastCost().patched, 0.05f);
    // The glows rest as they were in the frame of the tap, the walker does not.
    Open("", "", [&] { move(true); });
    EXPECT_EQ(MostApart(Painter::ReadOffscreen().pixels, Afresh(group, 720, 1280)), 0);
    // The first frame of the fade paints the rest of the window's layer and leaves the window out.
    const float alphas[] = {0.2f, 0.4f, 0.6f, 0.75f, 0.9f, 1, 1, 1};
    for (const float alpha : alphas) {
        SCOPED_TRACE(frame);
        move(false);
        Pose(alpha, 1);
        const Picture shot = Renderer::Screenshot().value();
        if (alpha == alphas[0]) {
            EXPECT_EQ(MostApart(shot.pixels, Afresh(group, 720, 1280)), 0);
        } else if (alpha < 1) {
            EXPECT_LE(ApartFromOneLayer(shot), 2);
        } else {
            EXPECT_EQ(MostApart(shot.pixels, Afresh(nullptr, 720, 1280)), 0);
        }
    }
    // The glows move again under it, and rest once more.
    move(true);
    EXPECT_EQ(MostApart(Renderer::Screenshot().value().pixels, Afresh(nullptr, 720, 1280)), 0);
    for (int i = 0; i < 4; ++i) {
        move(false);
        EXPECT_EQ(MostApart(Renderer::Screenshot().value().pixels, Afresh(nullptr, 720, 1280)), 0) << frame;
    }
}

TEST_F(FadingIn, TheLastLayersPictureGivesItsRoomToAPictureMadeOrFirstDrawnWhileItWaits) {
    // Made before any window comes, and first drawn once one stands.
    const TexturePtr early = Texture::Create(600, 600);
    struct Taker {
        std::string name;
        std::function<void()> take;
    };
    const Taker takers[] = {
        {"a picture made", [] { Texture::Create(600, 600); }},
        {"a picture first drawn",
         [&] {
             const Ref<Node> node = Node::Create("still", group);
             node->SetSize({64, 64});
             node->AddComponent<Image>()->SetSprite(Sprite::Create(early, {0.5f, 0.5f}));
             Renderer::DrawOffscreen();
         }},
    };
    for (const Taker& taker : takers) {
        SCOPED_TRACE(taker.name);
        Open();
        ASSERT_TRUE(Renderer::LastCost().layerMade);
        Pose(0.5f, 1);
        Renderer::DrawOffscreen();
        Pose(1, 1);
        for (int frame = 0; frame < 2; ++frame) Renderer::DrawOffscreen();
        // The window stands, and the layer's picture waits for the next one.
        const int targets = Texture::TargetsOnDevice();
        Renderer::DrawOffscreen();
        ASSERT_EQ(Texture::TargetsOnDevice(), targets);
        taker.take();
        EXPECT_EQ(Texture::TargetsOnDevice(), targets - 1);
        EXPECT_EQ(MostApart(Renderer::Screenshot().value().pixels, Afresh()), 0);
        // The next window takes a picture of its own, and looks the same.
        window->DestroyNow();
        for (int frame = 0; frame < 3; ++frame) Renderer::DrawOffscreen();
        Open();
        EXPECT_TRUE(Renderer::LastCost().layerMade);
        EXPECT_EQ(Texture::TargetsOnDevice(), targets);
        // The first frame of the fade paints the rest of the layer; the next draws it.
        Pose(0.3f, 1);
        Renderer::DrawOffscreen();
        Pose(0.5f, 1);
        EXPECT_LE(ApartFromOneLayer(Renderer::Screenshot().value()), 2);
        EXPECT_FALSE(Renderer::LastCost().layerDropped);
        window->DestroyNow();
        for (int frame = 0; frame < 100; ++frame) Renderer::DrawOffscreen();
    }
}

TEST_F(FadingIn, TheLayerIsMendedWhereTheWindowChangesAsItFadesAndGivenUpWhereMuchOfItDoes) {
    struct Change {
        std::string name;
        std::function<void()> make;
        bool mends;
    };
    const auto node = [&](std::string_view path) { return group->Find(path).Get(); };
    const Change changes[] = {
        {"a text", [&] { node("title")->GetComponent<Label>()->SetText("Quay"); }, true},
        {"a colour", [&] { node("grid/cell5")->GetComponent<Image>()->SetColor({1, 0, 0, 1}); }, true},
        {"a child that moves", [&] { node("badge")->SetLocalPosition({80, 240}); }, true},
        {"a cell scrolled under the clip", [&] { node("grid/cell0")->SetLocalPosition({-150, -180}); }, true},
        // Another text's new glyph goes into the page that the title's share: the title's picture stays as it was.
        {"another text's new glyph", [&] { ground->Find("sign")->GetComponent<Label>()->SetText("Wharf"); }, false},
    };
    for (const auto& [name, make, mends] : changes) {
        SCOPED_TRACE(name);
        Open();
        Pose(0.3f, 1);
        Renderer::DrawOffscreen();
        Pose(0.5f, 1);
        Renderer::DrawOffscreen();
        make();
        EXPECT_LE(ApartFromOneLayer(Renderer::Screenshot().value()), 2);
        const Renderer::Cost cost = Renderer::LastCost();
        EXPECT_EQ(cost.layerMended, mends);
        EXPECT_FALSE(cost.layerDropped);
        EXPECT_LT(cost.repainted, 0.25f);
        Pose(0.6f, 1);
        EXPECT_LE(ApartFromOneLayer(Renderer::Screenshot().value()), 2);
        EXPECT_FALSE(Renderer::LastCost().layerMended);
        window->DestroyNow();
    }

    // A change between the two frames that paint the layer is mended in the second.
    Open();
    node("badge")->SetLocalPosition({-80, 240});
    Pose(0.3f, 1);
    Renderer::DrawOffscreen();
    Pose(0.5f, 1);
    EXPECT_LE(ApartFromOneLayer(Renderer::Screenshot().value()), 2);
    window->DestroyNow();

    // The layer's picture holds what the window drew when it was begun, and no more: a child that moves out beyond
    // that, even a little, has the layer given up, and the window is drawn as it is.
    Open();
    Pose(0.3f, 1);
    Renderer::DrawOffscreen();
    Pose(0.5f, 1);
    Renderer::DrawOffscreen();
    node("badge")->SetLocalPosition({0, 420});
    EXPECT_EQ(MostApart(Renderer::Screenshot().value().pixels, Afresh()), 0);
    EXPECT_TRUE(Renderer::LastCost().layerDropped);
    Pose(0.6f, 1);
    EXPECT_EQ(MostApart(Renderer::Screenshot().value().pixels, Afresh()), 0);
    window->DestroyNow();

    // What moves over half of it each frame has the layer given up: the window is drawn as it is from then on.
    Open(R"(<Image name="sweep" sprite="white1" color="#2a6" size="560 500"/>)");
    Pose(0.3f, 1);
    Renderer::DrawOffscreen();
    Node& sweep = *group->Find("sweep");
    for (int frame = 1; frame <= 4; ++frame) {
        SCOPED_TRACE(frame);
        Pose(0.3f + 0.1f * frame, 1);
        sweep.SetLocalPosition({0, frame % 2 ? 300.f : -300.f});
        EXPECT_EQ(MostApart(Renderer::Screenshot().value().pixels, Afresh()), 0);
        const Renderer::Cost cost = Renderer::LastCost();
        EXPECT_EQ(cost.layerDropped, frame == 1);
        EXPECT_FALSE(cost.layerMade || cost.layerMended);
        EXPECT_EQ(Painter::HeldTarget(), 0u);
    }
}

// A window that opens again, kept for the next time and closed or made anew: its layer's picture, kept from the last
// time, is painted only where what the window draws has changed since, and shows what a window opened afresh in the
// same state shows.
TEST_F(FadingIn, AWindowThatOpensAgainIsPaintedOnlyWhereItHasChangedAndLooksAsOneOpenedAfresh) {
    const auto node = [&](std::string_view path) { return group->Find(path).Get(); };
    struct Seen {
        std::vector<Picture> shots;
        float repainted = 0;
        bool kept = false;
        int firstApart = 0;
    };
    // The frames of the fade after the one in which the window comes, showing nothing.
    const auto fadeIn = [&] {
        Seen seen{.repainted = Renderer::LastCost().repainted, .kept = Renderer::LastCost().layerKept};
        for (const float alpha : {0.26f, 0.5f, 0.7f}) {
            Pose(alpha, 1);
            seen.shots.push_back(Renderer::Screenshot().value());
            if (seen.shots.size() == 1) seen.firstApart = ApartFromOneLayer(seen.shots[0]);
            seen.repainted += Renderer::LastCost().repainted;
            seen.kept = seen.kept || Renderer::LastCost().layerKept;
            EXPECT_FALSE(Renderer::LastCost().layerDropped);
        }
        // Once it stands, its layer is let go.
        Pose(1, 1);
        for (int frame = 0; frame < 2; ++frame) Renderer::DrawOffscreen();
        return seen;
    };
    struct Case {
        std::string name;
        std::function<void()> change;
        // Made anew rather than kept and opened again.
        bool anew;
        // Painted again only where it changed, or whole.
        bool kept;
        float mostRepainted, leastRepainted;
    };
    // The window's box is 0.59 screens.
    const Case cases[] = {
        {"the same", [] {}, false, true, 0.001f, 0},
        {"a text", [&] { node("title")->GetComponent<Label>()->SetText("Quay"); }, false, true, 0.1f, 0.001f},
        {"a cell's colour", [&] { node("grid/cell5")->GetComponent<Image>()->SetColor({1, 0, 0, 1}); }, false, true,
         0.1f, 0.001f},
        {"the window moved", [&] { group->SetLocalPosition({30, -40}); }, false, true, 0.001f, 0},
        {"much of it", [&] { node("badge")->SetSize({500, 700}); }, false, false, 2, 0.5f},
        {"a large picture made meanwhile", [] { Texture::Create(600, 600); }, false, false, 2, 0.5f},
        {"made anew", [] {}, true, true, 0.001f, 0},
        {"made anew with a text", [&] { node("title")->GetComponent<Label>()->SetText("Quay"); }, true, true, 0.1f,
         0.001f},
        {"made anew with more in it", [&] { node("badge")->SetSize({500, 700}); }, true, false, 2, 0.5f},
    };
    for (const Case& one : cases) {
        SCOPED_TRACE(one.name);
        // A window opened afresh in the state that the one opened again comes in: the room of the last layer's
        // picture is taken first, so that its own is painted whole.
        Texture::Create(600, 600);
        Open("", "", one.change);
        const Seen afresh = fadeIn();
        EXPECT_FALSE(afresh.kept);
        window->DestroyNow();
        for (int frame = 0; frame < 3; ++frame) Renderer::DrawOffscreen();

        // The window as it first opens, painted afresh too.
        Texture::Create(600, 600);
        Open();
        EXPECT_FALSE(fadeIn().kept);
        // Faded out, and put away or let go.
        Pose(0, 0.85f);
        Renderer::DrawOffscreen();
        if (one.anew) {
            window->DestroyNow();
            for (int frame = 0; frame < 3; ++frame) Renderer::DrawOffscreen();
            Open("", "", one.change);
        } else {
            window->SetActive(false);
            for (int frame = 0; frame < 3; ++frame) Renderer::DrawOffscreen();
            one.change();
            window->SetActive(true);
            Pose(0, 0.85f);
            Renderer::DrawOffscreen();
        }
        const Seen again = fadeIn();
        EXPECT_EQ(again.kept, one.kept);
        EXPECT_LE(again.repainted, one.mostRepainted);
        EXPECT_GE(again.repainted, one.leastRepainted);
        // A window whose layer is kept is drawn as that from the first frame of the fade on, where one opened afresh
        // is left out while the rest of its layer is painted; from the next on they show the same.
        if (one.kept && one.name != "the window moved") EXPECT_LE(again.firstApart, 2);
        for (std::size_t frame = 1; frame < again.shots.size(); ++frame)
            EXPECT_EQ(MostApart(again.shots[frame].pixels, afresh.shots[frame].pixels), 0) << frame;
        EXPECT_EQ(MostApart(Renderer::Screenshot().value().pixels, Afresh()), 0);
        window->DestroyNow();
        for (int frame = 0; frame < 3; ++frame) Renderer::DrawOffscreen();
    }
}

TEST_F(FadingIn, WhatALayerCannotStandForIsDrawnAsItIsAndAMaskOrALightInsideOneShowsTheSame) {
    // Drawn as it is, each frame the same as the tree drawn afresh.
    const auto direct = [&](const std::string& what) {
        SCOPED_TRACE(what);
        EXPECT_FALSE(Renderer::LastCost().layerMade);
        for (int frame = 1; frame <= 3; ++frame) {
            if (fade->Alpha() < 1) Pose(0.2f * frame, 1);
            EXPECT_EQ(MostApart(Renderer::Screenshot().value().pixels, Afresh()), 0) << frame;
            EXPECT_FALSE(Renderer::LastCost().layerMade) << frame;
        }
        window->DestroyNow();
    };
    Open("", "", [&] { group->SetSize({300, 200}); });
    direct("small");
    Open("", R"(<Node anchor="fill"><RectMask inset="40"/></Node>)", [&] { group->SetParent(window->Children()[1]); });
    direct("clipped");
    Open("", "",
         [&] { Screens::InstantiateText(R"(<Node anchor="fill"><Image anchor="fill" color="#0004"/></Node>)"); });
    direct("under another window's dim");
    // One that fades out.
    Open();
    Pose(1, 1);
    Renderer::DrawOffscreen();
    for (const float alpha : {0.8f, 0.5f, 0.2f}) {
        Pose(alpha, 1);
        EXPECT_EQ(MostApart(Renderer::Screenshot().value().pixels, Afresh()), 0) << alpha;
        EXPECT_FALSE(Renderer::LastCost().layerMade) << alpha;
    }
    window->DestroyNow();

    // A mask and an additive light inside it are painted into the layer as they are drawn.
    for (const std::string inside : {R"(<Node size="300"><Image sprite="white1" size="200"/><Mask showGraphic="false"/>
             <Image color="#f08" size="300" rotation="30"/></Node>)",
                                     R"(<Image color="#f80" material="additive" size="300" pos="0 -300"/>)"}) {
        SCOPED_TRACE(inside);
        Open(inside);
        EXPECT_TRUE(Renderer::LastCost().layerMade);
        Pose(0.3f, 1);
        Renderer::DrawOffscreen();
        Pose(0.6f, 1);
        EXPECT_LE(ApartFromOneLayer(Renderer::Screenshot().value()), 2);
        EXPECT_FALSE(Renderer::LastCost().layerDropped);
        window->DestroyNow();
    }
}

TEST_F(Drawing, WhatSolidGraphicsHideOfALargeOneIsLeftOutAndTheScreenShowsTheSame) {
    // A ground and a large picture, drawn the same under plain colour, which is solid, and under a white sprite tinted
    // alike, which is not.
    const auto drawn = [&](const std::string& over) {
        const Ref<Node> screen = Screens::InstantiateText(
            R"(<Node anchor="fill"><Image anchor="fill" sprite="white3" color="#333"/>
               <Image sprite="white2" color="#f00" size="400 700" pos="-120 60"/>)" +
            over + "</Node>");
        const Renderer::Stats stats = Renderer::Prepare();
        Picture shot = Renderer::Screenshot().value();
        screen->DestroyNow();
        return std::tuple(stats.filled, stats.graphics, std::move(shot));
    };
    const auto [solidFilled, solidGraphics, solidShot] = drawn(R"(<Image color="#00f" size="500 900"/>)");
    const auto [tintedFilled, tintedGraphics, tintedShot] =
        drawn(R"(<Image sprite="white1" color="#00f" size="500 900"/>)");
    EXPECT_TRUE(solidShot.pixels == tintedShot.pixels);
    EXPECT_EQ(Hex(PixelAt(solidShot, {-290, 0})), "ff0000");
    EXPECT_EQ(Hex(PixelAt(solidShot, {})), "0000ff");
    EXPECT_EQ(solidGraphics, tintedGraphics);
    // What the square hides of the ground and the picture, but for a pixel round its edge.
    EXPECT_GT(tintedFilled - solidFilled, 0.9f * (500 * 900 + 330 * 700) / (720.f * 1280));
    // Two that overlap hide the picture wholly.
    const auto [twoFilled, twoGraphics, twoShot] =
        drawn(R"(<Image color="#00f" size="320 900" pos="-170 0"/><Image color="#00f" size="320 900" pos="130 0"/>)");
    const auto [twoTintedFilled, twoTintedGraphics, twoTintedShot] =
        drawn(R"(<Image sprite="white1" color="#00f" size="320 900" pos="-170 0"/>
                 <Image sprite="white1" color="#00f" size="320 900" pos="130 0"/>)");
    EXPECT_TRUE(twoShot.pixels == twoTintedShot.pixels);
    EXPECT_EQ(twoGraphics, 3);
    EXPECT_EQ(twoTintedGraphics, 4);

    // Nine apart, as floors of a tower over its sky, leave the ground to be drawn in many pieces between them.
    const auto floors = [](std::string_view sprite) {
        std::string xml;
        for (int i = 0; i < 9; ++i) {
            xml += fmt::format(R"(<Image {} color="#00f" size="180 360" pos="{} {}"/>)", sprite, i % 3 * 220 - 220,
                               i / 3 * 400 - 400);
        }
        return xml;
    };
    const auto [nineFilled, nineGraphics, nineShot] = drawn(floors(""));
    const auto [nineTintedFilled, nineTintedGraphics, nineTintedShot] = drawn(floors(R"(sprite="white1")"));
    EXPECT_TRUE(nineShot.pixels == nineTintedShot.pixels);
    EXPECT_GT(nineTintedFilled - nineFilled, 0.9f * 9 * 180 * 360 / (720.f * 1280));
}

TEST_F(Drawing, ACaptureUntilANodeShowsOnlyWhatLiesBeneathIt) {
    const Ref<Node> screen = Screens::InstantiateText(R"(
        <Node anchor="fill"><Image name="under" color="#f00" anchor="fill"/><Node name="show"><Image color="#0f0" anchor="fill"/></Node>
          <Image name="over" color="#00f" size="120"/></Node>)");
    const Rect area = screen->LocalRect();
    const Picture all = Renderer::Capture(*screen, area, 18, 32).value();
    EXPECT_EQ(Hex(all.At(9, 16)), "0000ff");
    const Picture beneath = Renderer::Capture(*screen, area, 18, 32, screen->Find("show").Get()).value();
    EXPECT_EQ(Hex(beneath.At(9, 16)), "ff0000") << "neither the node nor what is drawn after it";
    EXPECT_EQ(Hex(beneath.At(1, 1)), "ff0000");
}

TEST_F(Drawing, AScreenFileSizesAnImageByItsSpriteAndNamesAnUnknownOne) {
    EXPECT_EQ(Screens::InstantiateText(R"(<Image sprite="white1"/>)")->Size(), (Vec2{40, 20}));
    EXPECT_EQ(Screens::InstantiateText(R"(<Image sprite="white1" size="100"/>)")->Size(), (Vec2{100, 100}));
    EXPECT_EQ(Screens::InstantiateText(R"(<Image sprite="white1" anchor="fill-x"/>)")->Size(), (Vec2{720, 20}));
    const ExpectedErrors errors;
    Screens::InstantiateText(R"(<Image sprite="nonesuch"/>)");
    EXPECT_TRUE(errors.Mention("nonesuch"));
}

}  // namespace
