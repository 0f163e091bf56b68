#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>
#include <typeinfo>

/// Names one life of an `Object`: a slot, and the generation that the slot had while the object lived.
struct ObjectId {
    uint32_t slot = 0;
    uint32_t generation = 0;

    bool IsAlive() const { return generation != 0 && s_generations[slot] == generation; }
    bool operator==(const ObjectId&) const = default;

    static inline uint32_t* s_generations = nullptr;
};

/// Anything that a `Ref` can point at and that can own a callback: nodes and components, and any plain class that
/// derives from it. Main thread only.
class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    ObjectId Id() const { return m_id; }
    /// False once destroyed. A destroyed node or component stays in memory until the end of the frame.
    bool IsAlive() const { return m_id.IsAlive(); }
    /// Says which object this is, in the log.
    virtual std::string DebugName() const;

protected:
    /// Turns every `Ref` to this object null.
    void Retire();

private:
    ObjectId m_id;
};

[[noreturn]] void ThrowNullRef(const char* where);
/// The name of a class as it is written in the code.
std::string TypeName(const std::type_info& type);
void LogFault(const Object* owner, const std::exception& fault);

/// Runs a callback; whatever it throws is logged with its owner's name and goes no further. False if it threw.
template <class Call>
bool Guarded(const Object* owner, Call&& call) {
    try {
        call();
        return true;
    } catch (const std::exception& fault) {
        LogFault(owner, fault);
        return false;
    }
}

/// A handle that reads as null once its target is destroyed, and throws when a null one is followed. It converts to
/// and from `T*`. `T` may be incomplete wherever the handle is only stored, tested or copied.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : m_target(target), m_id(target ? target->Object::Id() : ObjectId{}) {}
    template <class U>
        requires(!std::same_as<U, T> && std::convertible_to<U*, T*>)
    Ref(const Ref<U>& other) : m_target(other.Get()), m_id(other.Id()) {}

    T* Get() const { return m_id.IsAlive() ? m_target : nullptr; }
    operator T*() const { return Get(); }
    T& operator*() const { return *operator->(); }
    T* operator->() const {
        if (!m_id.IsAlive()) ThrowNullRef(__PRETTY_FUNCTION__);
        return m_target;
    }

    /// Null unless the target is a `U`.
    template <class U>
    Ref<U> As() const {
        return dynamic_cast<U*>(Get());
    }
    ObjectId Id() const { return m_id; }

private:
    T* m_target = nullptr;
    ObjectId m_id;
};
