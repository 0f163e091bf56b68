#include <algorithm>

#include "engine/scene/Schema.h"
#include "engine/ui/Label.h"
#include "framework/services/screen/nvBackKey.h"
#include "framework/ui/nvUIPopupMng.h"
#include "support/TouchTest.h"

namespace {

class PlainScreen : public zViewBehaviour {
public:
    static void Describe(Schema<PlainScreen>& schema) { schema.Handler("OnBackKeyClicked", &PlainScreen::hide); }
    void onCreate() override { ++Created; }
    void onOpen() override {
        ++Opened;
        show();
    }
    int Created = 0, Opened = 0;
};
REGISTER_COMPONENT(PlainScreen, zViewBehaviour);

class Popups : public TouchTest {
protected:
    void SetUp() override {
        nvBackKey::Init();
        Build(R"(<nvUIPopupMng DimObject="@dim" anchor="fill">
                   <UIList ID="a" SceneUI="@a" UseDim="true"/>
                   <UIList ID="b" SceneUI="@b" UseDim="true" CloseOnDimTap="true" Priority="5"/>
                   <UIList ID="c" SceneUI="@c" Priority="10"/>
                   <UIList ID="d" SceneUI="@d" Priority="5"/>
                   <UIList ID="made" Source="Prefab" Prefab="KitPopup"/>
                   <UIList ID="loaded" Source="Addressable" AddressableKey="KitPopup"/>
                   <UIList ID="fresh" Source="Prefab" Prefab="KitButtons"/>
                   <UIList ID="kept" Source="Addressable" AddressableKey="KitButtons" Lifecycle="CreateReuse"/>
                   <Repeat each="a,b,c,d"><PlainScreen id="{item}" active="false"/></Repeat>
                   <Image id="dim"><Button/></Image>
                 </nvUIPopupMng>)");
        popups = nvUIPopupMng::inst();
    }

    Ref<nvUIPopupMng> popups;
};

class PopupRows : public TouchTest {};

}  // namespace

TEST_F(Popups, AScreenIsSetUpOnceAndTakesThoseAboveItOffTheStack) {
    const Ref<PlainScreen> a = Get<PlainScreen>("a"), b = Get<PlainScreen>("b");
    a->show();
    a->show();
    b->show();
    EXPECT_EQ(nvBackKey::GetCount(), 2);
    a->hide();
    EXPECT_EQ(nvBackKey::GetCount(), 0);
    EXPECT_TRUE(b->isVisible());
    a->show();
    EXPECT_EQ(a->Created, 1);
}

TEST_F(Popups, TakeTurnsByPriorityAndCloseByTheBackKey) {
    std::string order;
    popups->Open("a", {.onClosed = [&] { order += "(closed under " + popups->TopId() + ")"; }});
    popups->OpenSequence({"b", "c", "d", "b", "a"});
    while (popups->IsAnyOpen()) {
        ASSERT_EQ(popups->OpenCount(), 1);
        order += popups->TopId();
        Input::FeedBack();
        RunFrames();
        nvBackKey::Update();
    }
    EXPECT_EQ(order, "a(closed under c)cbd");
    EXPECT_EQ(Get<PlainScreen>("a")->Opened, 1);
}

TEST_F(Popups, TheDimLiesBeneathTheTopModal) {
    const auto aboveDim = [&] { return screen->Child(At("dim")->SiblingIndex() + 1)->Name(); };
    for (const char* id : {"a", "b", "c"}) popups->Open(id, {.useQueue = false});
    EXPECT_EQ(aboveDim(), "b");
    TapAt({0, 0});
    TapAt({0, 0});
    EXPECT_EQ(aboveDim(), "a");
    popups->CloseAll();
    EXPECT_FALSE(At("dim")->ActiveSelf());
}

TEST_F(Popups, OneClosedWhileItLoadsPassesItsTurnUnseen) {
    popups->Open("loaded", {.onSetup = [](zViewBehaviour*) { FAIL(); }, .onClosed = [] { FAIL(); }});
    popups->Open("a");
    popups->ClosePopup("loaded");
    RunFrames(2);
    EXPECT_EQ(popups->TopId(), "a");
}

TEST_F(Popups, AMadeScreenIsDestroyedOnClosingUnlessItIsReused) {
    ExpectedErrors errors;  // The page has no onOpen of its own.
    for (const auto& [id, survives] : {std::pair{"fresh", false}, {"kept", true}}) {
        Ref<zViewBehaviour> made;
        popups->Open(id, {.onSetup = [&](zViewBehaviour* view) { made = view; }});
        RunFrames(2);
        ASSERT_TRUE(made) << id;
        popups->CloseTop();
        RunFrames();
        EXPECT_EQ(made.Get() != nullptr, survives) << id;
    }
    EXPECT_TRUE(errors.Mention("onOpen"));
}

