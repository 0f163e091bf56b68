#include <thread>

#include "engine/io/Paths.h"
#include "engine/render/VideoPlayer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "framework/foundation/nvTransform.h"
#include "framework/foundation/zSmoothScroll.h"
#include "framework/services/app/nvMainThreadDispatcher.h"
#include "framework/services/app/nvScenePreLoad.h"
#include "framework/services/pools/zPrefabPool.h"
#include "framework/services/pools/zRaycast.h"
#include "framework/services/widgets/FadeInOut.h"
#include "framework/services/widgets/SpriteAni.h"
#include "framework/services/widgets/VideoPlayerController.h"
#include "framework/ui/fades/nvFade.h"
#include "support/StageTest.h"

namespace {

class SceneHelpers : public StageTest {
protected:
    std::string Shown() const {
        std::string names;
        for (const Node* child : list->Children()) names += child->ActiveSelf() ? child->Name() + " " : "- ";
        return names;
    }

    Ref<Node> list = Screens::InstantiateText(R"(<Node><Node name="A1"/><Node name="A2"/><Node name="B1"/></Node>)");
};

TEST_F(SceneHelpers, ChildrenAreSwitchedByName) {
    EXPECT_EQ(nvTransform::AllHideChilds(list, "A")->Name(), "A1");
    EXPECT_EQ(Shown(), "A1 A2 - ");
    EXPECT_FALSE(nvTransform::AllHideChilds(list));
    EXPECT_EQ(Shown(), "- - - ");
    nvTransform::AllHideChildsIndexOf(list);
    EXPECT_EQ(Shown(), "A1 A2 B1 ");
    EXPECT_EQ(nvTransform::AllHideChildsStartsWith(list, "X", "A")->Name(), "A2");
    nvTransform::AllDestroyChilds(list, true, "2|B");
    EXPECT_EQ(Shown(), "A1 ");
}

TEST_F(SceneHelpers, RowsAreMadeReusedAndHidden) {
    const auto name = [](Node& row, int item) { row.SetName(std::to_string(item)); };
    nvTransform::RecycleChilds<Node>(list, std::vector{5, 6, 7, 8}, name);
    EXPECT_EQ(Shown(), "5 6 7 8 ");
    nvTransform::RecycleChilds<Node>(list, std::vector{9},
                                     [&](Node& row, int item, int index) { name(row, item + index); });
    EXPECT_EQ(Shown(), "9 - - - ");
}

TEST_F(SceneHelpers, APoolHandsOutTheLatestFreeCopy) {
    zPrefabPool pool(list, {}, nullptr, 1, true);
    const Ref<Node> last = pool.NewPrefab(1, 2, "x");
    EXPECT_EQ(last->Position(), (Vec2{1, 2}));
    EXPECT_EQ(pool.NewPrefab(0, 0, "y").Get(), list->Child(0).Get());
    EXPECT_EQ(pool.NewPrefab(0, 0, "x", true).Get(), last.Get());
    EXPECT_EQ(pool.getCount(), 2);
    const Ref<Node> third = pool.NewPrefab(0, 0, "y", true);
    EXPECT_EQ(pool.getCount(), 3);

    pool.allHide();
    third->DestroyNow();
    EXPECT_EQ(pool.NewPrefab().Get(), last.Get());
    EXPECT_TRUE(zPrefabPool(list, "Prefabs/no_such_template").NewPrefab());
}

TEST_F(SceneHelpers, ARayStopsAtTheNearestTargetOfItsLayers) {
    Screens::InstantiateText(R"(<Node><RayTarget pos="400 0"/><RayTarget pos="200 0" Layer="1"/></Node>)");
    EXPECT_FLOAT_EQ(zRaycast::xDist({}, 9, 0b11).distance, 1.5f);
    EXPECT_FLOAT_EQ(zRaycast::xDist({}, 9, 0b01).distance, 3.5f);
    EXPECT_FALSE(zRaycast::xDist({}, -9, ~0) || zRaycast::xDist({}, 1, ~0) || zRaycast::xDist({0, 1}, 9, ~0));
}

TEST_F(SceneHelpers, APreloadedSceneWaitsForItsCaller) {
    float progress = 0;
    const Ref<nvScenePreLoad> loader = Make<nvScenePreLoad>();
    loader->Load("TextScripts", [&](float value) { progress = value; });
    RunSeconds(1);
    EXPECT_EQ(progress, 1);
    EXPECT_NE(Scenes::Current(), "TextScripts");
    loader->Show();
    RunFrames(2);
    EXPECT_EQ(Scenes::Current(), "TextScripts");
}

TEST_F(SceneHelpers, WorkFromAThreadRunsInTheNextFramePastFaults) {
    const ExpectedErrors errors;
    std::string order;
    nvMainThreadDispatcher::Init();
    std::thread([&] {
        nvMainThreadDispatcher::Enqueue([] { throw std::runtime_error("boom"); });
        nvMainThreadDispatcher::Enqueue([&] { order += "worker"; });
    }).join();
    nvMainThreadDispatcher::Enqueue([&] { order += "main "; });
    RunFrames();
    EXPECT_EQ(order, "main worker");
    EXPECT_TRUE(errors.Mention("boom"));
}

TEST_F(SceneHelpers, AFadingSpriteAnimationPlaysOnceThoughItLoops) {
    const Ref<SpriteAni> animation =
        Screens::InstantiateText(R"(<Image><SpriteAni b_PlayOnEnable="false" smoothDisapear="true"/></Image>)")
            ->GetComponent<SpriteAni>();
    animation->sprites.assign(3, Sprite::Create(Texture::Create(1, 1)));
    int ends = 0;
    animation->PlayAnimation([&] { ++ends; });
    RunSeconds(1);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(animation->CurrentFrame(), 2);
    EXPECT_EQ(animation->imageComponent->Alpha(), 0);
}

/// Counts the calls that leave the opening.
class OpeningCounter : public Component {
public:
    static void Describe(Schema<OpeningCounter>& schema) { schema.Handler("GoMain", &OpeningCounter::GoMain); }
    void GoMain() { ++calls; }
    int calls = 0;
};
REGISTER_COMPONENT(OpeningCounter, Component);

TEST_F(SceneHelpers, TheOpeningMovesOnWhenItsFilmEndsOrDoesNotPlay) {
    const std::filesystem::path content = Paths::Content();
    TemporaryFolder empty;
    for (const bool plays : {true, false}) {
        Paths::SetContent(plays ? content : empty.Path());
        const Ref<Node> opening = Screens::InstantiateText(
            R"(<Node><OpeningCounter/><RawImage><VideoPlayer/><VideoPlayerController openingScript="GoMain"/></RawImage></Node>)");
        const OpeningCounter& counter = *opening->GetComponent<OpeningCounter>();
        RunSeconds(1.4f);
        EXPECT_EQ(counter.calls, 0) << plays;
        RunSeconds(0.2f);
        EXPECT_EQ(counter.calls, plays ? 0 : 1) << plays;
        const VideoPlayer& film = *opening->GetComponentInChildren<VideoPlayer>();
        for (int second = 0; second < 60 && film.IsPlaying(); ++second) RunSeconds(1);
        EXPECT_EQ(counter.calls, 1) << plays;
        opening->DestroyNow();
    }
    Paths::SetContent(content);
}

TEST_F(SceneHelpers, TwoFadesTakeTurnsOnTheirNodeOrWhereTheyAreNamed) {
    for (const char* layout :
         {R"(<Node active="false"><FadeInOut/><nvFade enabled="false"/><nvFade enabled="false"/></Node>)",
          R"(<Node active="false"><FadeInOut comp_Fade_In="@b" comp_Fade_Out="@a"/>
               <Node id="a"><nvFade enabled="false"/></Node><Node id="b"><nvFade enabled="false"/></Node></Node>)"}) {
        const Ref<Node> node = Screens::InstantiateText(layout, list);
        FadeInOut& fades = *node->GetComponent<FadeInOut>();
        std::vector<Ref<nvFade>> both = node->GetComponentsInChildren<nvFade>(Inactive::Include);
        if (node->ChildCount() > 0) std::ranges::reverse(both);
        const auto enabled = [&] { return std::pair(both[0]->Enabled(), both[1]->Enabled()); };
        fades.FadeIn();
        EXPECT_TRUE(node->ActiveSelf());
        EXPECT_EQ(enabled(), std::pair(true, false)) << layout;
        fades.FadeOut();
        EXPECT_EQ(enabled(), std::pair(false, true)) << layout;
    }
}

TEST_F(SceneHelpers, ASliderSnapsToTheFirstOfTwoNearSteps) {
    Screens::InstantiateText(R"(<Node><Slider id="slider" size="200 40"/><SliderSnap slider="@slider"/></Node>)", list);
    RunFrames();
    const Ref<Slider> snapping = list->GetComponentInChildren<Slider>();
    snapping->SetValue(0.5f);
    EXPECT_EQ(snapping->Value(), 0.4f);
}

TEST_F(SceneHelpers, TwoWheelNotchesGlideAsFarAsTwoJumps) {
    const Ref<Node> view = Screens::InstantiateText(
        R"(<Node size="200 200"><zSmoothScroll attach="true" content="@content"/><Node id="content" anchor="top" size="200 900"/></Node>)");
    const Node& content = *view->Find("content");
    for (int notch = 0; notch < 2; ++notch) {
        view->GetComponent<zSmoothScroll>()->OnWheel({.scroll = {0, -1}});
        RunFrames();
    }
    EXPECT_LT(content.AnchoredPosition().y, 170);
    RunSeconds(0.2f);
    EXPECT_NEAR(content.AnchoredPosition().y, 180, 0.1);
}

}  // namespace
