#include "engine/ui/Slider.h"

#include "engine/core/Numbers.h"
#include "engine/scene/Schema.h"

REGISTER_COMPONENT(Slider, Control);

void Slider::Describe(Schema<Slider>& schema) {
    schema.Field("value", &Slider::m_value)
        .Field("min", &Slider::m_min)
        .Field("max", &Slider::m_max)
        .Field("wholeNumbers", &Slider::m_wholeNumbers)
        .Optional("fill", &Slider::m_fill)
        .Optional("handle", &Slider::m_handle)
        .Field("onChange", &Slider::m_onChange);
}

void Slider::SetValue(float value) {
    const float before = m_value;
    SetValueWithoutNotify(value);
    if (m_value == before) return;
    m_onChange.Invoke(m_value);
    OnValueChanged.Raise(m_value);
}

void Slider::SetValueWithoutNotify(float value) {
    m_value = Clamp(m_wholeNumbers ? static_cast<float>(Numbers::Round(value)) : value, m_min, m_max);
    const float share = InverseLerp(m_min, m_max, m_value);
    if (m_fill) m_fill->SetAnchors(m_fill->AnchorMin(), {share, m_fill->AnchorMax().y});
    if (m_handle) m_handle->SetAnchors({share, m_handle->AnchorMin().y}, {share, m_handle->AnchorMax().y});
}

void Slider::SetRange(float min, float max) {
    m_min = min;
    m_max = max;
    SetValue(m_value);
}

void Slider::SetWholeNumbers(bool whole) {
    m_wholeNumbers = whole;
    SetValue(m_value);
}

void Slider::OnPointerDown(const PointerEvent& event) {
    Control::OnPointerDown(event);
    OnDrag(event);
}

void Slider::OnDrag(const PointerEvent& event) {
    if (!Accepts(event)) return;
    const Node& track = m_handle ? *m_handle->Parent() : *GetNode();
    const Rect rect = track.LocalRect();
    SetValue(Lerp(m_min, m_max, InverseLerp(rect.x, rect.Max().x, track.WorldToLocal(event.world).x)));
}

void Slider::OnEnable() {
    Control::OnEnable();
    SetValueWithoutNotify(m_value);
}
