#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Field.h"
#include "engine/ui/HitTest.h"
#include "engine/ui/Pointer.h"

class Button;

/// Keeps a button from answering for a moment each time that it is shown.
class nvButtonDelayEnable : public Component {
public:
    static void Describe(Schema<nvButtonDelayEnable>& schema);

protected:
    void OnEnable() override;

private:
    Ref<Button> DelayButton;  // The one on this node by default.
    float DelayTime = 0.5f;
};

/// Calls a handler on a click with the right mouse button.
class nvRightClickButton : public Component, public PointerHandler {
public:
    static void Describe(Schema<nvRightClickButton>& schema);

    void OnPointerClick(const PointerEvent& event) override;

private:
    Binding OnRightClickEvent;
};

/// Keeps whatever sticks out of its node from being hit, though it is still drawn.
class nvRectMaskRaycastBlocker : public Component, public HitFilter {
public:
    bool AllowsHit(Vec2 world) const override;
};

/// Switches the `RectMask` of its node on whenever the node is shown.
class nvAutoEnableRectMask2D : public Component {
public:
    static void Describe(Schema<nvAutoEnableRectMask2D>& schema);

protected:
    void OnEnable() override;

private:
    bool AutoOn = true;
};
