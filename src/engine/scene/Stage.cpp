#include "engine/scene/Stage.h"

#include "engine/io/SystemClock.h"
#include "engine/scene/Scheduler.h"

namespace {

Stage* g_stage = nullptr;

struct Clock {
    float delta = 0, unscaledDelta = 0, scale = 1;
    double now = 0, real = 0;
    int64_t frames = 0;
} g_clock;

}  // namespace

float Time::Delta() {
    return g_clock.delta;
}

float Time::UnscaledDelta() {
    return g_clock.unscaledDelta;
}

double Time::Now() {
    return g_clock.now;
}

double Time::Real() {
    return g_clock.real;
}

int64_t Time::FrameCount() {
    return g_clock.frames;
}

float Time::Scale() {
    return g_clock.scale;
}

void Time::SetScale(float scale) {
    g_clock.scale = std::max(scale, 0.f);
}

Stage::Stage() {
    if (g_stage) throw std::logic_error("there is a stage already");
    g_stage = this;
    g_clock = {};
    m_root = new Node("Stage");
    m_root->RefreshActivity();
    SetScreenSize(kDesignSize);
}

Stage::~Stage() {
    while (m_root->ChildCount() > 0) m_root->Children().back()->DestroyNow();
    m_root->DestroyNow();
    // The dead nodes' destructors may still speak to systems, and the systems' to the root.
    const std::unique_ptr<Object> root = std::move(m_graveyard.back());
    m_graveyard.pop_back();
    Sweep();
    while (!m_systems.empty()) {
        const std::unique_ptr<StageSystem> system = std::move(m_systems.back());
        m_systems.pop_back();
    }
    Sweep();
    g_stage = nullptr;
}

Stage& Stage::Current() {
    if (!g_stage) throw std::logic_error("there is no stage");
    return *g_stage;
}

bool Stage::Exists() {
    return g_stage != nullptr;
}

void Stage::Skip(double seconds) {
    g_clock.real += seconds;
    SystemClock::Advance(seconds);
}

void Stage::Step(float seconds) {
    Skip(seconds);
    g_clock.unscaledDelta = seconds;
    g_clock.delta = seconds * g_clock.scale;
    g_clock.now += g_clock.delta;
    ++g_clock.frames;

    Scheduler& scheduler = System<Scheduler>();
    TickSystems(Phase::Input);
    TickSystems(Phase::Network);
    UpdateComponents(Phase::Update);
    scheduler.MakeDueCalls();
    scheduler.ResumeDue(Phase::Routines);
    TickSystems(Phase::Routines);
    TickSystems(Phase::Tweens);
    TickSystems(Phase::Animation);
    UpdateComponents(Phase::LateUpdate);
    Sweep();  // So that the layout does not keep room for what was destroyed.
    TickSystems(Phase::Layout);
    scheduler.ResumeDue(Phase::EndOfFrame);
    TickSystems(Phase::EndOfFrame);
    Sweep();
}

void Stage::Schedule(Component* component) {
    if (!component->m_started) m_unstarted.push_back(component);
    if ((component->m_updates || component->m_lateUpdates) && !std::exchange(component->m_scheduled, true)) {
        m_updating.push_back(component);
    }
}

void Stage::StartNewComponents() {
    for (size_t i = 0; i < m_unstarted.size(); ++i) {
        Component* component = m_unstarted[i];
        if (!component || !component->m_live || std::exchange(component->m_started, true)) continue;
        Guarded(component, [component] { component->Start(); });
    }
    m_unstarted.clear();
}

void Stage::UpdateComponents(Phase phase) {
    StartNewComponents();
    for (size_t i = 0, count = m_updating.size(); i < count; ++i) {
        Component* component = m_updating[i];
        if (!component || !component->m_live || !component->m_started) continue;
        if (phase == Phase::Update) {
            if (component->m_updates) Guarded(component, [component] { component->Update(); });
        } else if (component->m_lateUpdates) {
            Guarded(component, [component] { component->LateUpdate(); });
        }
    }
    std::erase_if(m_updating, [](Component* component) {
        if (!component) return true;
        component->m_scheduled = component->m_live && (component->m_updates || component->m_lateUpdates);
        return !component->m_scheduled;
    });
    TickSystems(phase);
}

void Stage::TickSystems(Phase phase) {
    for (size_t i = 0; i < m_systems.size(); ++i) {
        StageSystem* system = m_systems[i].get();
        Guarded(system, [=] { system->Tick(phase); });
    }
}

void Stage::Sweep() {
    while (!m_doomedComponents.empty() || !m_doomedNodes.empty() || !m_graveyard.empty()) {
        for (const Ref<Component>& component : std::exchange(m_doomedComponents, {})) {
            if (component) component->RemoveNow();
        }
        for (const Ref<Node>& node : std::exchange(m_doomedNodes, {})) {
            if (node) node->DestroyNow();
        }
        const auto dead = std::exchange(m_graveyard, {});
    }
}

void Stage::SetScreenSize(Vec2 pixels) {
    if (pixels.x < 1 || pixels.y < 1 || pixels == m_screenSize) return;
    m_screenSize = pixels;
    m_pixelsPerUnit = std::min(pixels.x / kDesignSize.x, pixels.y / kDesignSize.y);
    m_root->SetSize(pixels / m_pixelsPerUnit);
    OnScreenResized.Raise();
}

template <class Call>
void Stage::ForEachAwakeComponent(Call call) {
    for (const Ref<Component>& component : m_root->GetComponentsInChildren<Component>()) {
        if (component && component->m_awoken) Guarded(component, [&] { call(*component); });
    }
}

void Stage::SetPaused(bool paused) {
    if (std::exchange(m_paused, paused) == paused) return;
    ForEachAwakeComponent([=](Component& component) { component.OnApplicationPause(paused); });
}

void Stage::SetFocused(bool focused) {
    if (std::exchange(m_focused, focused) == focused) return;
    ForEachAwakeComponent([=](Component& component) { component.OnApplicationFocus(focused); });
}

void Stage::RequestQuit() {
    bool allowed = true;
    OnQuitRequested.Raise(allowed);
    if (allowed) Quit();
}

void Stage::Quit() {
    if (std::exchange(m_quit, true)) return;
    ForEachAwakeComponent([](Component& component) { component.OnApplicationQuit(); });
}

void Stage::ClearScene(const Node* except) {
    for (const Ref<Node>& child : m_root->ChildrenSnapshot()) {
        if (child && child != except && !child->m_persistent) child->DestroyNow();
    }
}
