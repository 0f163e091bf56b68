#pragma once

#include "engine/core/Math.h"
#include "engine/core/Object.h"

class Node;

enum class PointerButton { Left, Right, Middle };

/// One step of a touch, or of the mouse that stands in for it. Pixels count from the bottom-left of the screen.
struct PointerEvent {
    PointerButton button = PointerButton::Left;
    Vec2 position{0, 0};       ///< In pixels.
    Vec2 pressPosition{0, 0};  ///< Where the press began, in pixels.
    Vec2 delta{0, 0};          ///< Since the previous step, in pixels.
    Vec2 world{0, 0};          ///< `position` in world units.
    Vec2 pressWorld{0, 0};     ///< `pressPosition` in world units.
    Vec2 scroll{0, 0};         ///< Wheel notches; y is positive away from the user.
    bool dragging = false;     ///< The press has moved past the drag threshold and something takes the drag.

    Ref<Node> hit;      ///< The topmost pointer target under the pointer.
    Ref<Node> pressed;  ///< The node that took the press.
    Ref<Node> dragged;  ///< The node that takes, or would take, the drag. Known from the press on.
};

// A component takes part by mixing in the interfaces below. An event goes to the nearest node, from the one that was
// hit upward, that has an enabled component of that kind. The order is down, begin-drag, drag, up, click, drop,
// end-drag.

/// Presses. Up goes to the pressed node wherever the pointer is. A click follows it when the pointer is still over
/// that node. When another node takes the drag (a list around a button), up comes at once and there is no click.
class PointerHandler {
public:
    virtual void OnPointerDown(const PointerEvent&) {}
    virtual void OnPointerUp(const PointerEvent&) {}
    virtual void OnPointerClick(const PointerEvent&) {}

protected:
    ~PointerHandler() = default;
};

/// The pointer moving onto and off a node or its descendants. Every such node on the way up is told.
class HoverHandler {
public:
    virtual void OnPointerEnter(const PointerEvent&) {}
    virtual void OnPointerExit(const PointerEvent&) {}

protected:
    ~HoverHandler() = default;
};

class DragHandler {
public:
    /// At the press, before it is known whether a drag follows.
    virtual void OnPotentialDrag(const PointerEvent&) {}
    virtual void OnBeginDrag(const PointerEvent&) {}
    virtual void OnDrag(const PointerEvent&) {}
    virtual void OnEndDrag(const PointerEvent&) {}

    /// False for something that follows the finger from the first pixel, like a slider.
    virtual bool UsesDragThreshold() const { return true; }
    /// False offers a drag that starts in this direction to the handlers further up first.
    virtual bool SuitsDrag(Vec2 direction) const { return true; }

protected:
    ~DragHandler() = default;
};

/// A drag that ends over this node.
class DropHandler {
public:
    virtual void OnDrop(const PointerEvent&) = 0;

protected:
    ~DropHandler() = default;
};

class WheelHandler {
public:
    virtual void OnWheel(const PointerEvent&) = 0;

protected:
    ~WheelHandler() = default;
};
