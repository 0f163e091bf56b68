#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RawImage.h"
#include "framework/foundation/time/nvDateTime.h"
#include "framework/ui/nvRedDotMng.h"
#include "framework/ui/widgets/StayUpright.h"
#include "framework/ui/widgets/nvButtonDisabled.h"
#include "framework/ui/widgets/nvCountUp.h"
#include "framework/ui/widgets/nvDayTimer.h"
#include "framework/ui/widgets/nvGauge.h"
#include "framework/ui/widgets/nvHourTimer.h"
#include "framework/ui/widgets/nvLongTouchDown.h"
#include "framework/ui/widgets/nvRedDot.h"
#include "framework/ui/widgets/nvScrollingTileImage.h"
#include "support/TouchTest.h"

namespace {

class Widgets : public TouchTest {
protected:
    std::string Text() const { return screen->GetComponentInChildren<Label>(Inactive::Include)->Text(); }
};

}  // namespace

TEST_F(Widgets, TimersChooseTheirUnits) {
    const std::tuple<int, bool, const char*> cases[] = {{90061, true, "1 day 01:01"}, {180000, true, "2 days 02:00"},
                                                        {86399, true, "23:59:59"},    {360000, false, "100:00:00"},
                                                        {3600, true, "01:00:00"},     {3599, true, "59:59"},
                                                        {9, true, "00:09"},           {-5, true, "00:00"}};
    for (const auto& [seconds, days, text] : cases) EXPECT_EQ(nvHourTimer::FormatRemaining(seconds, days), text);

    Build(R"(<nvDayTimer HourText="@h" MinuteText="@m"><Label id="h"/><Label id="m"/></nvDayTimer>)");
    screen->GetComponent<nvDayTimer>()->SetTimer(nvDateTime::GetUnixTimestamp() + 150);
    EXPECT_FALSE(At("h")->ActiveSelf());
    EXPECT_EQ(Get<Label>("m")->Text(), "02");
}

TEST_F(Widgets, ACountdownEndsOnceAndMayBeRestartedByItsHandler) {
    const Ref<nvHourTimer> timer = Build("<TimerChip/>")->GetComponent<nvHourTimer>();
    int ends = 0;
    timer->OnEndTimer.Subscribe(timer, [&] {
        if (++ends == 1) timer->AddTimer(7200);
    });
    timer->AddTimer(-1);
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(timer->IsEndTimer());

    screen->SetActive(false);
    timer->AddTimer(-1);
    screen->SetActive(true);
    RunSeconds(2);
    EXPECT_EQ(ends, 1);

    timer->EndTimer();
    timer->EndTimer();
    EXPECT_EQ(ends, 2);
}

TEST_F(Widgets, AHandlerThatSetsAPassedTimeAgainEndsTheCountdownOnce) {
    // An offer that still counts as running at its end time sets its button's timer again from the end handler.
    const Ref<nvHourTimer> timer = Build("<TimerChip/>")->GetComponent<nvHourTimer>();
    int ends = 0;
    timer->OnEndTimer.Subscribe(timer, [&] {
        ++ends;
        timer->SetTimer(nvDateTime::GetUnixTimestamp() - 1);
    });
    timer->AddTimer(-1);
    EXPECT_EQ(ends, 1);
    EXPECT_TRUE(timer->IsEndTimer());
    EXPECT_EQ(Text(), "00:00");
}

TEST_F(Widgets, AGaugeTakesItsPatternFromItsLabelAndDropsAnOvertakenCallback) {
    const Ref<nvGauge> gauge =
        Build(R"(<Gauge size="400 30" text="&lt;size=20>5/20" GaugeMax="8"/>)")->GetComponent<nvGauge>();
    int arrivals = 0;
    gauge->SetGauge(2, false, [&] { arrivals += 10; });
    RunFrames(3);
    gauge->SetGauge(99, false, [&] { ++arrivals; });
    RunSeconds(1);
    EXPECT_EQ(arrivals, 1);
    EXPECT_EQ(Text(), "<size=20>8/8");
    EXPECT_EQ(At("fill")->Size().x, 400);

    gauge->GaugeMax = 16;
    gauge->SetGauge(nvGauge::kRedraw, true);
    EXPECT_EQ(At("fill")->Size().x, 200);
    screen->SetSize({600, 30});
    EXPECT_EQ(At("fill")->Size().x, 300);
}

