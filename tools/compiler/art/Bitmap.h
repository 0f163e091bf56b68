#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace content {

struct PixelRect {
    int x = 0, y = 0, width = 0, height = 0;
};

/// Straight-alpha pixels, 0xAARRGGBB, row by row from the top.
struct Bitmap {
    Bitmap(int columns, int rows) : width(columns), height(rows), pixels(static_cast<std::size_t>(columns) * rows) {}

    std::uint32_t& At(int x, int y) { return pixels[y * width + x]; }
    std::uint32_t At(int x, int y) const { return pixels[y * width + x]; }
    std::string ToPng() const;

    int width, height;
    std::vector<std::uint32_t> pixels;
};

}  // namespace content
