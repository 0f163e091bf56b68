#pragma once

#include "engine/core/Event.h"
#include "engine/scene/Field.h"
#include "engine/ui/Control.h"

/// A value in a range, set by dragging sideways. The `fill` spans, and the `handle` stands at, that share of its
/// parent.
class Slider : public Control, public DragHandler {
public:
    static void Describe(Schema<Slider>& schema);

    float Value() const { return m_value; }
    /// Clamps and rounds the value, and tells the listeners if it changed.
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    float Min() const { return m_min; }
    float Max() const { return m_max; }
    void SetRange(float min, float max);
    void SetWholeNumbers(bool whole);

    void OnPointerDown(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;
    bool UsesDragThreshold() const override { return false; }

    Event<float> OnValueChanged;

protected:
    void OnEnable() override;

private:
    float m_value = 0, m_min = 0, m_max = 1;
    bool m_wholeNumbers = false;
    Ref<Node> m_fill, m_handle;
    Binding m_onChange;
};
