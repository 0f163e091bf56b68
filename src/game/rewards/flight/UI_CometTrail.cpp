#include "game/rewards/flight/UI_CometTrail.h"

#include <array>

#include "engine/animation/Tween.h"
#include "engine/scene/Time.h"

REGISTER_COMPONENT(UI_CometTrail, Graphic);

namespace {

/// Across a ribbon: clear at both edges, fading in over a quarter of its width to a flat middle. The middle needs no
/// corner of its own, so a row has four.
constexpr std::array kAcross{0.f, 0.25f, 0.75f, 1.f};

Color Sample(const UI_CometTrail::Gradient& gradient, float t) {
    if (gradient.empty()) return Color::White().WithAlpha(1 - t);
    const float place = t * static_cast<float>(gradient.size() - 1);
    const auto before = static_cast<size_t>(place);
    return Lerp(gradient[before], gradient[std::min(before + 1, gradient.size() - 1)], place - before);
}

}  // namespace

void UI_CometTrail::Describe(Schema<UI_CometTrail>& schema) {
    schema.Field("maxPoints", &UI_CometTrail::maxPoints)
        .Field("minVertexDistance", &UI_CometTrail::minVertexDistance)
        .Field("trailWidth", &UI_CometTrail::trailWidth)
        .Field("widthCurve", &UI_CometTrail::widthCurve)
        .Field("mainColor", &UI_CometTrail::mainColor)
        .Field("colorGradient", &UI_CometTrail::colorGradient)
        .Field("trailLifetime", &UI_CometTrail::trailLifetime)
        .Field("useSoftEdges", &UI_CometTrail::useSoftEdges)
        .Field("edgeSoftness", &UI_CometTrail::edgeSoftness)
        .Field("useAdditiveMaterial", &UI_CometTrail::useAdditiveMaterial);
}

void UI_CometTrail::StartTrail() {
    isActive = true;
    lastPosition = GetNode()->CanvasPosition();
    ClearTrail();
}

void UI_CometTrail::ClearTrail() {
    trailPoints.clear();
    MarkMeshDirty();
}

void UI_CometTrail::LateUpdate() {
    if (!isActive) return;
    const Vec2 position = GetNode()->CanvasPosition();
    if (Distance(position, lastPosition) >= minVertexDistance) {
        trailPoints.push_front({position, Time::Now()});
        lastPosition = position;
    }
    while (!trailPoints.empty() &&
           (std::ssize(trailPoints) > maxPoints || Time::Now() - trailPoints.back().time > trailLifetime)) {
        trailPoints.pop_back();
    }
    MarkMeshDirty();
}

Vec2 UI_CometTrail::DirectionAt(int index) const {
    const auto segment = [&](int from) {
        const bool exists = from >= 0 && from + 1 < std::ssize(trailPoints);
        return exists ? (trailPoints[from + 1].position - trailPoints[from].position).Normalized() : Vec2{};
    };
    return segment(index - 1) + segment(index);
}

Color UI_CometTrail::ColorAt(const TrailPoint& point) const {
    const float life = Clamp01(1 - static_cast<float>(Time::Now() - point.time) / trailLifetime);
    const Color aged = Sample(colorGradient, 1 - life);
    // Drawing multiplies the colour by its alpha, in either kind of blending.
    return Lerp(aged, mainColor, life).WithAlpha(aged.a * life);
}

/// A ribbon is plain colour, its fade in and out along its length carried in its corners' alphas, so that the many
/// of a large reward's flight read no texture and are drawn together.
void UI_CometTrail::BuildMesh(Mesh& mesh) {
    const int count = static_cast<int>(trailPoints.size());
    if (count < 2) return;
    mesh.Use(nullptr, useAdditiveMaterial);
    const bool soft = useSoftEdges && !useAdditiveMaterial;

    const Affine toLocal = GetNode()->ToCanvas().Inverse();
    constexpr int across = static_cast<int>(kAcross.size());
    for (int i = 0; i < count; ++i) {
        const float t = static_cast<float>(i) / (count - 1);
        const Vec2 along = toLocal.Direction(DirectionAt(i)).Normalized();
        const Vec2 side = Vec2{-along.y, along.x} * widthCurve.Evaluate(t) * trailWidth;
        Color color = ColorAt(trailPoints[i]);
        if (soft) color.a *= Clamp01(edgeSoftness.Evaluate(1 - std::abs(t - 0.5f) * 2));
        for (int column = 0; column < across; ++column) {
            const float u = kAcross[column];
            const bool clear = useSoftEdges && (column == 0 || column == across - 1);
            mesh.AddVertex(
                {toLocal * trailPoints[i].position + side * (u - 0.5f), {u, t}, clear ? color.WithAlpha(0) : color});
        }
    }
    for (int row = 0; row < (count - 1) * across; row += across) {
        for (int corner = row; corner < row + across - 1; ++corner) {
            mesh.AddTriangle(corner, corner + 1, corner + across);
            mesh.AddTriangle(corner + 1, corner + across + 1, corner + across);
        }
    }
}
