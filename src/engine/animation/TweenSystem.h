#pragma once

#include <deque>
#include <memory>
#include <vector>

#include "engine/animation/Curve.h"
#include "engine/animation/Tween.h"
#include "engine/animation/TweenMotion.h"
#include "engine/scene/Stage.h"

/// A callback and its owner. Shared, so that it can be replaced while it runs.
struct TweenCallback {
    TweenCallback() = default;
    TweenCallback(Object* owner, Tween::Callback call);

    void operator()() const;

    std::shared_ptr<const Tween::Callback> Call;
};

/// Everything about one tween. With no motion it is a sequence; a delayed call is a sequence with no members.
struct TweenState {
    /// A tween or a callback at its place in a sequence.
    struct Member {
        float At = 0;
        TweenState* Child = nullptr;
        TweenCallback Callback;
        bool Reached = false;
    };

    bool IsEndless() const { return Cycles < 0; }
    double TotalDuration() const { return double{Duration} * (IsEndless() ? 1 : Cycles); }
    bool HasLostTarget() const;

    uint32_t Serial = 0;  ///< 0 once killed.
    uint32_t Slot = 0;
    /// Counts the jumps in time, so that an update notices one made by its own callbacks.
    uint32_t Jumps = 0;
    bool Nested = false, Paused = false, Begun = false, Completed = false, Unscaled = false, AutoKill = true;

    ObjectId Target, Tag;
    std::unique_ptr<TweenMotion> Motion;

    float Duration = 0, Delay = 0, DelayLeft = 0, TimeScale = 1;
    double Elapsed = 0;
    int Cycles = 1;
    int Cycle = 0;
    LoopType Loop = LoopType::Restart;
    Ease Easing = Ease::Unset;
    float Overshoot = DefaultOvershoot;
    Curve EaseCurve;

    TweenCallback OnUpdate, OnStart, OnLoop, OnComplete, OnKill;

    std::vector<Member> Members;  ///< In order of time.
    float LastAppendAt = 0;
};

/// Owns and runs the stage's tweens. Only `Tween` speaks to it.
class TweenSystem : public StageSystem {
public:
    static TweenSystem& Get() { return Stage::System<TweenSystem>(); }
    /// Null for a handle whose tween has ended.
    static TweenState* Find(Tween tween);

    Tween Create(Object* target, float seconds, std::unique_ptr<TweenMotion> motion, Ease ease);
    void Kill(TweenState& tween, bool complete);
    void Complete(TweenState& tween, bool withInnerCallbacks);
    void Restart(TweenState& tween);
    /// The running tweens of a target or tag, oldest first.
    std::vector<Tween> TweensOf(const Object* target) const;
    /// Whether a tween that will end is moving the target now: its look is on the way to where it comes to rest.
    bool Settling(const Object* target) const;
    int ActiveCount() const { return static_cast<int>(m_states.size() - m_freeSlots.size() - m_removed.size()); }
    int PlayingCount() const {
        return static_cast<int>(
            std::ranges::count_if(m_running, [](auto* tween) { return !tween->Paused && !tween->Completed; }));
    }

    void Tick(Phase phase) override;

private:
    /// Which callbacks a move in time may run.
    enum class Calls { None, Own, All };

    void Advance(TweenState& tween, float seconds);
    void MoveTo(TweenState& tween, double elapsed, Calls calls);
    void ShowCycle(TweenState& tween, double time, Calls calls);
    void ShowMembers(TweenState& sequence, float time, Calls calls);
    void Rewind(TweenState& tween, bool fromPresentValues);
    void Remove(TweenState& tween);
    void Sweep();
    void Release(TweenState& tween);

    std::deque<TweenState> m_states;
    std::vector<uint32_t> m_freeSlots;
    std::vector<TweenState*> m_running;  // In order of creation.
    std::vector<TweenState*> m_removed;
};
