#pragma once

#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/Tween.h"
#include "engine/scene/Component.h"

class Rig;
class nvFlyEffect;
struct nvFlyEffectSO;

enum class RoadPlayerState { idle = 0, idle2 = 1, jump_down = 2, jump_up = 3, jump_up2 = 4, jump_fly = 5, happy = 6 };
enum class FlyEffectType { Move = 0, FlyStart = 1, FlyLanding = 2, Ending = 3 };

/// The road race's walker: hops from block to block, flies with a profile for each kind of move, keeps its animation in
/// step with its motion and shows its trail and reward effects. The road window decides where it goes.
class uie_RoadPlayer : public Component {
public:
    using Profile = std::shared_ptr<nvFlyEffectSO>;
    static void Describe(Schema<uie_RoadPlayer>& schema);

    static constexpr float kHopPhaseSeconds = 0.1f;

    // ---- Animation

    /// Plays an animation by name, once for a pose and looping otherwise; nothing when it is the one last set.
    void SetAnimation(const std::string& name);
    void SetAnimation(RoadPlayerState state);
    void PlayAnimation(const std::string& name, bool loop);
    void ResetToIdle();
    void JumpAnimation() { SetAnimation(RoadPlayerState::jump_up); }
    /// The take-off's crouch, held at the animation's event "up" until the controller plays on.
    void PlayJumpUp2AndPauseAtUp();
    void SetBustEventCallback(std::function<void()> callback) { m_onBustEvent = std::move(callback); }
    void OnSeremStart() { SetAnimation(RoadPlayerState::idle2); }
    void OnSeremEnd() { SetAnimation(RoadPlayerState::idle2); }
    void PlayEarnItemRig(bool loop);
    void StopEarnItemRig();
    const std::string& CurrentAnimationKey() const { return currentAnimationKey; }
    RoadPlayerState State() const { return roadPlayerState; }

    // ---- Motion

    /// Moves the walker to the target's world position. A move at multiplier 1 is a short hop; the others fly with the
    /// profile of their kind. blockMoveYWorld is kept for the callers' sake and not used.
    void SetFly(Node* target, bool checkJumpAnim, FlyEffectType type, std::function<void()> callback, int multipleRatio,
                float blockHeightWorld, float blockMoveYWorld);
    /// The profile of a move at that multiplier: its own when it has one, else the default.
    Profile MoveProfile(int multipleRatio) const;
    float Get1xDuration() const;
    float Get15xDuration() const;
    float GetFlyStartDelay() const;
    float GetFlyEndDuration() const;
    bool IsFlying() const;

    void StartYClamp();
    void StopYClamp();
    void SetMaxY(float y) { m_maxY = y; }
    void ClearMaxY();
    float MaxY() const { return m_maxY; }

    void SetPlayerFlip(bool lookRight);
    /// Looks right on even blocks.
    void SetPlayerFlip() { SetPlayerFlip(curPlayerBlockIndex % 2 == 0); }
    void SetPlayerFlipReverse() { SetPlayerFlip(curPlayerBlockIndex % 2 != 0); }
    bool LooksRight() const { return m_lookRight; }

    // ---- Effects

    void SetBeforeFlyEffect(bool on);
    void SetFlyEffect(bool on);
    int LiveBeams() const;

    Ref<Node> curRoadBlock;
    int curPlayerBlockIndex = 0;

    Ref<Rig> _playerRig;
    Ref<Rig> _earnItemRig;
    std::string _earnItemRigKey = "manager_eff";
    Ref<nvFlyEffect> _nvFlyEffect;
    Profile _nvFlyEffect_Move, _nvFlyEffect_Move_1x, _nvFlyEffect_Move_3x, _nvFlyEffect_Move_5x, _nvFlyEffect_Move_7x,
        _nvFlyEffect_Move_15x, _nvFlyEffect_FlyStart, _nvFlyEffect_FlyLanding, _nvFlyEffect_Ending;
    std::vector<Ref<Node>> _flyTrailEffectList;
    Ref<Node> _beforeFlyEffect;
    Ref<Node> beamPrefab, beamParent;
    float beamLifetime = 0.2f;
    float spawnRadius = 1;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void OnRigEvent(const std::string& name);
    void StartHop(Node* target, float blockHeightWorld, std::function<void()> done);
    void StartJumpAnimFollower();
    void StopJumpAnimFollower();
    void StopBeams();
    Ref<Node> MakeBeam(int slot, Vec2 centre);

    std::string currentAnimationKey = "idle2";
    RoadPlayerState roadPlayerState = RoadPlayerState::idle2;
    bool m_lookRight = false;
    std::function<void()> m_onBustEvent;
    bool m_pauseOnUpEvent = false;
    float m_maxY = std::numeric_limits<float>::max();
    RoutineHandle m_yClampCoroutine, m_twoPhaseJumpCoroutine, checkJumpAnimCoroutine, beamRoutine;
    Tween moveXTweener, moveYTweener, flyEffectSequence;
    /// The beam's copies are two, made once and reused: nothing is made or destroyed while the walker flies.
    std::vector<Ref<Node>> beamObjList;
};
