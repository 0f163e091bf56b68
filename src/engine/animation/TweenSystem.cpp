#include "engine/animation/TweenSystem.h"

#include <algorithm>
#include <ranges>

#include "engine/scene/Time.h"

namespace {

/// Steps that add up to a duration exactly must reach it in spite of rounding.
constexpr double Tolerance = 1e-5;

/// Notices that a callback has killed a tween or moved it in time, after which the caller must leave it alone.
class Interruption {
public:
    explicit Interruption(const TweenState& tween) : m_tween(tween), m_jumps(tween.Jumps) {}
    explicit operator bool() const { return m_tween.Serial == 0 || m_tween.Jumps != m_jumps; }

private:
    const TweenState& m_tween;
    uint32_t m_jumps;
};

bool IsGone(ObjectId id) {
    return id != ObjectId{} && !id.IsAlive();
}

}  // namespace

TweenCallback::TweenCallback(Object* owner, Tween::Callback call) {
    if (call) Call = std::make_shared<const Tween::Callback>(Owned(owner, std::move(call)));
}

void TweenCallback::operator()() const {
    if (const auto running = Call) (*running)();
}

bool TweenState::HasLostTarget() const {
    return IsGone(Target) || IsGone(Tag);
}

TweenState* TweenSystem::Find(Tween tween) {
    if (tween.m_serial == 0 || !Stage::Exists()) return nullptr;
    auto& states = Get().m_states;
    return tween.m_slot < states.size() && states[tween.m_slot].Serial == tween.m_serial ? &states[tween.m_slot]
                                                                                         : nullptr;
}

Tween TweenSystem::Create(Object* target, float seconds, std::unique_ptr<TweenMotion> motion, Ease ease) {
    // Never reset, so that a handle kept from an earlier stage matches nothing.
    static uint32_t lastSerial = 0;
    if (++lastSerial == 0) ++lastSerial;

    if (m_freeSlots.empty()) {
        m_freeSlots.push_back(static_cast<uint32_t>(m_states.size()));
        m_states.emplace_back();
    }
    Tween handle;
    handle.m_slot = m_freeSlots.back();
    handle.m_serial = lastSerial;
    m_freeSlots.pop_back();

    TweenState& tween = m_states[handle.m_slot];
    tween.Slot = handle.m_slot;
    tween.Serial = handle.m_serial;
    if (target) tween.Target = target->Id();
    tween.Duration = seconds > 0 ? seconds : 0;
    tween.Motion = std::move(motion);
    tween.Easing = ease;
    m_running.push_back(&tween);
    return handle;
}

std::vector<Tween> TweenSystem::TweensOf(const Object* target) const {
    std::vector<Tween> found;
    if (!target) return found;
    const ObjectId id = target->Id();
    for (const TweenState* tween : m_running) {
        if (tween->Serial == 0 || tween->Nested || (tween->Target != id && tween->Tag != id)) continue;
        Tween& handle = found.emplace_back();
        handle.m_slot = tween->Slot;
        handle.m_serial = tween->Serial;
    }
    return found;
}

namespace {

/// Whether a tween, or a member of it, moves the target; and whether it moves anything at all.
struct Moves {
    bool target = false, anything = false;
};

Moves MovesOf(const TweenState& tween, const ObjectId& id) {
    Moves moves{.target = tween.Motion && tween.Target == id, .anything = tween.Motion != nullptr};
    for (const TweenState::Member& member : tween.Members) {
        if (!member.Child) continue;
        const Moves inner = MovesOf(*member.Child, id);
        moves.target = moves.target || inner.target;
        moves.anything = moves.anything || inner.anything;
    }
    return moves;
}

}  // namespace

bool TweenSystem::Settling(const Object* target) const {
    if (!target) return false;
    const ObjectId id = target->Id();
    // A sequence moves what its members move, and its own target, while it plays; a delayed call moves nothing.
    return std::ranges::any_of(m_running, [&](const TweenState* tween) {
        if (tween->Serial == 0 || tween->Nested || !tween->Begun || tween->Paused || tween->Completed ||
            tween->IsEndless())
            return false;
        const Moves moves = MovesOf(*tween, id);
        return moves.target || (moves.anything && tween->Target == id);
    });
}

