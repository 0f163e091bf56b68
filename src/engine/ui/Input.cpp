#include "engine/ui/Input.h"

#include <algorithm>
#include <array>
#include <functional>
#include <optional>
#include <vector>

#include "engine/render/Graphic.h"
#include "engine/scene/Stage.h"
#include "engine/ui/HitTest.h"

namespace {

template <class Handler>
Handler* LiveHandlerOn(const Node& node) {
    for (Component* component : node.Components()) {
        if (!component->IsActiveAndEnabled()) continue;
        if (auto* handler = dynamic_cast<Handler*>(component)) return handler;
    }
    return nullptr;
}

template <class Handler>
Node* NearestWith(Node* node) {
    while (node && !LiveHandlerOn<Handler>(*node)) node = node->Parent();
    return node;
}

/// Whether a handler heard it.
template <class Handler>
bool Send(Node* node, void (Handler::*hook)(const PointerEvent&), const PointerEvent& event) {
    if (!node) return false;
    bool heard = false;
    const std::vector<Ref<Component>> components(node->Components().begin(), node->Components().end());
    for (Component* component : components) {
        if (!component || !component->IsActiveAndEnabled()) continue;
        if (auto* handler = dynamic_cast<Handler*>(component)) {
            heard = true;
            Guarded(component, [&] { (handler->*hook)(event); });
        }
    }
    return heard;
}

Vec2 ToWorld(Vec2 pixel) {
    return Stage::Current().ScreenToCanvas(pixel) / kUnitsPerWorldUnit;
}

Node* NodeAt(Vec2 pixel) {
    const Graphic* graphic = HitTest::Topmost(ToWorld(pixel));
    return graphic ? graphic->GetNode() : nullptr;
}

/// Turns the queued input into events for handlers, and keeps what can be polled.
class InputSystem : public StageSystem {
public:
    struct FrameState {
        bool wentDown = false, wentUp = false;
        Vec2 wheel;
        unsigned keys = 0;
    };

    void Tick(Phase phase) override {
        if (phase != Phase::Input) return;
        frame = {};
        if (!enabled) Abandon();
        if (queue.empty()) return;
        for (const auto& deliver : std::exchange(queue, {})) deliver(*this);
    }

    void Down(Vec2 pixel, PointerButton button) {
        // What the move found under the finger holds for the press unless a handler has run since.
        std::optional<PointerEvent> here = Move(pixel);
        if (button == PointerButton::Left) held = frame.wentDown = true;
        if (!enabled) return;
        Press& press = m_presses[static_cast<int>(button)];
        if (press.active) here.reset();
        Release(press, false);

        press = {.active = true, .event = here ? *here : EventHere()};
        PointerEvent& event = press.event;
        event.button = button;
        event.pressed = NearestWith<PointerHandler>(event.hit);
        if (button == PointerButton::Left) event.dragged = NearestWith<DragHandler>(event.hit);
        if (focus && !(event.hit && event.hit->IsUnder(focus->GetNode()))) SetFocus(nullptr);
        Send(event.pressed, &PointerHandler::OnPointerDown, event);
        Send(event.dragged, &DragHandler::OnPotentialDrag, event);
    }

    /// What is under the finger, where no handler has heard of the move.
    std::optional<PointerEvent> Move(Vec2 pixel) {
        const Vec2 delta = pixel - std::exchange(position, pixel);
        if (!enabled) return std::nullopt;
        const PointerEvent here = EventHere();
        bool told = Hover(here);
        for (Press& press : m_presses) {
            if (!press.active) continue;
            press.event.position = here.position;
            press.event.world = here.world;
            press.event.hit = here.hit;
            press.event.delta = delta;
            if (delta != Vec2{}) {
                Drag(press.event);
                told = true;
            }
        }
        if (told) return std::nullopt;
        return here;
    }

    void Up(Vec2 pixel, PointerButton button) {
        Move(pixel);
        if (button == PointerButton::Left) {
            held = false;
            frame.wentUp = true;
        }
        Release(m_presses[static_cast<int>(button)], enabled);
    }

    void Wheel(Vec2 pixel, Vec2 notches) {
        Move(pixel);
        frame.wheel += notches;
        if (!enabled) return;
        PointerEvent event = EventHere();
        event.scroll = notches;
        Send(NearestWith<WheelHandler>(event.hit), &WheelHandler::OnWheel, event);
    }

    void PressKey(Key key, bool shift) {
        bool used = false;
        TellFocus([&](KeyboardHandler& handler) { used = handler.OnKey(key, shift); });
        if (!used) frame.keys |= 1u << static_cast<int>(key);
    }

    template <class Call>
    void TellFocus(Call call) {
        if (!focus || !focus->IsActiveAndEnabled()) return;
        if (KeyboardHandler* handler = dynamic_cast<KeyboardHandler*>(focus.Get())) {
            Guarded(focus, [&] { call(*handler); });
        }
    }

    void SetFocus(Component* component) {
        Component* previous = std::exchange(focus, component);
        auto* handler = dynamic_cast<KeyboardHandler*>(previous);
        if (handler && previous != component) Guarded(previous, [&] { handler->OnFocusLost(); });
    }

    std::vector<std::function<void(InputSystem&)>> queue;
    FrameState frame;
    Vec2 position;
    bool held = false;
    bool enabled = true;
    float dragThreshold = 10;
    Ref<Component> focus;

private:
    struct Press {
        bool active = false;
        PointerEvent event;
    };

