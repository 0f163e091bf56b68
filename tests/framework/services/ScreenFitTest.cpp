#include <set>

#include "framework/services/G.h"
#include "framework/services/screen/nvBackKey.h"
#include "framework/services/screen/nvSafeArea.h"
#include "platform/Platform.h"
#include "support/TouchTest.h"

using ScreenFit = TouchTest;

TEST_F(ScreenFit, TheVisibleAreaOverhangsOnOneAxisAndItsWorldEdgesAreTheStages) {
    struct Case {
        Vec2 screen;
        Rect visible;
        float cover, pixels;
    };
    G::init(720, 1280, 100);
    EXPECT_FALSE(G::CheckScreenChanged());
    for (const Case& c : {Case{{1080, 2400}, {0, -160, 720, 1600}, 1.25f, 1.5f},
                          Case{{1536, 2048}, {-120, 0, 960, 1280}, 4 / 3.f, 1.6f}}) {
        stage.SetScreenSize(c.screen);
        EXPECT_TRUE(G::CheckScreenChanged());
        EXPECT_LT(Distance({G::RX, G::RY}, c.visible.Min()) + Distance({G::RW, G::RH}, c.visible.Size()), 0.01f);
        EXPECT_NEAR(G::SF, c.cover * 1.001f, 1e-4);
        EXPECT_NEAR(G::TF, c.pixels, 1e-4);
        EXPECT_LT(Distance({G::_RX, G::_RY}, stage.ScreenToCanvas({}) / 100), 1e-4f);
    }
}

TEST_F(ScreenFit, SafePanelsFollowTheDevice) {
    struct Notched : Display {
        Rect SafeArea() const override { return area; }
        ScreenOrientation Orientation() const override { return ScreenOrientation::Portrait; }
        float Dpi() const override { return 400; }
        Rect area{0, 96, 1080, 2208};
    };
    stage.SetScreenSize({1080, 2400});
    Notched& display = Platform::Replace<Display, Notched>();
    Make<nvSafeAreaMng>();
    Build(R"(<Node anchor="fill"><nvSafeArea id="both" anchor="fill"/>
               <nvSafeArea id="sides" anchor="fill" ConformY="false"/></Node>)");
    EXPECT_EQ(At("both")->AnchorMin(), (Vec2{0, 0.04f}));
    EXPECT_EQ(At("both")->AnchorMax(), (Vec2{1, 0.96f}));

    display.area = {108, 240, 972, 2160};
    RunFrames(4);
    EXPECT_EQ(At("both")->AnchorMin(), (Vec2{0.1f, 0.1f}));
    EXPECT_EQ(At("sides")->AnchorMin(), (Vec2{0.1f, 0}));
}

TEST(Toolbox, DrawsWithinItsBounds) {
    std::set<int> open, closed;
    for (int i = 0; i < 500; ++i) {
        open.insert(G::Rand(3));
        closed.insert(G::Rand(1, 3));
        ASSERT_FALSE(G::CheckProbability(0));
        ASSERT_TRUE(G::CheckProbability(100));
    }
    EXPECT_EQ(open, (std::set{0, 1, 2}));
    EXPECT_EQ(closed, (std::set{1, 2, 3}));
}

TEST(Toolbox, ReadsItemLists) {
    EXPECT_EQ(G::ParseItemNum("gold=5, star =2=9,bad"), (std::vector<ItemNum>{{"gold", 5}, {"star", 2}}));
    EXPECT_EQ(G::ParseItem("bad"), ItemNum{});
    EXPECT_EQ(G::Capitalize("élan"), "Élan");
}

using BackKey = TouchTest;

TEST_F(BackKey, ABlockingScreenStaysOnTopWhileDisabled) {
    const Ref<Node> base = Node::Create("base"), lock = Node::Create("lock"), late = Node::Create("late");
    nvBackKey::Init();
    nvBackKey::Push(base);
    nvBackKey::Push(lock);
    nvBackKey::SetEnable(false);
    nvBackKey::SetEnable(false);
    nvBackKey::Push(late);
    nvBackKey::SetEnable(true);
    EXPECT_EQ(nvBackKey::GetTop(), nullptr);
    EXPECT_EQ(nvBackKey::GetCount(), 3);

    nvBackKey::Pop(base);
    nvBackKey::SetEnable(true);
    EXPECT_EQ(nvBackKey::GetTop(), lock.Get());
    EXPECT_EQ(nvBackKey::GetCount(), 1);
}

TEST_F(BackKey, ReachesTheTopScreenOrAsksToQuit) {
    const auto press = [&] {
        Input::FeedBack();
        RunFrames();
        nvBackKey::Update();
    };
    const Ref<Node> deaf = Node::Create("deaf");
    nvBackKey::Init();
    nvBackKey::Push(deaf);
    press();
    deaf->DestroyNow();
    nvBackKey::SetEnable(false);
    press();
    EXPECT_FALSE(stage.HasQuit());

    nvBackKey::SetEnable(true);
    press();
    EXPECT_TRUE(stage.HasQuit());
}