TEST_F(Widgets, AGaugeSetBeforeItFirstShowsKeepsItsLabelsPattern) {
    // A window made ready while hidden sets its gauges before they are first enabled: one whose label shows no figures
    // still shows none, and both keep the value set.
    Build(R"(<Node name="window" active="false"><Gauge size="400 30" text="" GaugeMax="8"/>
               <Gauge size="400 30" text="0/0" GaugeMax="8"/></Node>)");
    const auto gauges = screen->GetComponentsInChildren<nvGauge>(Inactive::Include);
    ASSERT_EQ(gauges.size(), 2u);
    for (const Ref<nvGauge>& gauge : gauges) gauge->SetGauge(4, true);
    gauges[0]->GetNode()->Parent()->SetActive(true);
    RunFrames(1);
    EXPECT_EQ(gauges[0]->GetNode()->GetComponentInChildren<Label>()->Text(), "");
    EXPECT_EQ(gauges[1]->GetNode()->GetComponentInChildren<Label>()->Text(), "4/8");
    EXPECT_EQ(gauges[0]->GaugeImage->Size().x, 200);
}

TEST_F(Widgets, ANumberCountsUpToWhatItsLabelSaid) {
    Build(R"(<Label text="+12,500"><nvCountUp _prefix="+"/></Label>)");
    EXPECT_LT(nvCountUp::ParseNum(Text()), 2000);
    RunSeconds(1);
    EXPECT_EQ(Text(), "+12,500");
    EXPECT_EQ(nvCountUp::ParseNum("-12/30"), -1230);
    EXPECT_EQ(nvCountUp::ParseNum("3-4"), 34);
}

TEST_F(Widgets, RedDotsAddUpTheirChildren) {
    const Ref<nvRedDotMng> dots = Make<nvRedDotMng>();
    Build(R"(<RedDot key="Shop"/>)");
    int heard = 0;
    dots->Register("Shop", dots, [&](bool, int) { ++heard; });

    dots->BeginBatch();
    dots->Set("Shop.Free.Daily", true, 2);
    dots->Set("Shop.Event", true, 3);
    dots->EndBatch();
    dots->Set("Shop.Event", true, 3);
    EXPECT_EQ(heard, 1);
    EXPECT_EQ(Text(), "5");

    dots->Set("Shop.Free.Daily", false, 2);
    EXPECT_EQ(Text(), "3");
    EXPECT_TRUE(At("dot")->ActiveSelf());
    screen->GetComponentInChildren<nvRedDot>()->SetCondition([] { return false; });
    EXPECT_FALSE(At("dot")->ActiveSelf());
    EXPECT_EQ(Text(), "3");
    dots->ClearAll();
    EXPECT_FALSE(At("dot")->ActiveSelf());
}

TEST_F(Widgets, ALabelOnAWheelStaysUprightAsTheWheelTurns) {
    Build(
        R"(<Node rotation="30"><Node id="slot" rotation="150"><Label id="text" text="75" pos="0 96"><StayUpright/></Label></Node></Node>)");
    for (const float wheel : {30.f, 100.f, -200.f, 725.f}) {
        screen->SetRotation(wheel);
        RunFrames();
        EXPECT_NEAR(std::remainder(wheel + At("slot")->Rotation() + At("text")->Rotation(), 360.f), 0, 0.01f) << wheel;
    }
}