void TweenSystem::Tick(Phase phase) {
    if (phase != Phase::Tweens) return;
    const float scaled = Time::Delta();
    const float real = Time::UnscaledDelta();
    // Tweens that callbacks create wait for the next frame.
    const size_t count = m_running.size();
    for (size_t i = 0; i < count; ++i) {
        TweenState& tween = *m_running[i];
        if (tween.Serial == 0 || tween.Nested) continue;
        if (tween.HasLostTarget()) {
            Remove(tween);
        } else if (!tween.Paused && !tween.Completed) {
            const float seconds = (tween.Unscaled ? real : scaled) * tween.TimeScale;
            if (seconds > 0 && !Guarded(this, [&] { Advance(tween, seconds); })) Remove(tween);
        }
    }
    Sweep();
}

void TweenSystem::Advance(TweenState& tween, float seconds) {
    if (tween.DelayLeft > 0) {
        tween.DelayLeft -= seconds;
        if (tween.DelayLeft > Tolerance) return;
        seconds = std::max(-std::exchange(tween.DelayLeft, 0), 0.f);
    }
    MoveTo(tween, tween.Elapsed + seconds, Calls::All);
}

void TweenSystem::MoveTo(TweenState& tween, double elapsed, Calls calls) {
    const Interruption interrupted(tween);
    const bool heard = calls != Calls::None;
    if (!tween.Begun) {
        tween.Begun = true;
        if (heard) std::exchange(tween.OnStart, {})();
        if (interrupted || tween.HasLostTarget()) return;
        if (tween.Motion) tween.Motion->Begin();
    }

    // An endless tween of no length stays on its first cycle.
    const bool ends = !tween.IsEndless() && elapsed + Tolerance >= tween.TotalDuration();
    tween.Elapsed = ends ? tween.TotalDuration() : elapsed;
    int cycle = 0;
    if (ends)
        cycle = tween.Cycles - 1;
    else if (tween.Cycles != 1 && tween.Duration > Tolerance)
        cycle = static_cast<int>(std::min((elapsed + Tolerance) / tween.Duration, 2e9));

    while (tween.Cycle < cycle) {
        if (!tween.Motion) ShowCycle(tween, tween.Duration, calls);
        if (interrupted) return;
        if (!tween.Motion && tween.Loop != LoopType::Yoyo) Rewind(tween, tween.Loop == LoopType::Incremental);
        ++tween.Cycle;
        if (heard) tween.OnLoop();
        if (interrupted) return;
    }
    tween.Cycle = cycle;
    ShowCycle(tween, ends ? tween.Duration : elapsed - double{tween.Duration} * cycle, calls);
    if (interrupted) return;
    if (heard && tween.OnUpdate.Call) tween.OnUpdate();
    if (interrupted || std::exchange(tween.Completed, ends) || !ends) return;

    if (heard) tween.OnLoop();
    if (heard && !interrupted) tween.OnComplete();
    if (!interrupted && tween.AutoKill && !tween.Nested) Remove(tween);
}

void TweenSystem::ShowCycle(TweenState& tween, double time, Calls calls) {
    float progress = tween.Duration > 0 ? Clamp01(static_cast<float>(time / tween.Duration)) : 1;
    if (tween.Loop == LoopType::Yoyo && tween.Cycle % 2 == 1) progress = 1 - progress;
    progress = tween.EaseCurve.IsEmpty() ? Evaluate(tween.Easing, progress, tween.Overshoot)
                                         : tween.EaseCurve.Evaluate(progress * tween.EaseCurve.Keys().back().Time);
    if (!tween.Motion)
        ShowMembers(tween, progress * tween.Duration, calls == Calls::All ? Calls::All : Calls::None);
    else if (!tween.HasLostTarget())
        tween.Motion->Apply(progress, tween.Loop == LoopType::Incremental ? tween.Cycle : 0);
}

