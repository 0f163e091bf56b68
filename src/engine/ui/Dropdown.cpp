#include "engine/ui/Dropdown.h"

#include "engine/scene/Schema.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"

REGISTER_COMPONENT(Dropdown, Control);

void Dropdown::Describe(Schema<Dropdown>& schema) {
    schema.Field("options", &Dropdown::m_options)
        .Field("value", &Dropdown::m_value)
        .Field("caption", &Dropdown::m_caption)
        .Field("list", &Dropdown::m_list)
        .Field("item", &Dropdown::m_item)
        .Field("onChange", &Dropdown::m_onChange)
        .Handler("Close", &Dropdown::Close);
}

void Dropdown::SetOptions(std::vector<std::string> options) {
    Close();
    m_options = std::move(options);
    Choose(m_value);
}

void Dropdown::SetValue(int index) {
    const int before = m_value;
    Choose(index);
    if (m_value == before) return;
    m_onChange.Invoke(m_value);
    OnValueChanged.Raise(m_value);
}

std::string Dropdown::SelectedText() const {
    return m_value >= 0 && m_value < std::ssize(m_options) ? m_options[m_value] : std::string();
}

void Dropdown::Open() {
    const int count = static_cast<int>(m_options.size());
    if (count == 0) return;
    for (int index = static_cast<int>(m_items.size()); index < count; ++index) {
        Button* item = m_items.emplace_back(Instantiate(m_item, m_item->GetNode()->Parent()));
        item->GetNode()->SetName("Option" + std::to_string(index));
        item->OnClick.Subscribe(this, [this, index] {
            Close();
            SetValue(index);
        });
    }
    m_list->SetActive(true);
    for (int index = 0; index < std::ssize(m_items); ++index) {
        m_items[index]->SetActive(index < count);
        if (index < count) m_items[index]->GetComponentInChildren<Label>()->SetText(m_options[index]);
    }
}

void Dropdown::Close() {
    m_list->SetActive(false);
}

void Dropdown::OnPointerClick(const PointerEvent& event) {
    if (Accepts(event)) Open();
}

void Dropdown::OnEnable() {
    Control::OnEnable();
    Choose(m_value);
}

void Dropdown::OnDisable() {
    Control::OnDisable();
    SetActiveIfAny(m_list.Get(), false);
}

void Dropdown::Choose(int index) {
    m_value = Clamp(index, 0, std::max(static_cast<int>(m_options.size()) - 1, 0));
    m_caption->SetText(SelectedText());
}
