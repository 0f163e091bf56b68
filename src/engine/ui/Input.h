#pragma once

#include <string>

#include "engine/ui/Pointer.h"

class Component;

/// The keys that the engine knows. Escape is the phone's back key. The four clipboard keys are their shortcuts.
enum class Key { Escape, Enter, Backspace, Delete, Tab, Left, Right, Up, Down, Home, End, SelectAll, Copy, Cut, Paste };

/// Mixed into a component that takes the keyboard while it has the focus.
class KeyboardHandler {
public:
    /// Returns whether the key was used; a used key is not reported by `Input::KeyWentDown`.
    virtual bool OnKey(Key key, bool shift) = 0;
    virtual void OnText(const std::string& text) = 0;
    /// The text that an input method is still composing; empty when it is done.
    virtual void OnComposition(const std::string&) {}
    virtual void OnFocusLost() {}

protected:
    ~KeyboardHandler() = default;
};

/// The input of the current stage. Pixels count from the bottom-left of the screen.
namespace Input {

// What the window and the driver feed. It is queued, and delivered in order at the start of the next frame.

void FeedPointerDown(Vec2 pixel, PointerButton button = PointerButton::Left);
void FeedPointerMove(Vec2 pixel);
void FeedPointerUp(Vec2 pixel, PointerButton button = PointerButton::Left);
void FeedWheel(Vec2 pixel, Vec2 notches);
void FeedKey(Key key, bool shift = false);
void FeedText(std::string text);
void FeedComposition(std::string text);
inline void FeedBack() {
    FeedKey(Key::Escape);
}

// Polled state. "Went" holds for the one frame in which it happened.

Vec2 PointerPosition();
Vec2 PointerWorldPosition();
bool PointerHeld();
bool PointerWentDown();
bool PointerWentUp();
Vec2 WheelDelta();
bool KeyWentDown(Key key);
/// The topmost pointer target under the pointer, or null.
Node* NodeUnderPointer();

/// While switched off no handler hears of the pointer, and a press under way is ended without a click.
/// The polled state goes on.
void SetEnabled(bool enabled);
bool IsEnabled();

/// How far a press moves before it becomes a drag, in pixels. 10 at first.
float DragThreshold();
void SetDragThreshold(float pixels);

/// Gives the keyboard to a component that is a `KeyboardHandler`, or to nobody. A press elsewhere takes it away.
void SetFocus(Component* component);
Component* Focus();

}  // namespace Input
