#include "engine/ui/layout/LayoutElement.h"

#include "engine/scene/Schema.h"

REGISTER_COMPONENT(LayoutElement, Component);

void LayoutElement::Describe(Schema<LayoutElement>& schema) {
    schema.Field("ignoreLayout", &LayoutElement::m_ignoreLayout)
        .Field("minWidth", &LayoutElement::m_minWidth)
        .Field("minHeight", &LayoutElement::m_minHeight)
        .Field("preferredWidth", &LayoutElement::m_preferredWidth)
        .Field("preferredHeight", &LayoutElement::m_preferredHeight)
        .Field("flexibleWidth", &LayoutElement::m_flexibleWidth)
        .Field("flexibleHeight", &LayoutElement::m_flexibleHeight);
}

void LayoutElement::SetIgnoreLayout(bool ignore) {
    if (std::exchange(m_ignoreLayout, ignore) != ignore) Layout::MarkDirty(*GetNode());
}

void LayoutElement::SetMin(Axis axis, float length) {
    Change(axis == Axis::Horizontal ? m_minWidth : m_minHeight, length);
}

void LayoutElement::SetPreferred(Axis axis, float length) {
    Change(axis == Axis::Horizontal ? m_preferredWidth : m_preferredHeight, length);
}

void LayoutElement::SetFlexible(Axis axis, float share) {
    Change(axis == Axis::Horizontal ? m_flexibleWidth : m_flexibleHeight, share);
}

LayoutSize LayoutElement::Measure(Axis axis) {
    if (axis == Axis::Horizontal) return {m_minWidth, m_preferredWidth, m_flexibleWidth};
    return {m_minHeight, m_preferredHeight, m_flexibleHeight};
}

void LayoutElement::Change(float& field, float value) {
    if (std::exchange(field, value) != value) Layout::MarkDirty(*GetNode());
}
