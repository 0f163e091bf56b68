#include "engine/scene/Schema.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "support/TouchTest.h"

namespace {

std::string heard;

class Listener : public Component, public PointerHandler, public DragHandler, public DropHandler {
    void Note(const char* what) { heard += GetNode()->Name() + ":" + what + " "; }
    void OnPointerDown(const PointerEvent&) override { Note("down"); }
    void OnPointerUp(const PointerEvent&) override { Note("up"); }
    void OnPointerClick(const PointerEvent&) override { Note("click"); }
    void OnBeginDrag(const PointerEvent&) override { Note("begin"); }
    void OnDrag(const PointerEvent&) override { Note("drag"); }
    void OnEndDrag(const PointerEvent&) override { Note("end"); }
    void OnDrop(const PointerEvent&) override { Note("drop"); }
};
REGISTER_COMPONENT(Listener, Component);

/// Steps aside as the finger comes over it.
class Shy : public Component, public HoverHandler {
    void OnPointerEnter(const PointerEvent&) override { GetNode()->SetActive(false); }
};
REGISTER_COMPONENT(Shy, Component);

class Pointer : public TouchTest {
protected:
    void BuildPair() {
        heard.clear();
        Build(R"(<Node><Image name="a"><Listener/></Image><Image name="b" pos="200 0"><Listener/></Image></Node>)");
    }
    void BuildList() {
        Build(R"(<ScrollView size="200 400" content="@content">
                   <Image id="content" anchor="top" size="200 1000">
                     <Image name="button" anchor="top" pos="0 -150"><Button/></Image>
                   </Image>
                 </ScrollView>)");
        CountClicks();
    }
    void CountClicks() {
        screen->GetComponentInChildren<Button>()->OnClick.Subscribe(screen, [this] { ++clicks; });
    }
    float Scrolled() const { return At("content")->AnchoredPosition().y; }

    int clicks = 0;
};

}  // namespace

TEST_F(Pointer, UpAndDragGoToThePressedNodeAndDropToTheOneBelow) {
    BuildPair();
    Press({0, 0});
    MoveTo({5, 0});
    EXPECT_EQ(heard, "a:down ");
    MoveTo({200, 0});
    Release();
    EXPECT_EQ(heard, "a:down a:begin a:drag a:up b:drop a:end ");
}

// A press looks again at what is under the finger once a handler has heard the finger come, as it may have changed.
TEST_F(Pointer, APressReachesWhatIsUnderTheFingerOnceTheHoverIsTold) {
    heard.clear();
    Build(R"(<Node><Image name="below"><Listener/></Image><Image name="shy"><Listener/><Shy/></Image></Node>)");
    TapAt({0, 0});
    EXPECT_EQ(heard, "below:down below:up below:click ");
    EXPECT_FALSE(At("shy")->ActiveSelf());
}

TEST_F(Pointer, SwitchingInputOffEndsAPressWithoutAClick) {
    BuildPair();
    Press({0, 0});
    Input::SetEnabled(false);
    Release();
    Tap("b");
    EXPECT_EQ(heard, "a:down a:up ");
    EXPECT_TRUE(Input::PointerWentUp());
}

TEST_F(Pointer, ANodeDestroyedUnderTheFingerHearsNoMore) {
    BuildPair();
    Press({0, 0});
    At("a")->DestroyNow();
    MoveTo({200, 0});
    Release();
    EXPECT_EQ(heard, "a:down ");
}

TEST_F(Pointer, AButtonAnswersOnlyWhenItMay) {
    const std::pair<const char*, int> cases[] = {
        {R"(<Button><Image/></Button>)", 1},
        {R"(<Button interactable="false"><Image/></Button>)", 0},
        {R"(<Button enabled="false"><Image/></Button>)", 0},
        {R"(<Node><CanvasGroup interactable="false"/><Button><Image/></Button></Node>)", 0},
        {R"(<Node><Button><Image/></Button><Image/></Node>)", 0},
    };
    for (const auto& [xml, expected] : cases) {
        Build(xml);
        clicks = 0;
        CountClicks();
        TapAt({0, 0});
        EXPECT_EQ(clicks, expected) << xml;
        screen->DestroyNow();
    }
}

TEST_F(Pointer, ADragOnAButtonScrollsItsListAndGlidesOn) {
    BuildList();
    Tap("button");
    Press({0, 0});
    MoveTo({0, 120}, 6);
    Release();
    EXPECT_EQ(clicks, 1);
    const float atRelease = Scrolled();
    EXPECT_GE(atRelease, 100);
    RunSeconds(5);
    EXPECT_GT(Scrolled(), atRelease + 100);
    EXPECT_LE(Scrolled(), 600.01f);
}

