#include "engine/animation/Ease.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/core/Math.h"

namespace {

/// In the order of the enumeration, which lists each family as In, Out, InOut.
enum class Family { Sine, Quad, Cubic, Quart, Quint, Expo, Circ, Elastic, Back, Bounce };
constexpr std::array<std::string_view, 10> FamilyNames{"Sine", "Quad", "Cubic",   "Quart", "Quint",
                                                       "Expo", "Circ", "Elastic", "Back",  "Bounce"};
constexpr std::array<std::string_view, 3> DirectionNames{"In", "Out", "InOut"};

float BounceOut(float t) {
    const auto arc = [t](float middle, float floor) {
        const float offset = t - middle / 2.75f;
        return 7.5625f * offset * offset + floor;
    };
    if (t < 1 / 2.75f) return arc(0, 0);
    if (t < 2 / 2.75f) return arc(1.5f, 0.75f);
    if (t < 2.5f / 2.75f) return arc(2.25f, 0.9375f);
    return arc(2.625f, 0.984375f);
}

float ElasticIn(float t, float amplitude, float period) {
    amplitude = std::max(amplitude, 1.f);
    const float phase = std::asin(1 / amplitude);
    return -amplitude * std::exp2(10 * (t - 1)) * std::sin((t - 1) * 2 * kPi / period - phase);
}

/// The In shape of a family; the other two are made of it. Each half of an InOut is twice as steep, which Back and
/// Elastic make up for.
float In(Family family, float t, float overshoot, bool half) {
    switch (family) {
        case Family::Sine: return 1 - std::cos(t * kPi / 2);
        case Family::Quad: return t * t;
        case Family::Cubic: return t * t * t;
        case Family::Quart: return t * t * t * t;
        case Family::Quint: return t * t * t * t * t;
        case Family::Expo: return std::exp2(10 * (t - 1));
        case Family::Circ: return 1 - std::sqrt(1 - t * t);
        case Family::Elastic: return ElasticIn(t, overshoot, half ? 0.45f : 0.3f);
        case Family::Back: {
            const float back = half ? overshoot * 1.525f : overshoot;
            return t * t * ((back + 1) * t - back);
        }
        case Family::Bounce: return 1 - BounceOut(1 - t);
    }
    return t;
}

float Flashes(Ease ease, float t, float overshoot) {
    const int strokes = std::max(1, static_cast<int>(std::clamp(overshoot, 1.f, 1000.f)));
    const float position = std::clamp(t, 0.f, 1.f) * static_cast<float>(strokes);
    const float height = 1 - std::abs(std::fmod(position, 2.f) - 1);
    switch (ease) {
        case Ease::InFlash: return Evaluate(Ease::InQuad, height);
        case Ease::OutFlash: return Evaluate(Ease::OutQuad, height);
        case Ease::InOutFlash: return Evaluate(Ease::InOutQuad, height);
        default: return height;
    }
}

}  // namespace

float Evaluate(Ease ease, float progress, float overshoot) {
    if (ease >= Ease::Flash) return Flashes(ease, progress, overshoot);
    if (progress <= 0) return 0;
    if (progress >= 1) return 1;
    if (ease == Ease::Linear) return progress;
    if (ease == Ease::Unset) ease = Ease::OutQuad;

    const int index = static_cast<int>(ease) - static_cast<int>(Ease::InSine);
    const auto family = static_cast<Family>(index / 3);
    if (index % 3 == 0) return In(family, progress, overshoot, false);
    if (index % 3 == 1) return 1 - In(family, 1 - progress, overshoot, false);
    return progress < 0.5f ? In(family, 2 * progress, overshoot, true) / 2
                           : 1 - In(family, 2 - 2 * progress, overshoot, true) / 2;
}

std::optional<Ease> FindEase(std::string_view name) {
    if (name == "Unset") return Ease::Unset;
    if (name == "Linear") return Ease::Linear;
    if (name == "Flash") return Ease::Flash;
    for (int direction = 0; direction < 3; ++direction) {
        if (!name.starts_with(DirectionNames[direction])) continue;
        const std::string_view family = name.substr(DirectionNames[direction].size());
        if (family == "Flash") return static_cast<Ease>(static_cast<int>(Ease::InFlash) + direction);
        if (const auto found = std::ranges::find(FamilyNames, family); found != FamilyNames.end())
            return static_cast<Ease>(static_cast<int>(Ease::InSine) + 3 * (found - FamilyNames.begin()) + direction);
    }
    return std::nullopt;
}
