#include "engine/animation/RigData.h"
#include "engine/audio/Audio.h"
#include "framework/services/pools/zPrefabPool.h"
#include "framework/ui/easing/nvEaseTarget.h"
#include "framework/ui/easing/zEasing.h"
#include "framework/ui/effects/RigEffectManager.h"
#include "framework/ui/effects/TweenUtil.h"
#include "framework/ui/effects/nvFlyEffect.h"
#include "support/StageTest.h"

namespace {

class EffectTest : public StageTest {
protected:
    EffectTest() { target->SetPosition({2, 4}); }

    Ref<nvFlyEffect> NewIcon() { return pool.NewPrefab()->GetComponent<nvFlyEffect>(); }

    zPrefabPool pool{Screens::InstantiateText("<Node><Image><nvFlyEffect Sound='gold'/></Image></Node>"), ""};
    Ref<Node> target = Node::Create("target");
    int calls = 0;
    Tween::Callback count = [this] { ++calls; };
};

TEST_F(EffectTest, AFlightArrivesOnceWhereItsSettingsSayAndHides) {
    struct Case {
        const char* settings;
        Vec2 landing;
    };
    for (const auto [settings, landing] :
         {Case{"reward", {2, 4}}, {"reward_burst", {2, 4}}, {"reward_follow", {-1, 3}}}) {
        target->SetPosition({2, 4});
        const auto icon = NewIcon();
        std::vector<Vec2> arrivals;
        icon->SetSprite(nullptr);
        icon->SetFly(target, [&] { arrivals.push_back(icon->Position()); }, Presets::Find<nvFlyEffectSO>(settings));
        RunSeconds(0.4f);
        target->SetPosition({-1, 3});
        RunSeconds(1.2f);
        ASSERT_EQ(arrivals.size(), 1u) << settings;
        EXPECT_LT(Distance(arrivals[0], landing), 0.01f) << settings;
        EXPECT_FALSE(icon->ActiveSelf());
    }
    EXPECT_EQ(pool.getCount(), 1);
    EXPECT_EQ(Stage::System<Audio>().TimesPlayed("gold"), 3);
}

TEST_F(EffectTest, AnInterruptedFlightArrivesOnlyWhenAskedTo) {
    const std::pair<std::function<void(nvFlyEffect&)>, int> cases[] = {
        {[](nvFlyEffect& icon) { icon.StopFly(false); }, 0},
        {[](nvFlyEffect& icon) { icon.StopFly(true); }, 1},
        {[&](nvFlyEffect&) { target->DestroyNow(); }, 1},
    };
    for (const auto& [interrupt, arrivals] : cases) {
        calls = 0;
        const auto icon = NewIcon();
        icon->SetFly(target, count, Presets::Find<nvFlyEffectSO>("reward_follow"));
        RunSeconds(0.4f);
        interrupt(*icon);
        RunSeconds(2);
        EXPECT_EQ(calls, arrivals);
    }
}

TEST_F(EffectTest, ACallerCanCompleteItsOwnFlight) {
    const auto icon = NewIcon();
    const auto flight = icon->SetFly_ReturnSeq(target, count);
    RunSeconds(0.5f);
    flight.MoveX.Complete();
    flight.MoveY.Complete();
    EXPECT_LT(Distance(icon->Position(), {2, 4}), 0.001f);
    RunSeconds(2);
    EXPECT_EQ(calls, 1);
}

TEST_F(EffectTest, ABurstIsCappedCallsBackOnceAndReturnsItsIcons) {
    struct Case {
        int amount, bonus, icons;
    };
    for (const auto [amount, bonus, icons] : {Case{120, 1, 50}, {3, 2, 6}, {-5, 2, 2}, {0, 1, 0}, {50, 4, 200}}) {
        const auto showing = [&] {
            return std::ranges::count_if(pool.Instances(), [](Node* icon) { return icon->ActiveSelf(); });
        };
        calls = 0;
        TweenUtil::AddItemEffect(&pool, {}, target, amount, nullptr, count, bonus);
        EXPECT_EQ(showing(), icons);
        RunSeconds(5);
        EXPECT_EQ(showing(), 0);
        EXPECT_EQ(calls, icons > 0);
    }
}

TEST_F(EffectTest, AnEndCallbackRunsOnCompletionOrWithoutDoKillOnAKill) {
    struct Case {
        bool doKill, completed;
        int calls;
    };
    for (const Case c : {Case{true, true, 1}, {true, false, 0}, {false, true, 1}, {false, false, 1}}) {
        calls = 0;
        TweenUtil::ScaleYoYoEffect(target, {1, 1}, {2, 2}, 1, true, c.doKill, count);
        RunSeconds(0.7f);
        Tween::KillAll(target, c.completed);
        RunSeconds(1);
        EXPECT_EQ(calls, c.calls);
    }
}

TEST_F(EffectTest, AMoverHurriesItsStartJumpsAndFreesItsItem) {
    nvEaseTarget movers;
    const auto node = Node::Create("mover");
    nvEaseItem* second = nullptr;
    nvEaseItem& first = movers.Move(nvEase::Linear, node, target, 1, 1, [&](Node*) {
        second = &movers.Move(nvEase::OutBack, node, stage.Root(), 1, 1, [&](Node*) { ++calls; });
    });
    first.SetJump(nvEase::Linear, {0, 3});
    const auto run = [&](int frames) {
        for (int i = 0; i < frames; ++i) {
            RunFrames();
            movers.Update();
        }
    };
    run(15);
    EXPECT_LT(Distance(node->Position(), {1, 5}), 0.001f);
    run(120);
    EXPECT_EQ(second, &first);
    EXPECT_EQ(calls, 1);
}

TEST(Easing, KeepsItsOwnEndsAndNames) {
    struct Case {
        nvEase ease;
        float t, value;
    };
    for (const auto [ease, t, value] : {Case{nvEase::InExpo, 0, 0.000977f},
                                        {nvEase::OutExpo, 1, 0.999023f},
                                        {nvEase::Spring, 1, 1},
                                        {nvEase::InOutQuart, 0.25f, 0.03125f},
                                        {nvEase::OutBounce, 0.5f, 0.765625f},
                                        {nvEase::InOutElastic, 0.75f, 1.011049f},
                                        {nvEase(99), 0.3f, 0.3f}}) {
        EXPECT_NEAR(nvEaseFunc::GetFunc(ease)(t), value, 1e-5f) << static_cast<int>(ease);
    }
    EXPECT_EQ(zEasing::easeInExpo(0, 0, 5, 10, 2), 5);
    EXPECT_FLOAT_EQ(zEasing::Ease("easeInQuad", 0, 1, 5, 10, 2), 7.5f);
    for (const char* name : {"easeOutBounce", "EaseInQuad", "easeInElastic", "easeLinear"})
        EXPECT_EQ(zEasing::Ease(name, 0, 1, 5, 10, 2), 0) << name;
}

TEST_F(EffectTest, AChainGoesOnByItselfOrByATapAfterTheFirstCycle) {
    const auto chain = Screens::InstantiateText(R"(<Node>
      <Rig id="a" active="false"><RigEffectManager rig="@a" rigAnimID="open" nextRig="@b"/></Rig>
      <Rig id="b" active="false"><RigEffectManager rig="@b" rigAnimID="open" nextRig="@c" RigEndType="Loop"/></Rig>
      <Rig id="c" active="false"><RigEffectManager rig="@c" rigAnimID="open"/></Rig></Node>)");
    const auto data = RigData::Load("box", [](const std::string&) {
        return R"(<Rig><Animation name="open3" length="1"><Event at="0.5" name="SND_click"/></Animation></Rig>)";
    });
    for (Rig* rig : chain->GetComponentsInChildren<Rig>(Inactive::Include)) rig->SetRig(data);
    const auto first = chain->Child(0)->GetComponent<RigEffectManager>();
    const auto tapThenStep = [&] {
        first->GetCurRig()->OnClickRig();
        return first->GetCurRig()->GetNode()->Name();
    };

    first->StartRig(3, nullptr, 0);
    EXPECT_EQ(tapThenStep(), "a");
    RunSeconds(1.2f);
    EXPECT_EQ(Stage::System<Audio>().TimesPlayed("click"), 1);
    EXPECT_EQ(tapThenStep(), "b");
    first->GetCurRig()->SkipCurRig();
    EXPECT_EQ(tapThenStep(), "c");
}

}  // namespace
