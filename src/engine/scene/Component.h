#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene/Routine.h"
#include "engine/scene/Schema.h"
#include "engine/scene/Time.h"

/// What a component is to the renderer, which cannot afford a cast for each one in each frame.
enum class DrawRole : uint8_t { None, Graphic, Group, RectMask, Mask, Sorting, SortingGroup, Backwards, Scroll };

/// A piece of behaviour on a node. The engine calls its hooks, and catches and logs whatever they throw.
///
/// To be placed from a screen file, cloned or sent messages, a class lists its own fields and handlers in
/// `static void Describe(Schema<T>&)` and has `REGISTER_COMPONENT(T, Base);` in its .cpp.
class Component : public Object {
public:
    Node* GetNode() const { return m_node; }
    const ComponentType& GetComponentType() const;
    std::string DebugName() const override;
    DrawRole GetDrawRole() const { return m_drawRole; }

    /// The component's own switch. Switching it off does not stop its routines.
    bool Enabled() const { return m_enabled; }
    void SetEnabled(bool enabled);
    /// Between `OnEnable` and `OnDisable`.
    bool IsActiveAndEnabled() const { return m_live; }
    /// Removes this component, not its node, at the end of the frame.
    void DestroyComponent();

    /// What a system found out about the component's type, for a question of its own below `kKindQuestions`: empty
    /// until it is told. A cast from one base across to another is dearest where it fails, and most components are not
    /// what a system looks for, so each asks once a component rather than at each pass.
    static constexpr int kKindQuestions = 4;
    std::optional<bool> KnownKind(int question) const {
        if (!(m_kinds >> (2 * question) & 1)) return std::nullopt;
        return (m_kinds >> (2 * question + 1) & 1) != 0;
    }
    void RememberKind(int question, bool is) const {
        m_kinds = static_cast<uint8_t>(m_kinds | 1 << (2 * question) | (is ? 1 : 0) << (2 * question + 1));
    }

    // ---- Shorthands for the node

    void SetActive(bool active) { m_node->SetActive(active); }
    bool ActiveSelf() const { return m_node->ActiveSelf(); }
    bool ActiveInHierarchy() const { return m_node->ActiveInHierarchy(); }
    Vec2 Position() const { return m_node->Position(); }
    template <class T>
    Ref<T> GetComponent() const {
        return m_node->GetComponent<T>();
    }
    template <class T>
    Ref<T> GetComponentInChildren(Inactive inactive = Inactive::Skip) const {
        return m_node->GetComponentInChildren<T>(inactive);
    }
    template <class T>
    Ref<T> GetComponentInParent() const {
        return m_node->GetComponentInParent<T>();
    }

    // ---- Routines

    /// Runs the routine up to its first wait. On an inactive node it does not run at all.
    RoutineHandle StartRoutine(Routine routine);
    /// The same for a lambda, whose captures are kept for as long as it runs: `StartRoutine([=]() -> Routine {...})`.
    RoutineHandle StartRoutine(std::function<Routine()> make);
    void StopAllRoutines();

    // ---- Events

    /// Subscribes until the component is next disabled: made in `OnEnable`, the subscription needs no `OnDisable`.
    /// Like every subscription of a component, it is skipped once the component is gone.
    template <class... Args, class Call>
        requires(!std::is_member_function_pointer_v<Call>)
    void Listen(Event<Args...>& event, Call call) {
        m_listening.push_back(event.Subscribe(this, std::move(call)));
    }
    /// The same for a method of the component: `Listen(player->OnLevelUp, &Badge::OnLevelUp)`.
    template <class... Args, class Owner, class Result, class... Parameters>
    void Listen(Event<Args...>& event, Result (Owner::*method)(Parameters...)) {
        Listen(event, [this, method](Args&... args) { (static_cast<Owner*>(this)->*method)(args...); });
    }

    // ---- Delayed calls: in scaled time; they survive deactivation and die with the component.

    void Invoke(std::string name, float delay, std::function<void()> call);
    void Invoke(float delay, std::function<void()> call) { Invoke({}, delay, std::move(call)); }
    void InvokeRepeating(std::string name, float delay, float period, std::function<void()> call);
    void CancelInvoke(std::string_view name);
    void CancelInvoke();
    bool IsInvoking(std::string_view name) const;

protected:
    Component() = default;
    explicit Component(DrawRole role) : m_drawRole(role) {}

    /// Once, inside the node's first activation, whether or not the component is enabled. Fields are set by then.
    virtual void Awake() {}
    virtual void OnEnable() {}
    /// Once, before the first `Update`.
    virtual void Start() {}
    virtual void OnDisable() {}
    /// Only if `Awake` ran.
    virtual void OnDestroy() {}

    // The hooks below reach every component that has woken and whose node is active.

    /// The node's size or pivot changed.
    virtual void OnRectChanged() {}
    /// The node or one of its ancestors got another parent.
    virtual void OnParentChanged() {}
    /// A child was added, removed, reordered, activated or deactivated.
    virtual void OnChildrenChanged() {}
    /// A child was given another size.
    virtual void OnChildResized() {}
    virtual void OnApplicationPause(bool paused) {}
    virtual void OnApplicationFocus(bool focused) {}
    virtual void OnApplicationQuit() {}

private:
    friend class Node;
    friend class NodeBuilder;
    friend class Scheduler;
    friend class Stage;

    // Private, so that reaching these bodies proves that the class has no override; it is then never called again.
    virtual void Update() { m_updates = false; }
    virtual void LateUpdate() { m_lateUpdates = false; }

    /// Calls whichever of `Awake`, `OnEnable` and `OnDisable` the node's and the component's flags now ask for.
    void RefreshLife();
    void EndLife();
    void RemoveNow();

    Node* m_node = nullptr;
    mutable const ComponentType* m_type = nullptr;
    std::vector<RoutineState*> m_routines;
    std::vector<EventBase::Subscription> m_listening;
    DrawRole m_drawRole = DrawRole::None;
    bool m_enabled = true;
    bool m_awoken = false, m_started = false, m_live = false, m_ended = false;
    bool m_updates = true, m_lateUpdates = true, m_scheduled = false;
    mutable uint8_t m_kinds = 0;
};

/// Clones the node of `original` and gives the copy's `T`.
template <class T>
Ref<T> Instantiate(const Ref<T>& original, Node* parent) {
    if constexpr (std::is_same_v<T, Node>) {
        return original->Clone(parent);
    } else {
        return original->GetNode()->Clone(parent)->template GetComponent<T>();
    }
}

/// Shows or hides a node that may be absent.
void SetActiveIfAny(Node* node, bool active);
void SetActiveIfAny(Component* component, bool active);
