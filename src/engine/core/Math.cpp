#include "engine/core/Math.h"

#include <charconv>
#include <utility>

Vec2 Vec2::Rotated(float degrees) const {
    return Affine::From({}, degrees, {1, 1}).Direction(*this);
}

std::optional<Color> Color::Parse(std::string_view text) {
    static constexpr std::pair<std::string_view, Color> kNamed[] = {
        {"white", White()},       {"black", Black()},        {"clear", Clear()},      {"red", Hex(0xff0000)},
        {"green", Hex(0x008000)}, {"blue", Hex(0x0000ff)},   {"grey", Hex(0x808080)}, {"yellow", Hex(0xffff00)},
        {"gray", Hex(0x808080)},  {"orange", Hex(0xffa500)},
    };
    for (const auto& [name, color] : kNamed) {
        if (name == text) return color;
    }
    if (!text.starts_with('#')) return std::nullopt;
    text.remove_prefix(1);
    if (text.size() != 3 && text.size() != 4 && text.size() != 6 && text.size() != 8) return std::nullopt;

    const size_t digits = text.size() > 4 ? 2 : 1;
    float channels[4] = {1, 1, 1, 1};
    for (size_t i = 0; i * digits < text.size(); ++i) {
        const char* first = text.data() + i * digits;
        unsigned value = 0;
        if (std::from_chars(first, first + digits, value, 16).ptr != first + digits) return std::nullopt;
        channels[i] = value / (digits == 2 ? 255.f : 15.f);
    }
    return Color{channels[0], channels[1], channels[2], channels[3]};
}

Affine Affine::From(Vec2 position, float degrees, Vec2 scale) {
    if (degrees == 0) return {{scale.x, 0}, {0, scale.y}, position};
    const float cosine = std::cos(degrees * kDegToRad), sine = std::sin(degrees * kDegToRad);
    return {Vec2{cosine, sine} * scale.x, Vec2{-sine, cosine} * scale.y, position};
}

Affine Affine::Inverse() const {
    const float determinant = Determinant();
    if (std::abs(determinant) < 1e-12f) return {{}, {}, {}};
    Affine inverse{Vec2{yAxis.y, -xAxis.y} / determinant, Vec2{-yAxis.x, xAxis.x} / determinant, {}};
    inverse.origin = -inverse.Direction(origin);
    return inverse;
}

Rect Affine::Bounds(const Rect& rect) const {
    const Vec2 center = *this * rect.Center();
    const Vec2 half{(std::abs(xAxis.x * rect.width) + std::abs(yAxis.x * rect.height)) / 2,
                    (std::abs(xAxis.y * rect.width) + std::abs(yAxis.y * rect.height)) / 2};
    return Rect::FromCorners(center - half, center + half);
}
