#include "engine/animation/Tween.h"

#include "engine/animation/Curve.h"
#include "engine/ui/Image.h"
#include "support/StageTest.h"

namespace {

class TweenTest : public StageTest {
protected:
    Tween Slide(float to, float seconds) { return Tween::AnchoredMoveX(node, to, seconds).SetEase(Ease::Linear); }
    Tween::Callback Note(std::string word) {
        return [this, word] { log += word + " "; };
    }
    float X() const { return node->AnchoredPosition().x; }

    Ref<Node> node = Node::Create("node");
    Ref<Node> owner = Node::Create("owner");
    std::string log;
};

TEST_F(TweenTest, EachEndingRunsItsCallbacksOnce) {
    struct Case {
        std::function<void(Tween)> end;
        float x;
        std::string log;
    };
    for (const Case& c :
         {Case{[](Tween t) { t.Kill(); }, 25, "killed "}, Case{[](Tween t) { t.Kill(true); }, 100, "done killed "},
          Case{[](Tween t) { t.Complete(); }, 100, "done killed "},
          Case{[](Tween t) { t.SetAutoKill(false).Complete(); }, 100, "done "}, Case{[](Tween) {}, 100, "done killed "},
          Case{[&](Tween) { Tween::KillAll(node, true); }, 100, "done killed "}}) {
        node = Node::Create("node");
        log.clear();
        const Tween tween = Slide(100, 1).OnComplete(owner, Note("done")).OnKill(owner, Note("killed"));
        RunSeconds(0.25f);
        c.end(tween);
        RunSeconds(1);
        tween.Complete();
        EXPECT_NEAR(X(), c.x, 0.01f);
        EXPECT_EQ(log, c.log);
    }
}

TEST_F(TweenTest, SurvivesHidingDiesWithItsTargetAndSkipsDeadOwners) {
    const Tween tween = Slide(100, 1).OnComplete(owner, Note("done")).OnKill(owner, Note("killed"));
    node->SetActive(false);
    RunSeconds(0.5f);
    EXPECT_NEAR(X(), 50, 0.01f);
    Tween::DelayedCall(node, 0.1f, Note("orphan"));
    node->DestroyNow();
    RunSeconds(1);
    EXPECT_FALSE(tween.IsActive());
    EXPECT_EQ(log, "killed ");
}

TEST_F(TweenTest, CompletionsOfOneFrameKeepCreationOrderWhenSlotsAreReused) {
    for (int i = 0; i < 3; ++i) Slide(1, 1).Kill();
    RunFrames();
    const Tween stale = Slide(1, 1);
    stale.Kill();
    RunFrames();
    Slide(1, 0.015f).OnComplete(owner, Note("a"));
    Slide(1, 0.001f).OnComplete(owner, Note("b"));
    Tween::DelayedCall(owner, 0.01f, Note("c"));
    stale.Kill();
    RunFrames();
    EXPECT_EQ(log, "a b c ");
}

TEST_F(TweenTest, CallbacksMayKillStartAndThrow) {
    ExpectedErrors errors;
    Tween victim;
    Slide(10, 0.01f).OnComplete(owner, [&] {
        Tween::KillAll(node, true);
        victim.Kill();
        for (int i = 0; i < 1000; ++i) Slide(50, 0.01f);
        throw std::runtime_error("boom");
    });
    victim = Tween::DelayedCall(owner, 0.01f, Note("victim"));
    Tween::DelayedCall(owner, 0.01f, Note("next"));
    RunFrames();
    EXPECT_EQ(X(), 10);
    RunFrames();
    EXPECT_EQ(X(), 50);
    EXPECT_EQ(log, "next ");
    EXPECT_TRUE(errors.Mention("boom"));
}

TEST_F(TweenTest, StartsFromTheValueAfterItsDelayAndFollowsTheRightClock) {
    Slide(100, 1).SetDelay(0.5f);
    Tween::DelayedCall(owner, 0.25f, Note("real")).SetUnscaled();
    Time::SetScale(0);
    RunSeconds(1);
    EXPECT_EQ(log, "real ");
    Time::SetScale(1);
    node->SetAnchoredPosition({60, 0});
    RunSeconds(1);
    EXPECT_NEAR(X(), 80, 0.01f);
}

TEST_F(TweenTest, LoopsAloneAndAsASequence) {
    struct Case {
        LoopType type;
        float during, after;
    };
    for (const bool sequence : {false, true}) {
        for (const auto [type, during, after] :
             {Case{LoopType::Restart, 25, 100}, {LoopType::Yoyo, 75, 0}, {LoopType::Incremental, 125, 200}}) {
            node->SetAnchoredPosition({});
            const Tween slide = Slide(100, 1).SetRelative();
            (sequence ? Tween::Sequence().Append(slide) : slide).SetLoops(2, type);
            RunSeconds(1.25f);
            EXPECT_NEAR(X(), during, 0.01f) << sequence;
            RunSeconds(1);
            EXPECT_NEAR(X(), after, 0.01f) << sequence;
        }
    }
}

TEST_F(TweenTest, SequenceOrdersItsMembersEvenWithinOneLongFrame) {
    const auto build = [&] {
        return Tween::Sequence(node)
            .AppendCallback(owner, Note("start"))
            .Append(Slide(100, 1).OnComplete(owner, Note("out")))
            .Join(Tween::Scale(node, 2, 0.5f).SetDelay(1))
            .AppendCallback(owner, Note("mid"))
            .Append(Slide(40, 0.5f))
            .InsertCallback(1.2f, owner, Note("inserted"))
            .OnComplete(owner, Note("end"));
    };
    EXPECT_FLOAT_EQ(build().SetLoops(2).Duration(), 4);
    RunSeconds(1.75f);
    EXPECT_NEAR(X(), 70, 0.01f);
    stage.Step(10);
    EXPECT_EQ(log, "start out inserted mid start out inserted mid end ");
    EXPECT_EQ(X(), 40);

    log.clear();
    build().Kill(true);
    EXPECT_EQ(log, "end ");
}

TEST_F(TweenTest, SequenceOutlivesAMembersTargetAndStopsWhenACallbackKillsIt) {
    const Tween sequence = Tween::Sequence().Append(Slide(100, 1)).AppendCallback(owner, Note("paid"));
    sequence.AppendCallback(owner, [=] { sequence.Kill(); }).AppendCallback(owner, Note("late"));
    RunSeconds(0.5f);
    node->DestroyNow();
    RunSeconds(1);
    EXPECT_EQ(log, "paid ");
}

TEST_F(TweenTest, ShapedMotionsLeaveTheLineAndEndOnTheirMark) {
    struct Case {
        std::function<Tween()> start;
        float reach;
        Vec2 end;
    };
    for (const Case& c : {Case{[&] { return Tween::AnchoredJump(node, {80, 0}, 50, 2, 1); }, 50, {80, 0}},
                          Case{[&] { return Tween::PunchPosition(node, {0, 30}, 1, 4); }, 30, {0, 0}},
                          Case{[&] { return Tween::ShakePosition(node, {0, 20}, 1, 4, 0); }, 20, {0, 0}},
                          Case{[&] { return Tween::LocalPath(node, {{50, 40}, {100, 0}}, 1); }, 40, {100, 0}}}) {
        node->SetAnchoredPosition({});
        float reach = 0;
        c.start().OnUpdate(owner, [&] { reach = std::max(reach, node->AnchoredPosition().y); });
        RunSeconds(1);
        EXPECT_NEAR(reach, c.reach, 1);
        EXPECT_EQ(node->AnchoredPosition(), c.end);
    }
}

TEST_F(TweenTest, TurnsTheShortWayUnlessAskedNotTo) {
    Tween::Rotate(node, 340, 1).SetEase(Ease::Linear);
    Tween::Rotate(owner, 340, 1, Turn::Full).SetEase(Ease::Linear);
    RunSeconds(0.5f);
    EXPECT_NEAR(std::remainder(node->Rotation(), 360.f), -10, 0.01f);
    EXPECT_NEAR(owner->Rotation(), 170, 0.01f);
}

TEST_F(TweenTest, BlendedTintsAddUpAndFromRunsBackward) {
    const auto image = Make<Image>();
    image->SetColor(Color::Black());
    Tween::BlendTint(image, {1, 0, 0, 1}, 1).SetEase(Ease::InExpo);
    Tween::BlendTint(image, {0, 0, 1, 1}, 0.5f);
    Slide(100, 1).From();
    EXPECT_EQ(X(), 100);
    RunSeconds(1);
    EXPECT_NEAR(image->GetColor().r, 1, 0.01f);
    EXPECT_NEAR(image->GetColor().b, 1, 0.01f);
    EXPECT_EQ(X(), 0);
}

TEST_F(TweenTest, ARoutineCanAwaitIt) {
    Make<Image>()->StartRoutine([&]() -> Routine {
        co_await Slide(100, 0.5f);
        log = fmt::format("{}", X());
    });
    RunSeconds(0.6f);
    EXPECT_EQ(log, "100");
}

TEST(Eases, MatchKnownValuesByName) {
    struct Case {
        const char* name;
        float progress, value;
    };
    for (const auto [name, progress, value] : {Case{"Unset", 0.5f, 0.75f},
                                               {"InSine", 0.5f, 0.2929f},
                                               {"InOutCubic", 0.75f, 0.9375f},
                                               {"OutBack", 0.58f, 1.1f},
                                               {"InOutBack", 0.25f, -0.0997f},
                                               {"OutBounce", 0.5f, 0.7656f},
                                               {"OutExpo", 1, 1},
                                               {"InFlash", 0.5f, 0.25f}}) {
        EXPECT_NEAR(Evaluate(FindEase(name).value(), progress), value, 0.001f) << name;
    }
    EXPECT_FALSE(FindEase("InOut"));
    EXPECT_NEAR(Evaluate(Ease::OutElastic, 0.15f, 1), 1.3536f, 0.001f);
}

TEST(Curves, PassThroughTheirKeysAndRefuseNonsense) {
    const Curve curve = Curve::Parse("0:0:0 0.5:0.8 1:1").value();
    EXPECT_FLOAT_EQ(curve.Evaluate(0.5f), 0.8f);
    EXPECT_FLOAT_EQ(curve.Evaluate(0.25f), 0.3375f);
    EXPECT_FLOAT_EQ(curve.Evaluate(7), 1);
    for (const char* text : {"0", "0:x", "1:0 0:1", "0:0:0:0", "0:nan"}) EXPECT_FALSE(Curve::Parse(text)) << text;
}

}  // namespace
