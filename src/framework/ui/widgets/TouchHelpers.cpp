#include "framework/ui/widgets/TouchHelpers.h"

#include "engine/scene/Schema.h"
#include "engine/ui/Button.h"
#include "engine/ui/Mask.h"

REGISTER_COMPONENT(nvButtonDelayEnable, Component);
REGISTER_COMPONENT(nvRightClickButton, Component);
REGISTER_COMPONENT(nvRectMaskRaycastBlocker, Component);
REGISTER_COMPONENT(nvAutoEnableRectMask2D, Component);

void nvButtonDelayEnable::Describe(Schema<nvButtonDelayEnable>& schema) {
    schema.Optional("DelayButton", &nvButtonDelayEnable::DelayButton)
        .Field("DelayTime", &nvButtonDelayEnable::DelayTime);
}

void nvButtonDelayEnable::OnEnable() {
    if (!DelayButton) DelayButton = GetComponent<Button>();
    Button* button = DelayButton;
    if (!button) return;
    button->SetEnabled(false);
    Tween::DelayedCall(button, DelayTime, [button] { button->SetEnabled(true); }).SetUnscaled();
}

void nvRightClickButton::Describe(Schema<nvRightClickButton>& schema) {
    schema.Field("OnRightClickEvent", &nvRightClickButton::OnRightClickEvent);
}

void nvRightClickButton::OnPointerClick(const PointerEvent& event) {
    if (event.button == PointerButton::Right) OnRightClickEvent.Invoke();
}

bool nvRectMaskRaycastBlocker::AllowsHit(Vec2 world) const {
    return GetNode()->LocalRect().Contains(GetNode()->WorldToLocal(world));
}

void nvAutoEnableRectMask2D::Describe(Schema<nvAutoEnableRectMask2D>& schema) {
    schema.Field("AutoOn", &nvAutoEnableRectMask2D::AutoOn);
}

void nvAutoEnableRectMask2D::OnEnable() {
    if (RectMask* mask = GetComponent<RectMask>(); mask && AutoOn) mask->SetEnabled(true);
}