TEST_F(Popups, AFileWithoutAScreenPassesItsTurn) {
    const int children = screen->ChildCount();
    popups->OpenSequence({"made", "a"});
    RunFrames();
    EXPECT_EQ(popups->TopId(), "a");
    EXPECT_EQ(screen->ChildCount(), children);
}

TEST_F(PopupRows, AfterAGroupMarkAreMadeUnderItsParent) {
    Build(R"(<nvUIPopupMng anchor="fill">
               <UIList ID="outer" Source="Prefab" Prefab="KitButtons"/>
               <UIList ID="---" GroupParent="@group"/>
               <UIList ID="inner" Source="Prefab" Prefab="KitButtons"/>
               <UIList ID="---"/>
               <UIList ID="after" Source="Prefab" Prefab="KitButtons"/>
               <Node id="group"/>
             </nvUIPopupMng>)");
    ExpectedErrors errors;  // The page has no onOpen of its own.
    std::string parents;
    for (const char* id : {"outer", "inner", "after"}) {
        nvUIPopupMng::inst()->Open(
            id, {.onSetup = [&](zViewBehaviour* view) { parents += view->GetNode()->Parent()->Name() + " "; },
                 .useQueue = false});
    }
    EXPECT_EQ(parents, screen->Name() + " group " + screen->Name() + " ");
}

// On a screen wider than a phone's, a popup given the room it takes grows until that room meets the screen's height,
// and no more than it may. One given none grows as far as its frame's height and the reserve for the bars fit, and
// never shrinks, also once its contents make it taller than that.
TEST_F(Popups, TheKitsPopupWithRoomGrowsOnAWideScreen) {
    struct Case {
        const char* room;
        const char* contents;
        Vec2 screenSize;
        float width;
    };
    const char* tall = R"(<Node size="100 1000"/>)";
    const char* tallish = R"(<Node size="100 780"/>)";
    for (const Case& c :
         {Case{"room=\"1100\"", "", {720, 1280}, 620}, Case{"room=\"1100\"", "", {960, 1280}, 620 * 1280 / 1100.f},
          Case{"room=\"1100\"", "", {1200, 2000}, 620 * 1.2f}, Case{"", "", {960, 1280}, 620 * 1.2f},
          Case{"", "", {720, 1280}, 620}, Case{"", tall, {960, 1280}, 620}, Case{"", tall, {720, 900}, 620},
          Case{"", tallish, {960, 1280}, 0}}) {
        Build(std::string(R"(<Popup title="Hello" grow="1.2" reserve="300" )") + c.room + "><PlainScreen/>" +
              c.contents + "</Popup>");
        screen->SetSize(c.screenSize);
        RunSeconds(0.5f);
        const Node* frame = At("frame");
        // A frame between the two grows just as far as its height and the reserve meet the screen's.
        const float width = c.width > 0 ? c.width : 620 * c.screenSize.y / (frame->Size().y + 300);
        EXPECT_NEAR(frame->CanvasBounds().width, width, 0.5f) << c.room << " " << c.contents << " " << c.screenSize.x;
    }
}

// A popup without a room follows its frame: grown once its text makes it taller, it takes back the growth that the
// screen's height no longer leaves.
TEST_F(Popups, TheKitsPopupWithoutRoomFollowsItsFrame) {
    Build(R"(<Popup title="Hello" reserve="300"><PlainScreen/><Node id="filler" size="100 100"/></Popup>)");
    screen->SetSize({960, 1280});
    RunSeconds(0.5f);
    EXPECT_NEAR(At("frame")->CanvasBounds().width, 620 * 1.2f, 0.5f);
    At("filler")->SetSize({100, 800});
    RunSeconds(0.5f);
    const float height = At("frame")->Size().y;
    EXPECT_GT(height, 900);
    EXPECT_NEAR(At("frame")->CanvasBounds().height,
                std::max(height, std::min(1.2f * height, 1280.f * height / (height + 300))), 0.5f);
}

// A title that is too long for its ribbon at full size shrinks on the ribbon's one line, and no further than 20.
TEST_F(Popups, TheKitsRibbonKeepsALongTitleOnOneLine) {
    Build(R"x(<Popup title="びっくりカプセル (青いカプセル)"><PlainScreen/></Popup>)x");
    RunSeconds(0.5f);
    const auto title = At("title")->GetComponentInChildren<Label>();
    EXPECT_EQ(title->LineCount(), 1);
    EXPECT_LT(title->DrawnSize(), 40);
    EXPECT_GE(title->DrawnSize(), 20);
}

TEST_F(Popups, TheKitsPopupGrowsWithItsTextAndClosesByItsButton) {
    Build(R"(<Popup title="Hello"><PlainScreen/><Label id="text" text="Short"/></Popup>)");
    const float height = At("frame")->Size().y;
    Get<Label>("text")->SetText(std::string(200, 'x').insert(100, " "));
    RunSeconds(0.5f);
    EXPECT_GT(At("frame")->Size().y, height + 50);
    Tap("close");
    EXPECT_FALSE(screen->ActiveSelf());
}
