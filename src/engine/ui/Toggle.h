#pragma once

#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/Field.h"
#include "engine/ui/Control.h"

class Toggle;

/// Lets only one of the toggles below its node be on.
class ToggleGroup : public Component {
public:
    static void Describe(Schema<ToggleGroup>& schema);

    /// Whether a tap may switch off the one that is on.
    bool AllowsSwitchOff() const { return m_allowSwitchOff; }
    void SetAllowSwitchOff(bool allow) { m_allowSwitchOff = allow; }
    std::vector<Ref<Toggle>> Toggles() const;
    /// The toggle that is on, or null.
    Ref<Toggle> Selected() const;

private:
    bool m_allowSwitchOff = false;
};

/// On or off by a tap. It shows the nodes of `whenOn` or those of `whenOff`, and belongs to the nearest group above it.
class Toggle : public Control {
public:
    static void Describe(Schema<Toggle>& schema);

    bool IsOn() const { return m_on; }
    /// Tells the listeners if that is a change; the toggle that its group switches off tells first.
    void SetOn(bool on) { Change(on, true); }
    void SetOnWithoutNotify(bool on) { Change(on, false); }

    void OnPointerClick(const PointerEvent& event) override;

    Event<bool> OnValueChanged;

protected:
    void OnEnable() override;

private:
    void Change(bool on, bool notify);
    void ShowState();

    bool m_on = false;
    std::vector<Ref<Node>> m_whenOn, m_whenOff;
    Ref<Node> m_page;
    Binding m_onChange;
    Binding m_onSelect;  // Only when it goes on.
};
