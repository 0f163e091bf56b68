#pragma once

#include <utility>
#include <vector>

#include "engine/animation/Tween.h"
#include "engine/scene/Component.h"
#include "engine/ui/Pointer.h"

class Label;

/// What buttons, toggles, sliders and drop-downs share: a switch for whether they answer, and the looks of being
/// pressed and of being switched off.
///
/// The looks go to the `face`, a child that holds what is drawn: it dips under the finger, and turns grey
/// while the control is not interactable. The control's own node is left to whoever animates it. A control with no
/// face only darkens its own graphic while it is pressed.
class Control : public Component, public PointerHandler {
public:
    static void Describe(Schema<Control>& schema);

    bool IsInteractable() const { return m_interactable; }
    void SetInteractable(bool interactable);
    /// Interactable itself, enabled, and in no group that forbids it.
    bool Answers() const;

    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

    bool Accepts(const PointerEvent& event) const { return event.button == PointerButton::Left && Answers(); }

private:
    void ShowPressed(bool pressed);
    void ShowInteractable();

    bool m_interactable = true;
    Ref<Node> m_face;
    float m_pressedScale = 0.94f;
    Color m_pressedTint{0.9f, 0.9f, 0.9f, 1};
    bool m_greysOut = true;

    bool m_pressed = false;
    Tween m_dip;
    std::vector<std::pair<Ref<Label>, Color>> m_outlines;  // The colours to give back to greyed labels.
};
