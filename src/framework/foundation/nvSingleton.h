#pragma once

#include <string_view>

#include "engine/scene/Component.h"
#include "engine/scene/Screens.h"
#include "engine/scene/Stage.h"

/// The base of a manager of which one lives at a time: `class nvWorldTime : public nvSingleton<nvWorldTime>`,
/// registered with `Component` as its base. The first to wake is the instance, and survives changes of scene if its
/// node lies directly under the stage's root. A later one destroys its own node.
template <class T>
class nvSingleton : public Component {
public:
    /// Null when there is none.
    static Ref<T> inst() { return s_instance; }
    /// Runs no hooks.
    static void SetInstance(T* instance) { s_instance = instance; }
    static bool HasInstance() { return s_instance.Get() != nullptr; }
    /// Gives the instance, or null, and whether there is one.
    static bool TryGet(Ref<T>& instance) {
        instance = s_instance;
        return HasInstance();
    }

    template <class Concrete = T>
    static Ref<T> GetOrCreate() {
        if (!HasInstance()) s_instance = Node::Create(TypeName(typeid(Concrete)))->template AddComponent<Concrete>();
        return s_instance;
    }

    /// Builds the screen file of that name when there is no instance.
    static Ref<T> GetOrLoad(std::string_view screen) {
        if (HasInstance()) return s_instance;
        if (const Ref<Node> node = Screens::Exists(screen) ? Screens::Instantiate(screen) : nullptr) {
            node->SetName(TypeName(typeid(T)));
            s_instance = node->GetComponent<T>();
        }
        if (!HasInstance()) Log::Warning("[nvSingleton] Template not found: {}", screen);
        return s_instance;
    }

    /// Calls `action(T&)` if there is an instance.
    static void Do(const auto& action) {
        if (HasInstance()) action(*s_instance);
    }
    /// Gives `read(T&)`, or the fallback when there is no instance.
    template <class Result>
    static Result Get(const auto& read, Result fallback) {
        return HasInstance() ? read(*s_instance) : fallback;
    }

    bool IsPersistent() const { return m_persistent; }
    bool IsInitialized() const { return m_initialized; }

    /// Both lose their subscribers when the instance is destroyed.
    static inline Event<T*> OnInitialized;
    static inline Event<> OnDestroyed;

protected:
    virtual void OnSingletonAwake() {}
    virtual void OnSingletonReady() {}
    virtual void OnSingletonDestroy() {}
    virtual void OnDuplicateInstance(T* existing) {}

    void Awake() override {
        T* self = static_cast<T*>(this);
        if (HasInstance() && s_instance.Get() != self) {
            OnDuplicateInstance(s_instance);
            SetEnabled(false);  // It lasts to the end of the frame, and must not start.
            GetNode()->Destroy();
            return;
        }
        s_instance = self;
        m_persistent = GetNode()->Parent() == Stage::Current().Root();
        if (m_persistent) GetNode()->MakePersistent();
        OnSingletonAwake();
        m_initialized = true;
        OnSingletonReady();
        OnInitialized.Raise(self);
    }

    void OnDestroy() override {
        if (s_instance.Get() != this) return;
        OnSingletonDestroy();
        OnDestroyed.Raise();
        s_instance = nullptr;
        m_initialized = false;
        OnInitialized.Clear();
        OnDestroyed.Clear();
    }

private:
    static inline Ref<T> s_instance;

    bool m_persistent = false;
    bool m_initialized = false;
};
