#include "framework/ui/widgets/nvTabOnOffController.h"

#include "engine/render/Graphic.h"
#include "engine/scene/Schema.h"
#include "engine/ui/Toggle.h"

REGISTER_COMPONENT(nvTabOn, Component);
REGISTER_COMPONENT(nvTabOff, Component);
REGISTER_COMPONENT(nvTabOnOffColor, Component);
REGISTER_COMPONENT(nvTabOnOffController, Component);

void nvTabOnOffColor::Describe(Schema<nvTabOnOffColor>& schema) {
    schema.Field("IsColor", &nvTabOnOffColor::IsColor)
        .Field("OnColor", &nvTabOnOffColor::OnColor)
        .Field("OffColor", &nvTabOnOffColor::OffColor);
}

void nvTabOnOffColor::ChangeColor(bool isOn, Color col) {
    if (Graphic* graphic = GetComponent<Graphic>()) graphic->SetColor(!IsColor ? col : isOn ? OnColor : OffColor);
}

void nvTabOnOffController::Describe(Schema<nvTabOnOffController>& schema) {
    schema.Field("IsOn", &nvTabOnOffController::IsOn)
        .Field("IsOff", &nvTabOnOffController::IsOff)
        .Field("IsColor", &nvTabOnOffController::IsColor)
        .Field("OnColor", &nvTabOnOffController::OnColor)
        .Field("OffColor", &nvTabOnOffController::OffColor);
}

void nvTabOnOffController::OnEnable() {
    OnCreate();
    refreshToggle();
    // Again, for a screen that sets its toggles quietly just after it is shown.
    Invoke("refreshToggle", 0.1f, [this] { refreshToggle(); });
}

void nvTabOnOffController::OnCreate() {
    if (std::exchange(m_bCreate, true)) return;
    for (const Node* tab : GetNode()->Children()) {
        Toggle* toggle = tab->GetComponent<Toggle>();
        if (!toggle) continue;
        ToggleInfo& info = m_listToggle.emplace_back(toggle);
        if (IsOn) info.OnGroup = tab->GetComponentsInChildren<nvTabOn>(Inactive::Include);
        if (IsOff) info.OffGroup = tab->GetComponentsInChildren<nvTabOff>(Inactive::Include);
        if (IsColor) info.OnOffColorGroup = tab->GetComponentsInChildren<nvTabOnOffColor>(Inactive::Include);
        toggle->OnValueChanged.Subscribe(this, [this](bool) { refreshToggle(); });
    }
}

void nvTabOnOffController::refreshToggle() {
    for (const ToggleInfo& info : m_listToggle) {
        if (!info.ToggleObject) continue;
        const bool on = info.ToggleObject->IsOn();
        for (Component* marker : info.OnGroup) SetActiveIfAny(marker, on);
        for (Component* marker : info.OffGroup) SetActiveIfAny(marker, !on);
        for (nvTabOnOffColor* marker : info.OnOffColorGroup) {
            if (marker) marker->ChangeColor(on, on ? OnColor : OffColor);
        }
    }
}
