#include "framework/services/language/ShapingHook.h"

#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"

void ShapingHook::Switch(bool on) {
    if (std::exchange(m_on, on) == on) return;
    if (on) {
        Label::OnAnyTextChanged().Subscribe(this, [this](Label& label) {
            if (!m_reentry) OnTextChanged(label);
        });
        return;
    }
    Label::OnAnyTextChanged().Unsubscribe(this);
    for (Label* label : Stage::Current().Root()->GetComponentsInChildren<Label>(Inactive::Include)) Detach(*label);
}

bool ShapingHook::IsEdited(Label& label) {
    const Ref<InputField> field = label.GetComponentInParent<InputField>();
    return field && field->TextLabel() == &label;
}

void ShapingHook::Regenerate(Label& label) {
    m_reentry = true;
    Guarded(&label, [&] { label.GetLayout(); });
    m_reentry = false;
}
