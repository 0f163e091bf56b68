#include "engine/ui/Button.h"

#include "engine/scene/Schema.h"

REGISTER_COMPONENT(Button, Control);

void Button::Describe(Schema<Button>& schema) {
    schema.Field("onClick", &Button::m_onClick);
}

void Button::Click() {
    if (!Answers()) return;
    m_onClick.Invoke();
    OnClick.Raise();
}

void Button::OnPointerClick(const PointerEvent& event) {
    if (Accepts(event)) Click();
}
