#include "engine/scene/Routine.h"

#include "engine/scene/Scheduler.h"

std::coroutine_handle<> Routine::promise_type::Return::await_suspend(Frame frame) noexcept {
    const auto caller = frame.promise().caller;
    return caller ? caller : std::noop_coroutine();
}

Routine& Routine::operator=(Routine&& other) noexcept {
    Routine replaced(std::move(other));
    std::swap(m_frame, replaced.m_frame);
    return *this;
}

Routine::~Routine() {
    if (m_frame) m_frame.destroy();
}

std::coroutine_handle<> Routine::await_suspend(Frame caller) {
    m_frame.promise().state = caller.promise().state;
    m_frame.promise().caller = caller;
    return m_frame;
}

void Routine::await_resume() const {
    if (m_frame && m_frame.promise().fault) std::rethrow_exception(m_frame.promise().fault);
}

void Wait::await_suspend(Routine::Frame frame) {
    RoutineState& state = *frame.promise().state;
    state.innermost = frame;
    state.due = (kind == Kind::RealSeconds ? Time::Real() : Time::Now()) + seconds;
    state.waitingSince = Time::FrameCount();
    state.wait = *this;
}

Wait NextFrame() {
    return {Wait::Kind::NextFrame};
}

Wait EndOfFrame() {
    return {Wait::Kind::EndOfFrame};
}

Wait Seconds(float seconds) {
    return {Wait::Kind::Seconds, seconds};
}

Wait RealSeconds(float seconds) {
    return {Wait::Kind::RealSeconds, seconds};
}

Wait Until(std::function<bool()> condition) {
    return {Wait::Kind::Condition, 0, std::move(condition)};
}

Wait While(std::function<bool()> condition) {
    return Until([condition = std::move(condition)] { return !condition(); });
}

bool RoutineHandle::IsRunning() const {
    const auto state = m_state.lock();
    return state && !state->over;
}

void RoutineHandle::Stop() {
    if (const auto state = m_state.lock()) Scheduler::Stop(*state);
}

Wait RoutineHandle::operator co_await() const {
    return Until([handle = *this] { return !handle.IsRunning(); });
}
