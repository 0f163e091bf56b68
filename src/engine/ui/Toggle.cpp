#include "engine/ui/Toggle.h"

#include "engine/scene/Schema.h"

REGISTER_COMPONENT(ToggleGroup, Component);
REGISTER_COMPONENT(Toggle, Control);

void ToggleGroup::Describe(Schema<ToggleGroup>& schema) {
    schema.Field("allowSwitchOff", &ToggleGroup::m_allowSwitchOff);
}

std::vector<Ref<Toggle>> ToggleGroup::Toggles() const {
    auto toggles = GetNode()->GetComponentsInChildren<Toggle>(Inactive::Include);
    std::erase_if(toggles, [&](const Toggle* toggle) { return toggle->GetComponentInParent<ToggleGroup>() != this; });
    return toggles;
}

Ref<Toggle> ToggleGroup::Selected() const {
    for (const Ref<Toggle>& toggle : Toggles()) {
        if (toggle->IsOn()) return toggle;
    }
    return nullptr;
}

void Toggle::Describe(Schema<Toggle>& schema) {
    schema.Field("on", &Toggle::m_on)
        .Field("whenOn", &Toggle::m_whenOn)
        .Field("whenOff", &Toggle::m_whenOff)
        .Optional("page", &Toggle::m_page)
        .Field("onChange", &Toggle::m_onChange)
        .Field("onSelect", &Toggle::m_onSelect);
}

void Toggle::OnPointerClick(const PointerEvent& event) {
    if (!Accepts(event)) return;
    const ToggleGroup* group = GetComponentInParent<ToggleGroup>();
    if (m_on && group && !group->AllowsSwitchOff()) return;
    SetOn(!m_on);
}

void Toggle::OnEnable() {
    Control::OnEnable();
    ShowState();
}

void Toggle::Change(bool on, bool notify) {
    if (std::exchange(m_on, on) == on) return;
    if (const ToggleGroup* group = on ? GetComponentInParent<ToggleGroup>().Get() : nullptr) {
        for (Toggle* other : group->Toggles()) {
            if (other && other != this) other->Change(false, notify);
        }
    }
    ShowState();
    if (!notify) return;
    m_onChange.Invoke(on);
    if (on) m_onSelect.Invoke();
    OnValueChanged.Raise(on);
}

void Toggle::ShowState() {
    for (Node* node : m_whenOn) SetActiveIfAny(node, m_on);
    for (Node* node : m_whenOff) SetActiveIfAny(node, !m_on);
    SetActiveIfAny(m_page.Get(), m_on);
}
