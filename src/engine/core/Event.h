#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include "engine/core/Object.h"

/// The part of `Event` that does not depend on its arguments.
class EventBase {
    struct Subscribers;

public:
    /// One subscription, which can be ended by itself, also after its event is gone.
    class Subscription {
    public:
        Subscription() = default;
        void End();

    private:
        friend class EventBase;
        std::weak_ptr<Subscribers> m_subscribers;
        uint64_t m_serial = 0;
    };

    EventBase() = default;
    /// Subscriptions stay with the event that they were made on.
    EventBase(const EventBase&) {}
    EventBase& operator=(const EventBase&) { return *this; }

    /// Ends every subscription of `owner`.
    void Unsubscribe(const Object* owner);
    void Clear();
    bool HasSubscribers() const;

protected:
    using Thunk = std::function<void(void* arguments)>;
    Subscription Add(const Object* owner, Thunk thunk);
    void RaiseWith(void* arguments) const;

private:
    std::shared_ptr<Subscribers> m_subscribers;
};

/// A list of callbacks, each bound to an owner and skipped once that is gone. They run in the order of subscribing,
/// and one that throws does not stop the others. While the event is raised it may be subscribed to (heard from the
/// next raise), unsubscribed from (at once), raised again or destroyed.
template <class... Args>
class Event : public EventBase {
public:
    template <class Call>
        requires(!std::is_member_function_pointer_v<Call>)
    Subscription Subscribe(const Object* owner, Call call) {
        return Add(owner, [call = std::move(call)](void* arguments) mutable {
            std::apply(call, *static_cast<std::tuple<Args&...>*>(arguments));
        });
    }

    template <class Owner, class Method>
        requires std::is_member_function_pointer_v<Method>
    Subscription Subscribe(Owner* owner, Method method) {
        return Subscribe(owner, [owner, method](Args&... args) { (owner->*method)(args...); });
    }

    void Raise(Args... args) const {
        std::tuple<Args&...> arguments(args...);
        RaiseWith(&arguments);
    }
};

/// Wraps a callback so that it does nothing once `owner` is gone, and logs what it throws. A callback that gives a
/// value gives an empty one then: `Owned(this, [this] { return Ready(); })` answers false for an owner that is gone.
template <class Call>
auto Owned(const Object* owner, Call call) {
    return [owner = Ref<const Object>(owner), call = std::move(call)](auto&&... args) mutable
        requires std::is_invocable_v<Call&, decltype(args)...>
    {
        using Result = std::invoke_result_t<Call&, decltype(args)...>;
        if constexpr (std::is_void_v<Result>) {
            if (owner) Guarded(owner, [&] { call(std::forward<decltype(args)>(args)...); });
        } else {
            Result result{};
            if (owner) Guarded(owner, [&] { result = call(std::forward<decltype(args)>(args)...); });
            return result;
        }
    };
}
