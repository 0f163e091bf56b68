#pragma once

#include <memory>
#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/Node.h"

/// The steps of a frame, in order. Components and routines run before the systems of their step.
enum class Phase { Input, Network, Update, Routines, Tweens, Animation, LateUpdate, Layout, EndOfFrame };

/// Engine-wide state that lives as long as the stage: made on first use by `Stage::System<T>()`, and destroyed after
/// the last node, the latest made first.
class StageSystem : public Object {
public:
    /// Called for every phase of every frame.
    virtual void Tick(Phase phase) {}
};

/// The running scene tree and its frame loop. One stage lives at a time; it draws nothing and knows no window.
class Stage {
public:
    static constexpr Vec2 kDesignSize{720, 1280};

    Stage();
    ~Stage();
    Stage(const Stage&) = delete;
    Stage& operator=(const Stage&) = delete;

    static Stage& Current();
    static bool Exists();

    template <class T>
    static T& System() {
        static Ref<T> system;
        if (!system) {
            auto made = std::make_unique<T>();
            system = made.get();
            Current().m_systems.push_back(std::move(made));
        }
        return *system.Get();
    }

    /// Covers the screen; its local space is canvas space.
    Node* Root() const { return m_root; }

    /// Runs one frame that lasts `seconds`.
    void Step(float seconds);
    /// Lets real time pass with no frame, as it does in the background.
    void Skip(double seconds);

    // ---- The screen. Pixels count from the lower left corner.

    /// The canvas is scaled so that the whole design size fits, and grows along the other axis.
    void SetScreenSize(Vec2 pixels);
    Vec2 ScreenSize() const { return m_screenSize; }
    Vec2 CanvasSize() const { return m_root->Size(); }
    float PixelsPerUnit() const { return m_pixelsPerUnit; }
    Vec2 ScreenToCanvas(Vec2 pixel) const { return (pixel - m_screenSize / 2) / m_pixelsPerUnit; }
    Vec2 CanvasToScreen(Vec2 point) const { return point * m_pixelsPerUnit + m_screenSize / 2; }
    Event<> OnScreenResized;
    /// The frames a second that the game asks of whoever calls `Step`.
    int TargetFrameRate = 60;

    // ---- The application

    /// Going to the background and coming back. Whoever calls `Step` stops while the stage is paused.
    void SetPaused(bool paused);
    bool IsPaused() const { return m_paused; }
    void SetFocused(bool focused);
    /// Asks to quit: any subscriber of `OnQuitRequested` may refuse by clearing its argument.
    void RequestQuit();
    /// Tells the components, and makes `HasQuit` true. It cannot be refused.
    void Quit();
    bool HasQuit() const { return m_quit; }
    Event<bool&> OnQuitRequested;

    /// Destroys every child of the root that is not persistent.
    void ClearScene(const Node* except = nullptr);

private:
    friend class Component;
    friend class Node;

    void Schedule(Component* component);
    void StartNewComponents();
    void UpdateComponents(Phase phase);
    void TickSystems(Phase phase);
    void Sweep();
    template <class Call>
    void ForEachAwakeComponent(Call call);

    Node* m_root = nullptr;
    std::vector<std::unique_ptr<StageSystem>> m_systems;
    std::vector<Ref<Component>> m_unstarted, m_updating, m_doomedComponents;
    std::vector<Ref<Node>> m_doomedNodes;
    std::vector<std::unique_ptr<Object>> m_graveyard;
    Vec2 m_screenSize;
    float m_pixelsPerUnit = 1;
    bool m_paused = false, m_focused = true, m_quit = false;
};
