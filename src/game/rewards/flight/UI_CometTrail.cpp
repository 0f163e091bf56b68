#include "game/rewards/flight/UI_CometTrail.h"

#include <array>
#include <map>

#include "engine/animation/Tween.h"
#include "engine/scene/Time.h"

REGISTER_COMPONENT(UI_CometTrail, Graphic);

namespace {

constexpr int kAcross = 5;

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

/// Fades the ribbon in and out along its length. Ribbons of the same softness share one texture, so that the many of a
/// large reward's flight are drawn together.
TexturePtr UI_CometTrail::CreateSoftEdgeTexture() const {
    constexpr int kSide = 32;
    std::array<std::uint8_t, kSide> alphas{};
    for (int y = 0; y < kSide; ++y) {
        alphas[y] =
            Color32(Color::White().WithAlpha(edgeSoftness.Evaluate(1 - std::abs(y / (kSide - 1.f) - 0.5f) * 2))).a;
    }
    static std::map<std::array<std::uint8_t, kSide>, std::weak_ptr<Texture>> shared;
    if (TexturePtr texture = shared[alphas].lock()) return texture;
    Picture picture(kSide, kSide);
    for (int y = 0; y < kSide; ++y) std::fill_n(&picture.At(0, y), kSide, Color32{255, 255, 255, alphas[y]});
    TexturePtr texture = Texture::FromPicture(picture);
    shared[alphas] = texture;
    return texture;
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

void UI_CometTrail::BuildMesh(Mesh& mesh) {
    const int count = static_cast<int>(trailPoints.size());
    if (count < 2) return;
    if (useSoftEdges && !useAdditiveMaterial && !gradientTexture) gradientTexture = CreateSoftEdgeTexture();
    mesh.Use(gradientTexture, useAdditiveMaterial);

    const Affine toLocal = GetNode()->ToCanvas().Inverse();
    for (int i = 0; i < count; ++i) {
        const float t = static_cast<float>(i) / (count - 1);
        const Vec2 along = toLocal.Direction(DirectionAt(i)).Normalized();
        const Vec2 across = Vec2{-along.y, along.x} * widthCurve.Evaluate(t) * trailWidth;
        const Color color = ColorAt(trailPoints[i]);
        for (int column = 0; column < kAcross; ++column) {
            const float u = column / (kAcross - 1.f);
            const bool clear = useSoftEdges && (column == 0 || column == kAcross - 1);
            mesh.AddVertex(
                {toLocal * trailPoints[i].position + across * (u - 0.5f), {u, t}, clear ? color.WithAlpha(0) : color});
        }
    }
    for (int row = 0; row < (count - 1) * kAcross; row += kAcross) {
        for (int corner = row; corner < row + kAcross - 1; ++corner) {
            mesh.AddTriangle(corner, corner + 1, corner + kAcross);
            mesh.AddTriangle(corner + 1, corner + kAcross + 1, corner + kAcross);
        }
    }
}
