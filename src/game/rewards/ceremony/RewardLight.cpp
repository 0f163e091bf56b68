#include "game/rewards/ceremony/RewardLight.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

REGISTER_COMPONENT(RewardLight, Graphic);

namespace {

struct Stop {
    float at, alpha;
};

/// The glow fades from the middle to its rim, the rays to their tips, through these stops, linearly between them.
constexpr std::array kGlowFalloff{Stop{0, 0.4f}, Stop{0.35f, 0.28f}, Stop{0.7f, 0.08f}, Stop{1, 0}};
constexpr std::array kRayFalloff{Stop{0, 0.22f}, Stop{0.5f, 0.132f}, Stop{1, 0}};
/// The rings at which the corners' colours are given, in halves of the smaller side: the stops of both fall-offs and
/// rings between them, as the two together do not change linearly.
constexpr std::array kRings{0.f, 0.175f, 0.35f, 0.4555f, 0.58f, 0.7f, 0.805f, 0.911f, 1.f};
/// Degrees over which a ray's edge goes from covering to clear, as a picture of it drawn smooth would.
constexpr float kEdge = 0.8f;
/// The most degrees that one wedge spans, so that the rim stays round.
constexpr float kMostWedge = 8;

template <std::size_t N>
float Falloff(const std::array<Stop, N>& stops, float at) {
    if (at <= stops.front().at) return stops.front().alpha;
    for (std::size_t i = 1; i < N; ++i) {
        if (at > stops[i].at) continue;
        const float t = (at - stops[i - 1].at) / (stops[i].at - stops[i - 1].at);
        return stops[i - 1].alpha + (stops[i].alpha - stops[i - 1].alpha) * t;
    }
    return stops.back().alpha;
}

/// Adds the angles after `from` up to `to`, in steps of at most kMostWedge.
void AddAngles(std::vector<float>& angles, float from, float to) {
    const int steps = std::max(1, static_cast<int>(std::ceil((to - from) / kMostWedge - 1e-4f)));
    for (int s = 1; s <= steps; ++s) angles.push_back(from + (to - from) * s / steps);
}

}  // namespace

void RewardLight::Describe(Schema<RewardLight>& schema) {
    schema.Field("rays", &RewardLight::rays)
        .Field("rayWidth", &RewardLight::rayWidth)
        .Field("glowColor", &RewardLight::glowColor)
        .Field("rayColor", &RewardLight::rayColor);
}

float RewardLight::RayCover(float degrees) const {
    if (rays <= 0) return 0;
    const float period = 360.f / rays;
    const float off = std::abs(degrees - period * std::round(degrees / period));
    return std::clamp((rayWidth / 2 + kEdge / 2 - off) / kEdge, 0.f, 1.f);
}

Color RewardLight::ColorAt(float radius, float degrees) const {
    const float glow = Falloff(kGlowFalloff, radius / kGlowReach) * glowColor.a;
    const float ray = Falloff(kRayFalloff, radius / kRayReach) * rayColor.a * RayCover(degrees);
    // The rays laid over the glow.
    const float alpha = ray + glow * (1 - ray);
    if (alpha <= 0) return glowColor.WithAlpha(0);
    const float g = glow * (1 - ray) / alpha, r = ray / alpha;
    return Color{glowColor.r * g + rayColor.r * r, glowColor.g * g + rayColor.g * r, glowColor.b * g + rayColor.b * r,
                 alpha};
}

void RewardLight::BuildMesh(Mesh& mesh) {
    const Rect rect = GetNode()->LocalRect();
    const float half = std::min(rect.width, rect.height) / 2;
    if (!(half > 0)) return;
    const Vec2 middle{rect.x + rect.width / 2, rect.y + rect.height / 2};
    mesh.Use(nullptr);
    const auto vertex = [&](float radius, float degrees) {
        const float rad = degrees * 3.14159265f / 180;
        return mesh.AddVertex(
            {middle + Vec2{std::cos(rad), std::sin(rad)} * (radius * half), {}, ColorAt(radius, degrees)});
    };
    // A fan of rings over the angles given, closed round.
    const auto addFan = [&](const std::vector<float>& angles) {
        const std::size_t n = angles.size();
        std::vector<int> inner(n), outer(n);
        const int centre = vertex(0, 0);
        for (std::size_t a = 0; a < n; ++a) inner[a] = vertex(kRings[1], angles[a]);
        for (std::size_t a = 0; a < n; ++a) mesh.AddTriangle(centre, inner[a], inner[(a + 1) % n]);
        for (std::size_t ring = 2; ring < kRings.size(); ++ring) {
            for (std::size_t a = 0; a < n; ++a) outer[a] = vertex(kRings[ring] * kGlowReach, angles[a]);
            for (std::size_t a = 0; a < n; ++a) {
                const std::size_t b = (a + 1) % n;
                mesh.AddTriangle(inner[a], outer[a], outer[b]);
                mesh.AddTriangle(inner[a], outer[b], inner[b]);
            }
            std::swap(inner, outer);
        }
    };

    // The directions of the wedges: each ray's soft edges and its middle, and the gap to the next ray.
    std::vector<float> angles;
    if (rays <= 0) {
        angles.push_back(0);
        AddAngles(angles, 0, 360);
        angles.pop_back();
        return addFan(angles);
    }
    const float period = 360.f / rays;
    const float width = std::clamp(rayWidth, kEdge, period - kEdge);
    const std::array<float, 4> edges{-width / 2 - kEdge / 2, -width / 2 + kEdge / 2, width / 2 - kEdge / 2,
                                     width / 2 + kEdge / 2};
    for (int i = 0; i < rays; ++i) {
        const float start = period * i;
        angles.push_back(start + edges[0]);
        for (std::size_t e = 1; e < edges.size(); ++e) AddAngles(angles, start + edges[e - 1], start + edges[e]);
        AddAngles(angles, start + edges[3], start + period + edges[0]);
        angles.pop_back();  // The next ray starts with it.
    }
    addFan(angles);
}
