#pragma once

#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/Field.h"
#include "engine/ui/Control.h"

class Button;
class Label;

/// One choice out of a list that opens on a tap. `list` is the hidden node that holds the choices, and `item` a hidden
/// button in it, with a label, that is copied for each.
class Dropdown : public Control {
public:
    static void Describe(Schema<Dropdown>& schema);

    const std::vector<std::string>& Options() const { return m_options; }
    void SetOptions(std::vector<std::string> options);
    /// The index of the choice.
    int Value() const { return m_value; }
    /// Clamps the index, and tells the listeners if it changed.
    void SetValue(int index);
    /// Empty when there are no options.
    std::string SelectedText() const;

    void Open();
    void Close();

    void OnPointerClick(const PointerEvent& event) override;

    Event<int> OnValueChanged;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Choose(int index);

    std::vector<std::string> m_options;
    int m_value = 0;
    Ref<Label> m_caption;
    Ref<Node> m_list;
    Ref<Button> m_item;
    Binding m_onChange;

    std::vector<Ref<Button>> m_items;
};
