#include "engine/ui/Control.h"

#include "engine/scene/Schema.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"

REGISTER_COMPONENT(Control, Component);

void Control::Describe(Schema<Control>& schema) {
    schema.Field("interactable", &Control::m_interactable)
        .Optional("face", &Control::m_face)
        .Field("pressedScale", &Control::m_pressedScale)
        .Field("pressedTint", &Control::m_pressedTint)
        .Field("greysOut", &Control::m_greysOut);
}

void Control::SetInteractable(bool interactable) {
    if (std::exchange(m_interactable, interactable) == interactable) return;
    ShowPressed(false);
    ShowInteractable();
}

bool Control::Answers() const {
    return m_interactable && IsActiveAndEnabled() && CanvasGroup::AllowsInteraction(*GetNode());
}

void Control::OnPointerDown(const PointerEvent& event) {
    if (Accepts(event)) ShowPressed(true);
}

void Control::OnPointerUp(const PointerEvent&) {
    ShowPressed(false);
}

void Control::OnEnable() {
    if (!m_interactable) ShowInteractable();
}

void Control::OnDisable() {
    ShowPressed(false);
    m_dip.Kill(true);
}

void Control::ShowPressed(bool pressed) {
    if (std::exchange(m_pressed, pressed) == pressed) return;
    if (Graphic* graphic = (m_face ? m_face.Get() : GetNode())->GetComponent<Graphic>()) {
        graphic->SetTint(pressed ? m_pressedTint : Color::White());
    }
    if (!m_face) return;
    m_dip.Kill();
    if (pressed) {
        m_face->SetScale(m_pressedScale);
    } else {
        m_dip = Tween::Scale(m_face, 1.f, 0.18f).SetEase(Ease::OutBack, 4).SetUnscaled();
    }
}

void Control::ShowInteractable() {
    if (!m_face || !m_greysOut) return;
    const MaterialPtr& grey = Material::Shared(Shader::Grey);
    for (Image* image : m_face->GetComponentsInChildren<Image>(Inactive::Include)) {
        if (!image->GetMaterial() || image->GetMaterial() == grey) image->SetMaterial(m_interactable ? nullptr : grey);
    }

    for (const auto& [label, color] : std::exchange(m_outlines, {})) {
        if (label) label->SetOutline(color, label->Style().outlineWidth);
    }
    if (m_interactable) return;
    for (Label* label : m_face->GetComponentsInChildren<Label>(Inactive::Include)) {
        m_outlines.emplace_back(label, label->Style().outlineColor);
        label->SetOutline(Color::Hex(0x707070), label->Style().outlineWidth);
    }
}