TEST_F(Pointer, AListResistsAtItsEndAndSpringsBack) {
    BuildList();
    Press({0, 100});
    MoveTo({0, -150}, 10);
    EXPECT_LT(Scrolled(), -20);
    EXPECT_GT(Scrolled(), -150);
    Release();
    RunSeconds(1);
    EXPECT_NEAR(Scrolled(), 0, 0.01);

    Input::FeedWheel(stage.CanvasToScreen({}), {0, -100});
    RunFrames();
    const Ref<ScrollView> view = screen->GetComponent<ScrollView>();
    EXPECT_NEAR(Scrolled(), 600, 0.01);
    EXPECT_NEAR(view->NormalizedPosition().y, 0, 0.001);
    view->SetVerticalNormalizedPosition(0.75f);
    EXPECT_NEAR(Scrolled(), 150, 0.01);
}

// A list brings a node into view by the least scroll, as far as its ends allow, over a moment; a drag stops it.
TEST_F(Pointer, AListRevealsANodeByTheLeastScroll) {
    Build(R"(<ScrollView size="200 400" content="@content">
               <Image id="content" anchor="top" size="200 1000">
                 <Image name="near" anchor="top" pos="0 -150" size="100"/>
                 <Image name="far" anchor="top" pos="0 -700" size="100"/>
                 <Image name="end" anchor="top" pos="0 -980" size="100"/>
               </Image>
             </ScrollView>)");
    const Ref<ScrollView> view = screen->GetComponent<ScrollView>();
    EXPECT_FALSE(view->Reveal(*At("near"))) << "shown already";
    // Its foot at the view's foot; the end, past the content's, as far as that goes; the top again, at the top.
    for (const auto& [name, scrolled] : {std::pair{"far", 400.0f}, {"end", 600.0f}, {"near", 150.0f}}) {
        EXPECT_TRUE(view->Reveal(*At(name))) << name;
        RunFrames(2);
        EXPECT_NE(Scrolled(), scrolled) << name << " glides there";
        RunSeconds(0.5f);
        EXPECT_NEAR(Scrolled(), scrolled, 0.01) << name;
    }
    view->Reveal(*At("end"));
    RunFrames(2);
    Press({0, 0});
    MoveTo({0, 10}, 2);
    const float held = Scrolled();
    RunSeconds(0.5f);
    EXPECT_NEAR(Scrolled(), held, 0.01) << "the finger holds it";
    Release();
}

TEST_F(Pointer, ADragAcrossAnInnerListMovesTheOuterOne) {
    Build(R"(<ScrollView size="400" content="@content"><Node id="content" anchor="top" size="400 1000">
               <ScrollView anchor="top" size="400" content="@inner" horizontal="true" vertical="false">
                 <Image id="inner" anchor="left" size="1000 400"/>
               </ScrollView></Node></ScrollView>)");
    Press({0, 0});
    MoveTo({-10, 100}, 5);
    EXPECT_GT(Scrolled(), 50);
    EXPECT_EQ(At("inner")->AnchoredPosition().x, 0);
}

TEST_F(Pointer, AGroupKeepsExactlyOneToggleOn) {
    Build(R"(<Row><ToggleGroup/><Toggle name="a" on="true"><Image/></Toggle>
               <Toggle name="b" page="@page"><Image/><Node id="page"/></Toggle></Row>)");
    EXPECT_FALSE(At("page")->ActiveSelf());
    Tap("b");
    Tap("b");
    EXPECT_FALSE(Get<Toggle>("a")->IsOn());
    EXPECT_TRUE(Get<Toggle>("b")->IsOn());
    EXPECT_TRUE(At("page")->ActiveSelf());
}

TEST_F(Pointer, ASliderFollowsTheFingerInWholeSteps) {
    Build(R"(<Slider size="200 40" min="1" max="11" wholeNumbers="true" handle="@knob">
               <Image anchor="fill"/><Node id="knob"/></Slider>)");
    Press({23, 0});
    EXPECT_EQ(screen->GetComponent<Slider>()->Value(), 7);
    EXPECT_NEAR(At("knob")->CanvasPosition().x, 20, 0.01);
    MoveTo({900, 300});
    EXPECT_EQ(screen->GetComponent<Slider>()->Value(), 11);
}
