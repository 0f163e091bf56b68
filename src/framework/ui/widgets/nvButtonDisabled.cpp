#include "framework/ui/widgets/nvButtonDisabled.h"

#include "engine/render/Graphic.h"
#include "engine/scene/Schema.h"
#include "engine/ui/Button.h"

REGISTER_COMPONENT(nvButtonDisabled, Component);

void DisabledObject::Describe(Schema<DisabledObject>& schema) {
    schema.Field("IsOn", &DisabledObject::IsOn)
        .Optional("Object", &DisabledObject::Object)
        .Field("IsOnOff", &DisabledObject::IsOnOff)
        .Field("Color", &DisabledObject::Color);
}

void nvButtonDisabled::Describe(Schema<nvButtonDisabled>& schema) {
    schema.Field("IsOnEnableCheck", &nvButtonDisabled::IsOnEnableCheck)
        .Field("CheckDelayTime", &nvButtonDisabled::CheckDelayTime)
        .Field("DisabledObjects", &nvButtonDisabled::DisabledObjects);
}

void nvButtonDisabled::Awake() {
    m_button = GetComponent<Button>();
    for (DisabledObject& entry : DisabledObjects) {
        if (entry.IsOn && entry.Object) entry.ObjectGraphic = entry.Object->GetComponent<Graphic>();
        entry.IsOn = entry.ObjectGraphic;
        if (entry.IsOn) entry.ObjectColor = entry.ObjectGraphic->GetColor();
    }
}

void nvButtonDisabled::OnEnable() {
    if (m_button && IsOnEnableCheck && m_interactable != m_button->IsInteractable()) StartRoutine(FollowButton());
}

Routine nvButtonDisabled::FollowButton() {
    if (CheckDelayTime != 0) co_await RealSeconds(CheckDelayTime);
    SetEnable(m_button->IsInteractable());
}

void nvButtonDisabled::SetEnable(bool bEnable) {
    if (m_button && std::exchange(m_interactable, bEnable) != bEnable) SetEnable_(bEnable);
}

void nvButtonDisabled::SetEnable_(bool bEnable) {
    for (const DisabledObject& entry : DisabledObjects) {
        if (!entry.IsOn || !entry.Object) continue;
        if (entry.IsOnOff) {
            entry.Object->SetActive(!bEnable);
        } else if (Graphic* graphic = entry.ObjectGraphic;
                   graphic && graphic->Enabled() && graphic->ActiveInHierarchy()) {
            graphic->SetColor(bEnable ? entry.ObjectColor : entry.Color);
        }
    }
}
