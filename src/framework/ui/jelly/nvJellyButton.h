#pragma once

#include "engine/ui/Pointer.h"
#include "framework/ui/jelly/JellyTrigger.h"

/// Wobbles a jelly when its node is tapped, pressed or released.
class nvJellyButton : public JellyTrigger, public PointerHandler {
public:
    enum class Trigger { Click, PointerDown, PointerUp };

    static void Describe(Schema<nvJellyButton>& schema);

    void Fire();

    void OnPointerClick(const PointerEvent&) override { FireOn(Trigger::Click); }
    void OnPointerDown(const PointerEvent&) override { FireOn(Trigger::PointerDown); }
    void OnPointerUp(const PointerEvent&) override { FireOn(Trigger::PointerUp); }

    Trigger _trigger = Trigger::Click;
    bool _respectInteractable = true;  ///< No wobble while the node's button does not answer.

private:
    void FireOn(Trigger happened);
};