TEST_F(Widgets, ATiledBackdropStartsWarmAndScrollsAgainstItsAngle) {
    Build(R"(<RawImage sprite="cake_05"><nvScrollingTileImage/></RawImage>)");
    const Ref<RawImage> image = screen->GetComponent<RawImage>();
    RunFrames();
    EXPECT_NEAR(image->UvRect().x, 0.2f, 0.01f);
    RunSeconds(1);
    EXPECT_NEAR(image->UvRect().x, 0.3f, 0.01f);
    screen->GetComponent<nvScrollingTileImage>()->SetDirectionAngle(90);
    RunSeconds(1);
    EXPECT_NEAR(image->UvRect().y, 0.9f, 0.01f);
    EXPECT_NEAR(image->UvRect().x, 0.3f, 0.01f);
}

TEST_F(Widgets, ALongTouchRepeatsUntilItIsRefusedOrLeft) {
    struct Case {
        const char* what;
        float seconds;
        bool goOn;
        Vec2 end;
        int calls;
    };
    const Case cases[] = {{"tap", 0.1f, true, {}, 1},
                          {"hold", 0.72f, true, {}, 4},
                          {"refused", 0.72f, false, {}, 1},
                          {"left", 0.1f, true, {300, 0}, 0},
                          {"scrolled", 0.1f, true, {0, 30}, 0}};
    for (const Case& c : cases) {
        Build(R"(<ScrollView content="@area"><Image id="area"><nvLongTouchDown/></Image></ScrollView>)");
        int calls = 0;
        Get<nvLongTouchDown>("area")->OnCallfunc.Subscribe(screen, [&] { return ++calls && c.goOn; });
        Press({});
        RunSeconds(c.seconds);
        MoveTo(c.end);
        Release();
        EXPECT_EQ(calls, c.calls) << c.what;
        screen->DestroyNow();
    }
}

TEST_F(Widgets, ADisabledLookRecoloursAndShowsItsMarks) {
    Build(R"(<Button interactable="false">
               <nvButtonDisabled><DisabledObjects Object="@face"/><DisabledObjects Object="@lock" IsOnOff="true"/></nvButtonDisabled>
               <Image id="face" color="#ff0000"/><Image id="lock" active="false"/></Button>)");
    EXPECT_EQ(Get<Image>("face")->GetColor().r, 0.5f);
    EXPECT_TRUE(At("lock")->ActiveSelf());
    screen->GetComponent<nvButtonDisabled>()->SetEnable(true);
    EXPECT_EQ(Get<Image>("face")->GetColor().r, 1);
    EXPECT_FALSE(At("lock")->ActiveSelf());
}

TEST_F(Widgets, AButtonIsDeafAtFirstAndOutsideItsBlocker) {
    Build(R"(<Button><nvButtonDelayEnable/><nvRectMaskRaycastBlocker/><Image size="400"/></Button>)");
    int clicks = 0;
    screen->GetComponent<Button>()->OnClick.Subscribe(screen, [&] { ++clicks; });
    TapAt({0, 0});
    RunSeconds(0.5f);
    TapAt({150, 0});
    EXPECT_EQ(clicks, 0);
    TapAt({0, 0});
    EXPECT_EQ(clicks, 1);
}

TEST_F(Widgets, TabsSwapTheirLooks) {
    Build(R"(<Node size="400"><Tabs><Tab id="a" on="true"/><Tab id="b"/></Tabs></Node>)");
    Tap("b");
    EXPECT_FALSE(At("a")->FindDeep("on")->ActiveSelf());
    EXPECT_TRUE(At("a")->FindDeep("off")->ActiveSelf());
    EXPECT_TRUE(At("b")->FindDeep("on")->ActiveSelf());
}

TEST_F(Widgets, ADropdownClosesOnAChoiceAndOnATapOutside) {
    Build(R"(<Select options="a,b,c"/>)");
    TapAt({0, 0});
    Tap("Option2");
    EXPECT_EQ(screen->GetComponent<Dropdown>()->SelectedText(), "c");
    EXPECT_FALSE(At("list")->ActiveSelf());

    TapAt({0, 0});
    EXPECT_TRUE(At("list")->ActiveSelf());
    TapAt({0, 500});
    EXPECT_FALSE(At("list")->ActiveSelf());
}