void TweenSystem::ShowMembers(TweenState& sequence, float time, Calls calls) {
    const Interruption interrupted(sequence);
    const auto isLive = [](const TweenState* child) { return child && child->Serial != 0 && !child->HasLostTarget(); };

    // On the way back, later members are undone first, so that the earliest has the last word.
    for (TweenState::Member& member : sequence.Members | std::views::reverse) {
        if (member.At <= time + Tolerance) break;
        if (std::exchange(member.Reached, false) && isLive(member.Child)) {
            Rewind(*member.Child, false);
            member.Child->Cycle = 0;
        }
    }

    // By index: a callback may add members.
    for (size_t i = 0; i < sequence.Members.size() && sequence.Members[i].At <= time + Tolerance; ++i) {
        TweenState::Member& member = sequence.Members[i];
        const bool first = !std::exchange(member.Reached, true);
        const double elapsed = std::max(time - member.At, 0.f);
        if (TweenState* child = member.Child; isLive(child)) {
            if (!child->Completed || elapsed + Tolerance < child->TotalDuration()) MoveTo(*child, elapsed, calls);
        } else if (first && calls == Calls::All) {
            member.Callback();
        }
        if (interrupted) return;
    }
}

void TweenSystem::Rewind(TweenState& tween, bool fromPresentValues) {
    for (TweenState::Member& member : tween.Members | std::views::reverse) {
        if (!std::exchange(member.Reached, false) || !member.Child) continue;
        TweenState& child = *member.Child;
        if (child.Serial == 0 || child.HasLostTarget()) continue;
        Rewind(child, fromPresentValues);
        child.Cycle = 0;
        if (fromPresentValues) child.Begun = false;
    }
    if (tween.Motion && tween.Begun && !fromPresentValues) tween.Motion->Apply(0, 0);
    tween.Completed = false;
}

void TweenSystem::Complete(TweenState& tween, bool withInnerCallbacks) {
    if (tween.Completed || tween.IsEndless() || tween.Nested || tween.HasLostTarget()) return;
    ++tween.Jumps;
    tween.DelayLeft = 0;
    MoveTo(tween, tween.TotalDuration(), withInnerCallbacks ? Calls::All : Calls::Own);
}

void TweenSystem::Kill(TweenState& tween, bool complete) {
    if (complete) Complete(tween, false);
    Remove(tween);
}

void TweenSystem::Restart(TweenState& tween) {
    if (tween.Nested || tween.HasLostTarget()) return;
    ++tween.Jumps;
    Rewind(tween, false);
    tween.Cycle = 0;
    tween.Elapsed = 0;
    tween.DelayLeft = tween.Delay;
    tween.Paused = false;
}

void TweenSystem::Remove(TweenState& tween) {
    if (std::exchange(tween.Serial, 0) == 0) return;
    // A member stays in memory for as long as its sequence points at it.
    if (!tween.Nested) m_removed.push_back(&tween);
    for (const TweenState::Member& member : tween.Members)
        if (member.Child) Remove(*member.Child);
    tween.OnKill();
}

void TweenSystem::Sweep() {
    std::erase_if(m_running, [](const TweenState* tween) { return tween->Serial == 0 || tween->Nested; });
    // The destructors of captured values may kill more tweens. Those are still listed as running, and wait for the
    // next sweep.
    const std::ptrdiff_t roots = std::ssize(m_removed);
    for (std::ptrdiff_t i = 0; i < roots; ++i) Release(*m_removed[i]);
    m_removed.erase(m_removed.begin(), m_removed.begin() + roots);
}

void TweenSystem::Release(TweenState& tween) {
    const TweenState old = std::exchange(tween, {});
    m_freeSlots.push_back(old.Slot);
    for (const TweenState::Member& member : old.Members)
        if (member.Child) Release(*member.Child);
}
