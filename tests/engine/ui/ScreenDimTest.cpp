#include "engine/ui/ScreenDim.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Screens.h"
#include "engine/ui/Image.h"
#include "support/StageTest.h"

namespace {

class Dimming : public StageTest {};

TEST_F(Dimming, WhatIsDrawnBeforeADimThatShowsLiesUnderItAndNothingElseDoes) {
    const Ref<Node> screen = Screens::InstantiateText(R"(<Node name="screen" anchor="fill">
        <Image name="town" size="100"><Image name="guest" size="20"/></Image>
        <Node name="window" anchor="fill">
          <Image name="dim" anchor="fill" color="#0008"><ScreenDim/></Image>
          <Image name="panel" size="200"/>
        </Node>
        <Image name="above" size="50"/>
      </Node>)");
    const auto under = [&](std::string_view name) {
        return ScreenDim::Over(name == "screen" ? *screen : *screen->FindDeep(name));
    };
    const Ref<Node> dim = screen->FindDeep("dim");

    // The window's own nodes, what comes after it, and the nodes that hold the dim (which move it as well) do not.
    for (const char* name : {"town", "guest"}) EXPECT_TRUE(under(name)) << name;
    for (const char* name : {"screen", "window", "dim", "panel", "above"}) EXPECT_FALSE(under(name)) << name;

    // A dim that does not show covers nothing.
    const std::vector<std::pair<const char*, std::function<void(bool)>>> hidden = {
        {"inactive", [&](bool hide) { dim->SetActive(!hide); }},
        {"disabled", [&](bool hide) { dim->GetComponent<ScreenDim>()->SetEnabled(!hide); }},
        {"clear", [&](bool hide) { dim->GetComponent<Image>()->SetAlpha(hide ? 0 : 0.5f); }},
        {"gone",
         [&](bool hide) {
             if (hide) dim->DestroyNow();
         }},
    };
    for (const auto& [how, hide] : hidden) {
        SCOPED_TRACE(how);
        hide(true);
        EXPECT_FALSE(under("town"));
        hide(false);
        if (dim) EXPECT_TRUE(under("town"));
    }
}

TEST_F(Dimming, ADimThatItsWindowFadesInFromClearCoversFromThenOnAndAClearOneOtherwiseDoesNot) {
    const Ref<Node> screen = Screens::InstantiateText(R"(<Node anchor="fill">
        <Image name="town" size="100"/>
        <Image name="dim" anchor="fill" color="#0000"><ScreenDim/></Image>
      </Node>)");
    const Ref<ScreenDim> dim = screen->FindDeep("dim")->GetComponent<ScreenDim>();
    const auto image = screen->FindDeep("dim")->GetComponent<Image>();
    const auto under = [&] { return ScreenDim::Over(*screen->FindDeep("town")); };
    EXPECT_FALSE(under());
    dim->FadesIn();
    EXPECT_TRUE(under());
    image->SetAlpha(0.5f);
    EXPECT_TRUE(under());
    // Some frames on, it fades out as any other: clear again, it covers nothing.
    RunFrames(3);
    image->SetAlpha(0);
    EXPECT_FALSE(under());
    // Disabled before it showed, it forgets that it was to fade in.
    dim->FadesIn();
    dim->SetEnabled(false);
    dim->SetEnabled(true);
    EXPECT_FALSE(under());
}

TEST_F(Dimming, ADimThatFadedInAndOutAgainCoversNothingThoughNothingAskedWhileItShowed) {
    const Ref<Node> screen = Screens::InstantiateText(R"(<Node anchor="fill">
        <Image name="town" size="100"/>
        <Image name="dim" anchor="fill" color="#0000"><ScreenDim/></Image>
      </Node>)");
    const auto image = screen->FindDeep("dim")->GetComponent<Image>();
    screen->FindDeep("dim")->GetComponent<ScreenDim>()->FadesIn();
    image->SetAlpha(0.5f);
    RunFrames(3);
    image->SetAlpha(0);
    EXPECT_FALSE(ScreenDim::Over(*screen->FindDeep("town")));
}

TEST_F(Dimming, ALayerDrawnOverTheDimIsNotUnderIt) {
    const Ref<Node> screen = Screens::InstantiateText(R"(<Node anchor="fill">
        <Image name="badge" size="20"><SortingOverride order="2"/></Image>
        <Image name="town" size="100"/>
        <Node anchor="fill"><Image name="dim" anchor="fill" color="#0008"><ScreenDim/></Image></Node>
      </Node>)");
    EXPECT_FALSE(ScreenDim::Over(*screen->FindDeep("badge")));
    EXPECT_TRUE(ScreenDim::Over(*screen->FindDeep("town")));
}

}  // namespace
