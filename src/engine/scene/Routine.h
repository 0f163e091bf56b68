#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

struct RoutineState;

/// A timed procedure: a coroutine that a component runs with `StartRoutine`, or that another routine awaits. It runs
/// at once up to its first wait, and ends when its owner's node is deactivated; destructors are its clean-up. Take
/// parameters by value. What a nested routine throws reaches the one that awaits it.
class [[nodiscard]] Routine {
public:
    struct promise_type;
    using Frame = std::coroutine_handle<promise_type>;

    struct promise_type {
        struct Return {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(Frame frame) noexcept;
            void await_resume() noexcept {}
        };

        Routine get_return_object() { return Routine(Frame::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        Return final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { fault = std::current_exception(); }

        RoutineState* state = nullptr;
        std::coroutine_handle<> caller;
        std::exception_ptr fault;
    };

    /// An empty routine, which is over as soon as it starts.
    Routine() = default;
    Routine(Routine&& other) noexcept : m_frame(std::exchange(other.m_frame, {})) {}
    Routine& operator=(Routine&& other) noexcept;
    ~Routine();

    explicit operator bool() const { return static_cast<bool>(m_frame); }

    bool await_ready() const { return !m_frame || m_frame.done(); }
    std::coroutine_handle<> await_suspend(Frame caller);
    void await_resume() const;

private:
    friend class Scheduler;
    explicit Routine(Frame frame) : m_frame(frame) {}

    Frame m_frame;
};

/// What a routine waits for. Anything else becomes awaitable through `Wait operator co_await() const`.
struct [[nodiscard]] Wait {
    enum class Kind { NextFrame, EndOfFrame, Seconds, RealSeconds, Condition };

    bool await_ready() const { return kind == Kind::Condition && condition(); }
    void await_suspend(Routine::Frame frame);
    void await_resume() const {}

    Kind kind = Kind::NextFrame;
    float seconds = 0;
    std::function<bool()> condition;
};

Wait NextFrame();
/// After this frame's layout, just before it is drawn.
Wait EndOfFrame();
/// Scaled time; always at least a frame.
Wait Seconds(float seconds);
/// Time that ignores the time scale; always at least a frame.
Wait RealSeconds(float seconds);
/// Tested at once and then every frame.
Wait Until(std::function<bool()> condition);
Wait While(std::function<bool()> condition);

/// Refers to a started routine. Awaiting it waits until that is over.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::weak_ptr<RoutineState> state) : m_state(std::move(state)) {}

    bool IsRunning() const;
    explicit operator bool() const { return IsRunning(); }
    /// Does nothing to a routine that is over. One that stops itself runs on to its next wait.
    void Stop();
    Wait operator co_await() const;

private:
    std::weak_ptr<RoutineState> m_state;
};
