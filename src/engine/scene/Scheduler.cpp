#include "engine/scene/Scheduler.h"

#include <algorithm>

namespace {

// Sums of float steps fall just short of the round times that routines wait for.
constexpr double kTimeSlack = 1e-5;

}  // namespace

RoutineHandle Scheduler::Start(Component& owner, Routine routine, std::function<Routine()> maker) {
    if (!owner.IsAlive() || !owner.ActiveInHierarchy()) {
        Log::Debug("{}: a routine cannot start on an inactive node", owner.DebugName());
        return {};
    }
    const auto state = std::make_shared<RoutineState>();
    state->owner = &owner;
    state->maker = std::move(maker);
    state->root = state->maker ? state->maker() : std::move(routine);
    if (!state->root) return {};

    state->root.m_frame.promise().state = state.get();
    state->innermost = state->root.m_frame;
    owner.m_routines.push_back(state.get());
    m_routines.push_back(state);
    Resume(*state);
    return RoutineHandle(state);
}

void Scheduler::Stop(RoutineState& state) {
    if (!std::exchange(state.over, true) && state.owner) std::erase(state.owner->m_routines, &state);
    if (state.executing) return;
    state.wait.condition = nullptr;
    const Routine frames = std::move(state.root);
}

void Scheduler::Resume(RoutineState& state) {
    const Component* owner = state.owner;
    state.executing = true;
    state.innermost.resume();
    state.executing = false;
    if (state.root.m_frame.done()) Guarded(owner, [&] { state.root.await_resume(); });
    if (state.over || state.root.m_frame.done()) Stop(state);
}

bool Scheduler::IsDue(RoutineState& state, Phase phase) {
    if (state.wait.kind == Wait::Kind::EndOfFrame) return phase == Phase::EndOfFrame;
    if (phase != Phase::Routines || state.waitingSince == Time::FrameCount()) return false;
    switch (state.wait.kind) {
        case Wait::Kind::Seconds: return Time::Now() + kTimeSlack >= state.due;
        case Wait::Kind::RealSeconds: return Time::Real() + kTimeSlack >= state.due;
        case Wait::Kind::Condition: {
            bool met = false;
            state.executing = true;
            const bool sound = Guarded(state.owner, [&] { met = state.wait.condition(); });
            state.executing = false;
            if (!sound || state.over) Stop(state);
            return met && !state.over;
        }
        default: return true;
    }
}

void Scheduler::ResumeDue(Phase phase) {
    for (size_t i = 0, count = m_routines.size(); i < count; ++i) {
        RoutineState& state = *m_routines[i];
        if (!state.over && IsDue(state, phase)) Resume(state);
    }
    std::erase_if(m_routines, [](const auto& state) { return state->over; });
}

void Scheduler::Delay(Component& owner, std::string name, float delay, float period, std::function<void()> call) {
    m_calls.push_back(
        std::make_unique<DelayedCall>(&owner, std::move(name), Time::Now() + delay, period, std::move(call)));
}

void Scheduler::Cancel(const Component& owner, std::optional<std::string_view> name) {
    for (const auto& call : m_calls) {
        if (call->owner.Get() == &owner && (!name || call->name == *name)) call->owner = nullptr;
    }
}

bool Scheduler::IsDelayed(const Component& owner, std::string_view name) const {
    return std::ranges::any_of(m_calls, [&](auto& call) { return call->owner.Get() == &owner && call->name == name; });
}

void Scheduler::MakeDueCalls() {
    for (size_t i = 0, count = m_calls.size(); i < count; ++i) {
        DelayedCall& call = *m_calls[i];
        const Component* owner = call.owner;
        if (!owner || Time::Now() + kTimeSlack < call.due) continue;
        if (call.period > 0) {
            call.due = std::max(call.due + call.period, Time::Now());
        } else {
            call.owner = nullptr;
        }
        Guarded(owner, call.call);
    }
    std::erase_if(m_calls, [](const auto& call) { return !call->owner; });
}