    PointerEvent EventHere() const {
        PointerEvent event;
        event.position = event.pressPosition = position;
        event.world = event.pressWorld = ToWorld(position);
        event.hit = NodeAt(position);
        return event;
    }

    /// Whether a handler heard of a node entered or left.
    bool Hover(const PointerEvent& event) {
        std::vector<Ref<Node>> chain;
        for (Node* node = event.hit; node; node = node->Parent()) chain.push_back(node);
        const std::vector<Ref<Node>> before = std::exchange(m_hovered, chain);
        const auto has = [](const std::vector<Ref<Node>>& nodes, const Node* wanted) {
            return std::any_of(nodes.begin(), nodes.end(), [&](const Node* node) { return node == wanted; });
        };
        bool heard = false;
        for (Node* node : before) {
            if (!has(chain, node)) heard |= Send(node, &HoverHandler::OnPointerExit, event);
        }
        for (Node* node : chain) {
            if (!has(before, node)) heard |= Send(node, &HoverHandler::OnPointerEnter, event);
        }
        return heard;
    }

    void Drag(PointerEvent& event) {
        if (!event.dragged || (!event.dragging && !BeginDrag(event))) return;
        Send(event.dragged, &DragHandler::OnDrag, event);
    }

    bool BeginDrag(PointerEvent& event) {
        const DragHandler* handler = LiveHandlerOn<DragHandler>(*event.dragged);
        const Vec2 travel = event.position - event.pressPosition;
        if (!handler || (handler->UsesDragThreshold() && travel.Length() < dragThreshold)) return false;

        for (Node* node = event.dragged; node; node = NearestWith<DragHandler>(node->Parent())) {
            if (!LiveHandlerOn<DragHandler>(*node)->SuitsDrag(travel)) continue;
            event.dragged = node;
            break;
        }
        event.dragging = true;
        Send(event.dragged, &DragHandler::OnBeginDrag, event);
        if (event.pressed.Get() != event.dragged.Get()) {
            Send(event.pressed, &PointerHandler::OnPointerUp, event);
            event.pressed = nullptr;
        }
        return true;
    }

    static void Release(Press& press, bool counts) {
        if (!std::exchange(press.active, false)) return;
        const PointerEvent event = press.event;
        const bool clicks = counts && NearestWith<PointerHandler>(event.hit) == event.pressed.Get();
        Send(event.pressed, &PointerHandler::OnPointerUp, event);
        if (clicks) Send(event.pressed, &PointerHandler::OnPointerClick, event);
        if (!event.dragging) return;
        if (counts) Send(NearestWith<DropHandler>(event.hit), &DropHandler::OnDrop, event);
        Send(event.dragged, &DragHandler::OnEndDrag, event);
    }

    void Abandon() {
        if (!m_hovered.empty()) Hover({});
        for (Press& press : m_presses) Release(press, false);
    }

    std::array<Press, 3> m_presses;
    std::vector<Ref<Node>> m_hovered;
};

InputSystem& System() {
    return Stage::System<InputSystem>();
}

}  // namespace

namespace Input {

void FeedPointerDown(Vec2 pixel, PointerButton button) {
    System().queue.push_back([=](InputSystem& input) { input.Down(pixel, button); });
}

void FeedPointerMove(Vec2 pixel) {
    System().queue.push_back([=](InputSystem& input) { input.Move(pixel); });
}

void FeedPointerUp(Vec2 pixel, PointerButton button) {
    System().queue.push_back([=](InputSystem& input) { input.Up(pixel, button); });
}

void FeedWheel(Vec2 pixel, Vec2 notches) {
    System().queue.push_back([=](InputSystem& input) { input.Wheel(pixel, notches); });
}

void FeedKey(Key key, bool shift) {
    System().queue.push_back([=](InputSystem& input) { input.PressKey(key, shift); });
}

void FeedText(std::string text) {
    System().queue.push_back([text = std::move(text)](InputSystem& input) {
        input.TellFocus([&](KeyboardHandler& handler) { handler.OnText(text); });
    });
}

void FeedComposition(std::string text) {
    System().queue.push_back([text = std::move(text)](InputSystem& input) {
        input.TellFocus([&](KeyboardHandler& handler) { handler.OnComposition(text); });
    });
}

Vec2 PointerPosition() {
    return System().position;
}
Vec2 PointerWorldPosition() {
    return ToWorld(System().position);
}
bool PointerHeld() {
    return System().held;
}
bool PointerWentDown() {
    return System().frame.wentDown;
}
bool PointerWentUp() {
    return System().frame.wentUp;
}
Vec2 WheelDelta() {
    return System().frame.wheel;
}
bool KeyWentDown(Key key) {
    return System().frame.keys >> static_cast<int>(key) & 1;
}
Node* NodeUnderPointer() {
    return NodeAt(System().position);
}

void SetEnabled(bool enabled) {
    System().enabled = enabled;
}
bool IsEnabled() {
    return System().enabled;
}

float DragThreshold() {
    return System().dragThreshold;
}
void SetDragThreshold(float pixels) {
    System().dragThreshold = pixels;
}

void SetFocus(Component* component) {
    System().SetFocus(component);
}
Component* Focus() {
    return System().focus;
}

}  // namespace Input
