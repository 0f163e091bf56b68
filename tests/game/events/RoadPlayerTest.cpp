#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/animation/Rig.h"
#include "engine/core/Log.h"
#include "framework/ui/effects/nvFlyEffectSO.h"
#include "game/events/roadrace/uie_RoadPlayer.h"
#include "support/StageTest.h"

namespace {

class RoadPlayer : public StageTest {
protected:
    void SetUp() override {
        walker = Make<uie_RoadPlayer>();
        rig = Node::Create("rig", walker->GetNode())->AddComponent<Rig>();
        ASSERT_TRUE(rig->SetRig("road_walker"));
        walker->_playerRig = rig;
        target = Node::Create("target");
        RunFrames(1);
    }

    Ref<uie_RoadPlayer> walker;
    Ref<Rig> rig;
    Ref<Node> target;
};

TEST_F(RoadPlayer, ItsRigHasEveryMoveAndTheTakeOffsEvents) {
    for (const char* name : {"idle", "idle2", "jump_down", "jump_up", "jump_up2", "jump_fly", "happy"})
        EXPECT_TRUE(rig->HasAnimation(name)) << name;
    // The take-off waits for "bust"; "up" holds the crouch.
    std::vector<std::string> events;
    rig->OnEvent.Subscribe(walker.Get(), [&](const std::string& name) { events.push_back(name); });
    rig->Play("jump_up2");
    RunSeconds(1);
    EXPECT_EQ(events, (std::vector<std::string>{"up", "bust"}));
}

TEST_F(RoadPlayer, AnAnimationIsNotRestartedWhenSetAgainAndAMissingPoseKeepsWhatPlays) {
    walker->SetAnimation(RoadPlayerState::happy);
    RunSeconds(0.4f);
    const float time = rig->Time();
    walker->SetAnimation(RoadPlayerState::happy);
    walker->SetAnimation(std::string("happy"));
    EXPECT_FLOAT_EQ(rig->Time(), time);

    std::vector<std::string> warnings;
    Log::Listener listener([&](Log::Level level, std::string_view line) {
        if (level == Log::Level::Warning) warnings.emplace_back(line);
    });
    rig->SetRig("pomi");  // a figure without the walker's poses
    rig->Play("happy", true);
    walker->SetAnimation(std::string("jump_up2"));
    EXPECT_EQ(rig->CurrentAnimation(), "happy");
    ASSERT_FALSE(warnings.empty());
    EXPECT_NE(warnings.back().find("Animation jump_up2 not found"), std::string::npos);
}

TEST_F(RoadPlayer, TheCrouchHoldsAtUpAndTheBurstCallsOnce) {
    int bursts = 0;
    walker->SetBustEventCallback([&] { ++bursts; });
    walker->PlayJumpUp2AndPauseAtUp();
    RunSeconds(1);
    EXPECT_EQ(rig->TimeScale, 0) << "held at the event up";
    EXPECT_EQ(bursts, 0);
    rig->TimeScale = 1;
    RunSeconds(1);
    EXPECT_EQ(bursts, 1);
    rig->Play("jump_up2");
    RunSeconds(1);
    EXPECT_EQ(bursts, 1) << "the callback is forgotten once called";
}

TEST_F(RoadPlayer, AHopPeaksHalfWayAndEndsOnItsTarget) {
    walker->GetNode()->SetPosition(Vec2(0, 0));
    target->SetPosition(Vec2(4, 0));
    bool done = false;
    walker->SetFly(target.Get(), false, FlyEffectType::Move, [&] { done = true; }, 1, 2, 0);
    RunSeconds(uie_RoadPlayer::kHopPhaseSeconds);
    EXPECT_NEAR(walker->GetNode()->Position().x, 2, 1e-3);
    EXPECT_NEAR(walker->GetNode()->Position().y, 2, 1e-3);
    EXPECT_FALSE(done);
    // The target moves during the fall; the hop ends where it is.
    target->SetPosition(Vec2(4, -1));
    RunSeconds(uie_RoadPlayer::kHopPhaseSeconds + 2 * kFrame);
    EXPECT_TRUE(done);
    EXPECT_NEAR(walker->GetNode()->Position().x, 4, 1e-3);
    EXPECT_NEAR(walker->GetNode()->Position().y, -1, 1e-3);
}

TEST_F(RoadPlayer, ProfilesByMultiplierAndTheHeightLimitOfBigMoves) {
    walker->_nvFlyEffect_Move = std::make_shared<nvFlyEffectSO>();
    walker->_nvFlyEffect_Move_15x = std::make_shared<nvFlyEffectSO>();
    walker->_nvFlyEffect_Move_3x = std::make_shared<nvFlyEffectSO>();
    const struct {
        int ratio;
        const std::shared_ptr<nvFlyEffectSO>& profile;
    } cases[] = {{3, walker->_nvFlyEffect_Move_3x},   {15, walker->_nvFlyEffect_Move_15x},
                 {30, walker->_nvFlyEffect_Move_15x}, {2, walker->_nvFlyEffect_Move},
                 {4, walker->_nvFlyEffect_Move},      {5, walker->_nvFlyEffect_Move}};
    for (const auto& c : cases) EXPECT_EQ(walker->MoveProfile(c.ratio), c.profile) << c.ratio;

    // Without its flight component the walker is put down at once; the limit holds it below while it moves.
    walker->SetMaxY(1);
    walker->StartYClamp();
    walker->GetNode()->SetPosition(Vec2(0, 5));
    RunFrames(1);
    EXPECT_FLOAT_EQ(walker->GetNode()->Position().y, 1);
    walker->ClearMaxY();
    walker->GetNode()->SetPosition(Vec2(0, 50));
    RunFrames(2);
    EXPECT_FLOAT_EQ(walker->GetNode()->Position().y, 50);
}

TEST_F(RoadPlayer, FacesByItsBlockAndTheEarnEffectHidesItself) {
    walker->curPlayerBlockIndex = 4;
    walker->SetPlayerFlip();
    EXPECT_TRUE(walker->LooksRight());
    walker->SetPlayerFlipReverse();
    EXPECT_FALSE(walker->LooksRight());
    walker->curPlayerBlockIndex = 7;
    walker->SetPlayerFlip();
    EXPECT_FALSE(walker->LooksRight());

    const Ref<Rig> earn = Node::Create("earn", walker->GetNode())->AddComponent<Rig>();
    ASSERT_TRUE(earn->SetRig("road_earn"));
    walker->_earnItemRig = earn;
    walker->PlayEarnItemRig(false);
    EXPECT_TRUE(earn->GetNode()->ActiveSelf());
    RunSeconds(earn->Duration("manager_eff") + 0.2f);
    EXPECT_FALSE(earn->GetNode()->ActiveSelf());
    walker->PlayEarnItemRig(true);
    walker->StopEarnItemRig();
    EXPECT_FALSE(earn->GetNode()->ActiveSelf());
}

TEST_F(RoadPlayer, TheBeamReusesItsTwoCopies) {
    const Ref<Node> beam = Node::Create("beam");
    beam->SetActive(false);
    walker->beamPrefab = beam;
    walker->SetFlyEffect(true);
    RunSeconds(2);
    EXPECT_EQ(walker->LiveBeams(), 2);
    walker->SetFlyEffect(false);
    EXPECT_EQ(walker->LiveBeams(), 0);
}

}  // namespace
