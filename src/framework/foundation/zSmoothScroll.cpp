#include "framework/foundation/zSmoothScroll.h"

REGISTER_COMPONENT(zSmoothScroll, ScrollView);

void zSmoothScroll::Describe(Schema<zSmoothScroll>& schema) {
    schema.Field("SmoothScrolling", &zSmoothScroll::SmoothScrolling)
        .Field("SmoothScrollTime", &zSmoothScroll::SmoothScrollTime);
}

void zSmoothScroll::OnWheel(const PointerEvent& event) {
    if (!IsActiveAndEnabled()) return;
    if (!SmoothScrolling) return ScrollView::OnWheel(event);

    const Vec2 from = NormalizedPosition();
    m_glide.Kill(true);
    ScrollView::OnWheel(event);
    const Vec2 to = NormalizedPosition();
    SetNormalizedPosition(from);
    m_glide =
        Tween::Value(this, 0, 1, SmoothScrollTime, [=, this](float t) { SetNormalizedPosition(Lerp(from, to, t)); });
}
