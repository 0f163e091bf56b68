#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

/// A colour as four bytes, with straight alpha.
struct Color32 {
    std::uint8_t r = 255, g = 255, b = 255, a = 255;

    constexpr Color32() = default;
    constexpr Color32(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a = 255) : r(r), g(g), b(b), a(a) {}
    constexpr Color32(const Color& color) : r(Byte(color.r)), g(Byte(color.g)), b(Byte(color.b)), a(Byte(color.a)) {}

    bool operator==(const Color32&) const = default;

private:
    static constexpr std::uint8_t Byte(float value) {
        return value >= 1 ? 255 : value > 0 ? static_cast<std::uint8_t>(value * 255 + 0.5f) : 0;
    }
};

/// Pixels in memory, top row first.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<Color32> pixels;

    Picture() = default;
    Picture(int width, int height, Color32 fill = {0, 0, 0, 0});

    /// Reads a PNG or JPEG. Gives nothing, and logs nothing, for damaged or oversized data.
    static std::optional<Picture> Decode(std::string_view bytes);
    static std::optional<Picture> Load(const std::filesystem::path& file);

    std::string EncodePng() const;
    /// Writes a PNG and tells whether that worked.
    bool Save(const std::filesystem::path& file) const;

    Color32& At(int x, int y) { return pixels[static_cast<std::size_t>(y) * width + x]; }
    Color32 At(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};
