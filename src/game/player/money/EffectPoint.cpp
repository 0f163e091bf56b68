#include "game/player/money/EffectPoint.h"

#include <algorithm>

#include "engine/animation/Tween.h"
#include "engine/core/Format.h"
#include "engine/scene/Schema.h"
#include "engine/ui/Label.h"

REGISTER_COMPONENT(EffectPoint, Component);

void EffectPoint::Describe(Schema<EffectPoint>& schema) {
    schema.Field("PointPrefab", &EffectPoint::PointPrefab);
}

void EffectPoint::Set() {
    m_prefabPoint.init(GetNode(), {}, PointPrefab);
    m_ready = true;
}

void EffectPoint::HideAll() {
    for (const Ref<Node>& point : m_prefabPoint.Instances()) {
        if (!point || !point->ActiveSelf()) continue;
        Tween::KillAll(point);
        point->SetActive(false);
    }
}

int EffectPoint::Ready() {
    if (!m_ready) return 0;
    const auto& points = m_prefabPoint.Instances();
    const int shown = static_cast<int>(
        std::ranges::count_if(points, [](const Ref<Node>& point) { return point && point->ActiveSelf(); }));
    return m_prefabPoint.Reserve(shown + 1);
}

void EffectPoint::Effect(Vec2 position, int n) {
    if (!m_ready) return;

    const Ref<Node> point = m_prefabPoint.NewPrefab(position.x, position.y);
    const Ref<Label> label = point->GetComponentInChildren<Label>(Inactive::Include);
    label->SetText(Format("{0}{1:n0}", n >= 1 ? "+" : "", n));
    label->SetAlpha(1);
    point->SetAsLastSibling();
    point->SetScale(0.f);

    Tween::Sequence(point)
        .Append(Tween::Scale(point, 1, 0.7f).SetEase(Ease::OutBack, 5))
        .Append(Tween::MoveY(point, position.y + 0.2f, 1))
        .Join(Tween::Fade(label.Get(), 0, 1).SetEase(Ease::InExpo))
        .OnComplete(point, [point] { point->SetActive(false); });
}
