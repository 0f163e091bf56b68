#include "engine/ui/Mask.h"

REGISTER_COMPONENT(RectMask, Component);

void RectMask::Describe(Schema<RectMask>& schema) {
    schema.Field("inset", &RectMask::m_inset);
}

Rect RectMask::CanvasClip() const {
    const Rect rect = GetNode()->LocalRect();
    return GetNode()->ToCanvas().Bounds(Rect::FromCorners(rect.Min() + m_inset, rect.Max() - m_inset));
}

REGISTER_COMPONENT(Mask, Component);

void Mask::Describe(Schema<Mask>& schema) {
    schema.Field("showGraphic", &Mask::m_showGraphic).Field("inverse", &Mask::m_inverse);
}
