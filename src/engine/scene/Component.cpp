#include "engine/scene/Component.h"

#include "engine/scene/KnownCast.h"
#include "engine/scene/Scheduler.h"

REGISTER_COMPONENT(Component, Object);

namespace {

/// The casts met so far, by the class of the component and the cast, one to a place: a new pair takes the place of
/// the one there. Main thread only, as components are.
class KnownCasts {
public:
    void* Cast(void* (*cast)(Component*), Component* component) {
        const std::type_info* type = &typeid(*component);
        // Both are aligned: the product's high bits mix all of theirs.
        const uint64_t key =
            (reinterpret_cast<uintptr_t>(type) ^ reinterpret_cast<uintptr_t>(cast) >> 4) * 0x9E3779B97F4A7C15ull;
        Answer& answer = m_answers[key >> (64 - kPlaceBits)];
        char* const start = reinterpret_cast<char*>(component);
        if (answer.type == type && answer.cast == cast) return answer.offset == kNone ? nullptr : start + answer.offset;
        void* found = cast(component);
        answer = {type, cast, found ? static_cast<char*>(found) - start : kNone};
        return found;
    }

private:
    static constexpr int kPlaceBits = 9;
    static constexpr ptrdiff_t kNone = PTRDIFF_MIN;
    struct Answer {
        const std::type_info* type = nullptr;
        void* (*cast)(Component*) = nullptr;
        ptrdiff_t offset = kNone;
    };
    Answer m_answers[size_t{1} << kPlaceBits];
};

KnownCasts g_knownCasts;

}  // namespace

void* KnownCast(void* (*cast)(Component*), Component* component) {
    return g_knownCasts.Cast(cast, component);
}

const ComponentType& Component::GetComponentType() const {
    if (!m_type) m_type = ComponentType::Find(typeid(*this));
    if (!m_type) m_type = ComponentType::Find(typeid(Component));
    return *m_type;
}

std::string Component::DebugName() const {
    return fmt::format("{} ({})", m_node ? m_node->Path() : "", Object::DebugName());
}

void Component::SetEnabled(bool enabled) {
    if (std::exchange(m_enabled, enabled) != enabled && m_node) RefreshLife();
}

void Component::DestroyComponent() {
    Stage::Current().m_doomedComponents.push_back(this);
}

RoutineHandle Component::StartRoutine(Routine routine) {
    return Stage::System<Scheduler>().Start(*this, std::move(routine), nullptr);
}

RoutineHandle Component::StartRoutine(std::function<Routine()> make) {
    return Stage::System<Scheduler>().Start(*this, {}, std::move(make));
}

void Component::StopAllRoutines() {
    if (m_routines.empty()) return;
    for (RoutineState* state : std::exchange(m_routines, {})) Scheduler::Stop(*state);
}

void Component::Invoke(std::string name, float delay, std::function<void()> call) {
    InvokeRepeating(std::move(name), delay, 0, std::move(call));
}

void Component::InvokeRepeating(std::string name, float delay, float period, std::function<void()> call) {
    Stage::System<Scheduler>().Delay(*this, std::move(name), delay, period, std::move(call));
}

void Component::CancelInvoke(std::string_view name) {
    Stage::System<Scheduler>().Cancel(*this, name);
}

void Component::CancelInvoke() {
    Stage::System<Scheduler>().Cancel(*this, std::nullopt);
}

bool Component::IsInvoking(std::string_view name) const {
    return Stage::System<Scheduler>().IsDelayed(*this, name);
}

void Component::RefreshLife() {
    if (!m_node->ActiveInHierarchy()) {
        StopAllRoutines();
    } else if (!m_awoken && !m_ended) {
        m_awoken = true;
        Guarded(this, [this] { Awake(); });
    }

    const bool live = m_node->ActiveInHierarchy() && m_enabled && !m_ended;
    if (std::exchange(m_live, live) == live) return;
    if (live) Stage::Current().Schedule(this);
    Guarded(this, [this, live] { live ? OnEnable() : OnDisable(); });
    if (!live) {
        for (EventBase::Subscription& subscription : std::exchange(m_listening, {})) subscription.End();
    }
}

void Component::EndLife() {
    if (std::exchange(m_ended, true)) return;
    RefreshLife();
    if (m_awoken) Guarded(this, [this] { OnDestroy(); });
    StopAllRoutines();
}

void Component::RemoveNow() {
    EndLife();
    if (!IsAlive()) return;
    Retire();
    std::erase(m_node->m_components, this);
    Stage::Current().m_graveyard.emplace_back(this);
}

void SetActiveIfAny(Node* node, bool active) {
    if (node) node->SetActive(active);
}

void SetActiveIfAny(Component* component, bool active) {
    if (component) component->SetActive(active);
}
