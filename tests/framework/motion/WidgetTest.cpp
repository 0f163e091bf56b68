#include "engine/animation/Rig.h"
#include "engine/render/Effects.h"
#include "framework/ui/fades/nvBlink.h"
#include "framework/ui/jelly/nvJellyOnValueChange.h"
#include "framework/ui/motion/nvScalePumpLoop.h"
#include "framework/ui/motion/zScalePumpLoop.h"
#include "framework/ui/popups/nvPopupEffect.h"
#include "framework/ui/popups/nvPopupEffectV2.h"
#include "support/StageTest.h"

namespace {

float ScaleX(Node& node) {
    return node.Scale().x;
}
float X(Node& node) {
    return node.AnchoredPosition().x;
}
float Y(Node& node) {
    return node.AnchoredPosition().y;
}
float Angle(Node& node) {
    return node.Rotation();
}
float Red(Node& node) {
    return node.GetComponent<Graphic>()->GetColor().r;
}
float Alpha(Node& node) {
    const auto group = node.GetComponent<CanvasGroup>();
    return node.GetComponent<Graphic>()->Alpha() * (group ? group->Alpha() : 1);
}

class WidgetTest : public StageTest {
protected:
    static Ref<Node> Show(const std::string& inside) {
        return Screens::InstantiateText("<Label id='it' size='100' text='9' color='white'>" + inside + "</Label>");
    }
};

TEST_F(WidgetTest, EachMovesOnScheduleEveryTimeItIsShown) {
    struct Case {
        const char* widget;
        float (*read)(Node&);
        float seconds, value;
    };
    const Case cases[] = {
        {"<nvScalePumpLoop LoopCnt='2' ScaleTime='0.5' LoopDelay='1'/>", ScaleX, 2.5f, 1},
        {"<nvScalePumpLoop LoopCnt='2' ScaleTime='0.5' LoopDelay='1'/>", ScaleX, 3.5f, 1.1f},
        {"<nvScalePumpLoop ReadyDelayTime='0.5'/>", ScaleX, 0.4f, 0},
        {"<zScalePumpLoop ReadyDelayTime='0.5'/>", ScaleX, 1.5f, 1.1f},
        {"<nvDoongLoop InitialPlayDelay='0.3'/>", Y, 1.5f, -10},
        {"<nvSquashLoop PlayImmediately='true' Interval='1' StretchDuration='0.1'/>", ScaleX, 0.1f, 0.85f},
        {"<nvShake _mode='Both'/>", X, 0.5f, 0},
        {"<zRotationRangeLoop StartAngle='-20' EndAngle='30' RotationTime='1'/>", Angle, 1.5f, 30},
        {"<nvFade IsCanvasGroup='true' LoopCnt='1' EaseType='Linear'/>", Alpha, 0.5f, 0.5f},
        {"<nvFade LoopDelay='1' EaseType='Linear'/>", Alpha, 2.5f, 0.425f},
        {"<nvFadeOld DelayTime='0.2'/>", Alpha, 0.5f, 0.85f},
        {"<nvGroupFade FadeTime='1'/>", Alpha, 0.5f, 0.75f},
        {"<zFadePumpLoop/>", Alpha, 1.25f, 0.5f},
        {"<nvBlink _loopCount='3'/>", Alpha, 2.5f, 0.2f},
        {"<nvBlink _loopCount='3'/>", Alpha, 3.5f, 1},
        {"<nvShine _shine='@it'/>", X, 2.4f, 360},
        {"<zNeonSign mLoopCnt='2' mColorList='#000, #800, #f00'/>", Red, 0.8f, 1},
        {"<zNeonSign mLoopCnt='2' mColorList='#000, #800, #f00'/>", Red, 1.3f, 0},
        {"<nvScaleJelly _playOnEnable='false'/><nvJellyAttention _playOnEnable='true'/>", ScaleX, 1.4f, 0.85f},
        {"<nvScaleJelly _popDelay='1'/><nvJellyRedPoint/>", ScaleX, 0.5f, 0},
        {"<zPopupScale/>", ScaleX, 0.25f, 0.75f},
        {"<nvPopupScale UseAlpha='true' Time='1'/>", Alpha, 0.5f, 0.5f},
        {"<nvPopupEffect><EffectMoveList Target='@it' DelayTime='1'/></nvPopupEffect>", X, 0.5f, -460},
        {"<nvPopupEffect><EffectMoveList Target='@it' StartPosition='Top'/></nvPopupEffect>", Y, 0.5f, 0},
        {"<nvPopupEffect FadeImage='@dim' FadeEndWaiting='true' TimeScale='2'><EffectScaleList Target='@it' "
         "StartScale='0.5'/></nvPopupEffect><Image id='dim'/>",
         ScaleX, 0.55f, 0.5f},
        {"<nvPopupEffectV2><Effects Target='@it' Type='Fade' EndAlpha='0.5' StartHidden='true'/></nvPopupEffectV2>",
         Alpha, 0.5f, 1},
    };
    for (const Case& c : cases) {
        const auto node = Show(c.widget);
        for (const char* showing : {"first", "second"}) {
            node->SetActive(true);
            RunSeconds(c.seconds);
            EXPECT_NEAR(c.read(*node), c.value, 0.01f) << c.widget << ", " << showing << " showing";
            node->SetActive(false);
            RunFrames();
        }
    }
}

TEST_F(WidgetTest, HidingPutsTheNodeBack) {
    for (const char* widget : {"<nvScalePumpLoop/>", "<nvDoongLoop/>", "<nvDoongLoop OnPlay='false'/>", "<nvBlink/>",
                               "<nvSquashLoop PlayImmediately='true'/>", "<nvShake _mode='Both'/>", "<nvScaleJelly/>",
                               "<nvShine _shine='@it'/>"}) {
        const auto node = Screens::InstantiateText(fmt::format("<Image id='it' pos='30 40'>{}</Image>", widget));
        RunSeconds(0.15f);
        node->SetActive(false);
        RunSeconds(1);
        EXPECT_EQ(node->ToCanvas(), Affine::From({30, 40}, 0, {1, 1})) << widget;
        EXPECT_EQ(Alpha(*node), 1) << widget;
    }
}

TEST_F(WidgetTest, AStoppedPumpStaysStill) {
    const auto node = Show("<nvScalePumpLoop/>");
    RunSeconds(0.5f);
    node->GetComponent<nvScalePumpLoop>()->SetPlay(false);
    node->SetActive(false);
    node->SetActive(true);
    RunSeconds(0.7f);
    EXPECT_EQ(ScaleX(*node), 1);

    const auto older = Show("<zScalePumpLoop/>")->GetComponent<zScalePumpLoop>();
    older->SetEnable(true);
    older->Play();
    RunSeconds(0.5f);
    EXPECT_EQ(Tween::CompleteAll(older->GetNode()), 1);
    older->SetEnable(false);
    older->Stop();
    RunSeconds(0.5f);
    EXPECT_EQ(ScaleX(*older->GetNode()), 1);
}

TEST_F(WidgetTest, ItemsPopInTurnAndNoneIsLostToAnInterruption) {
    const auto list = Show("<nvSlideScale ItemList='@it'/><Node/><Node active='false'/><Node/><Node/>");
    const auto shown = [&] {
        std::string flags;
        for (Node* item : list->Children()) flags += item->ActiveSelf() ? '1' : '0';
        return flags;
    };
    RunSeconds(0.45f);
    EXPECT_EQ(shown(), "1010");
    list->SetActive(false);
    list->SetActive(true);
    RunSeconds(1);
    EXPECT_EQ(shown(), "1011");
    EXPECT_EQ(ScaleX(*list->Child(3)), 1);
}

TEST_F(WidgetTest, ASwingPassesThroughZeroAndABackgroundCoversATallScreen) {
    const auto node = Show("<zRotationLoop StartAngle='-10' EndAngle='10'/><zPerfectImageSize/>");
    stage.SetScreenSize({1080, 2400});
    RunSeconds(0.05f);
    EXPECT_NEAR(Angle(*node), -5, 0.01f);
    RunSeconds(0.2f);
    EXPECT_NEAR(Angle(*node), 5, 2);
    EXPECT_NEAR(ScaleX(*node), 1.2625f, 0.001f);
}

TEST_F(WidgetTest, AJellyWobblesOnlyWhenItsNumberRises) {
    const auto node = Show("<nvScaleJelly _playOnEnable='false'/><nvJellyOnValueChange/>");
    for (const auto& [text, wobbles] : {std::pair{"1,000", true},
                                        {"1000", false},
                                        {"12/30", true},
                                        {"-5000", false},
                                        {"999999999999999999999999", true}}) {
        node->GetComponent<Label>()->SetText(text);
        RunSeconds(0.2f);
        EXPECT_EQ(ScaleX(*node) > 1.2f, wobbles) << text;
        RunSeconds(1);
    }
}

TEST_F(WidgetTest, AnEntranceSkipsSwitchedOffEntriesAndKeepsMirroring) {
    const auto popup =
        Screens::InstantiateText(R"(<Node active="false"><Node id="off"/><Node id="flipped" scale="-1 1"/>
        <nvPopupEffect><EffectScaleList Target="@off" StartScale="0"/></nvPopupEffect>
        <nvPopupScaleSO><EffectList Target="@flipped" Preset="pop" StartingHide="true"/></nvPopupScaleSO></Node>)");
    popup->GetComponent<nvPopupEffect>()->SetActive(popup->Child(0), false);
    popup->SetActive(true);
    RunSeconds(1);
    EXPECT_EQ(ScaleX(*popup->Child(0)), 0);
    EXPECT_EQ(popup->Child(1)->Scale(), (Vec2{-1, 1}));
}

TEST_F(WidgetTest, AReversedEntranceCallsBackAfterItsLongestEntry) {
    const auto node = Show("<nvPopupEffectV2><Effects Target='@it' DelayTime='0.2'/></nvPopupEffectV2>");
    RunSeconds(1);
    bool closed = false;
    node->GetComponent<nvPopupEffectV2>()->PlayReverse([&] { closed = true; });
    RunSeconds(0.45f);
    EXPECT_FLOAT_EQ(ScaleX(*node), 0.8f);
    EXPECT_FALSE(closed);
    RunSeconds(0.1f);
    EXPECT_TRUE(closed);
}

TEST_F(WidgetTest, WhatLoopsForEverRestsUnderAWindowsDimAndGoesOnFromWhereItStood) {
    const auto screen = Screens::InstantiateText(R"(<Node anchor="fill">
        <Image name="pump" size="20"><nvScalePumpLoop/></Image>
        <Image name="spin" size="20"><nvRotator speed="90" ForwardZ="true"/></Image>
        <Image name="shine" size="20"><ShineEffect play="true" duration="2"/></Image>
        <Rig name="guest" rig="hand" animation="hand_point"/>
        <Rig name="heard" rig="hand" animation="hand_point"/>
        <Image name="fade" size="20"><nvFade IsCanvasGroup="true" LoopCnt="1" EaseType="Linear"/></Image>
        <Image name="dim" anchor="fill" color="#0008" active="false"><ScreenDim/></Image>
      </Node>)");
    const auto node = [&](const char* name) -> Node& { return *screen->FindDeep(name); };
    // A rig whose cues someone hears keeps playing: what hears it may wait on them.
    node("heard").GetComponent<Rig>()->OnEvent.Subscribe(screen, [](const std::string&) {});
    struct Moving {
        const char* name;
        std::function<float()> read;
        bool rests;
    };
    const std::vector<Moving> moving = {
        {"pump", [&] { return ScaleX(node("pump")); }, true},
        {"spin", [&] { return Angle(node("spin")); }, true},
        {"shine", [&] { return node("shine").GetComponent<ShineEffect>()->EffectFactor; }, true},
        {"guest", [&] { return node("guest").GetComponent<Rig>()->Time(); }, true},
        {"heard", [&] { return node("heard").GetComponent<Rig>()->Time(); }, false},
        // A fade ends all the same, as what follows may wait on it.
        {"fade", [&] { return Alpha(node("fade")); }, false},
    };
    RunSeconds(0.3f);
    node("dim").SetActive(true);
    RunFrames();
    std::vector<float> stood;
    for (const Moving& each : moving) stood.push_back(each.read());
    RunSeconds(0.5f);
    for (std::size_t i = 0; i < moving.size(); ++i)
        EXPECT_EQ(moving[i].read() == stood[i], moving[i].rests) << moving[i].name;

    // Once the dim has gone they go on from there, a frame further, rather than jump to where time would have had them.
    node("dim").SetActive(false);
    for (std::size_t i = 0; i < moving.size(); ++i) stood[i] = moving[i].read();
    RunFrames();
    EXPECT_NEAR(Angle(node("spin")), stood[1] + 90 * kFrame, 0.01f);
    EXPECT_NEAR(node("guest").GetComponent<Rig>()->Time(), stood[3] + kFrame, 0.001f);
    EXPECT_NE(ScaleX(node("pump")), stood[0]);
    EXPECT_NE(node("shine").GetComponent<ShineEffect>()->EffectFactor, stood[2]);
}

}  // namespace
