#include "Picture.h"

#include <zlib.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>

namespace content {
namespace {

std::string BigEndian(std::uint32_t value) {
    return {static_cast<char>(value >> 24), static_cast<char>(value >> 16), static_cast<char>(value >> 8),
            static_cast<char>(value)};
}

std::string Chunk(const char* type, const std::string& data) {
    const std::string body = type + data;
    return BigEndian(data.size()) + body +
           BigEndian(crc32(0, reinterpret_cast<const Bytef*>(body.data()), body.size()));
}

std::uint32_t Straight(std::uint32_t pixel) {
    const std::uint32_t alpha = pixel >> 24;
    if (alpha == 0 || alpha == 255) return pixel;
    const auto channel = [&](int shift) {
        return std::min(255u, ((pixel >> shift & 255) * 255 + alpha / 2) / alpha) << shift;
    };
    return alpha << 24 | channel(16) | channel(8) | channel(0);
}

}  // namespace

// Written here because the libraries at hand either premultiply or compress far more slowly than a build can afford.
std::string Bitmap::ToPng() const {
    std::vector<Bytef> rows((width * 4 + 1) * static_cast<std::size_t>(height));
    Bytef* out = rows.data();
    for (int y = 0; y < height; ++y) {
        constexpr Bytef DifferenceFromLeft = 1;
        *out++ = DifferenceFromLeft;
        std::uint32_t left = 0;
        for (int x = 0; x < width; ++x) {
            const std::uint32_t pixel = At(x, y);
            for (const int shift : {16, 8, 0, 24}) *out++ = static_cast<Bytef>((pixel >> shift) - (left >> shift));
            left = pixel;
        }
    }
    uLongf size = compressBound(rows.size());
    std::string packed(size, '\0');
    if (compress2(reinterpret_cast<Bytef*>(packed.data()), &size, rows.data(), rows.size(), Z_BEST_SPEED) != Z_OK)
        throw std::runtime_error("cannot compress a picture");
    packed.resize(size);

    const std::string eightBitRgba = {8, 6, 0, 0, 0};
    return "\x89PNG\r\n\x1a\n" + Chunk("IHDR", BigEndian(width) + BigEndian(height) + eightBitRgba) +
           Chunk("IDAT", packed) + Chunk("IEND", "");
}

Picture::Picture(int width, int height)
    : surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, std::max(width, 1), std::max(height, 1)),
              cairo_surface_destroy) {
    if (cairo_surface_status(Surface()) != CAIRO_STATUS_SUCCESS)
        throw std::invalid_argument("the picture is too large");
}

std::uint32_t* Picture::Pixels() const {
    return reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(Surface()));
}

PixelRect Picture::Bounds() const {
    const int width = Width(), height = Height();
    const std::uint32_t* pixel = Pixels();
    int left = width, top = height, right = 0, bottom = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            if (*pixel++ >> 24 < 4) continue;
            left = std::min(left, x);
            top = std::min(top, y);
            right = std::max(right, x + 1);
            bottom = y + 1;
        }
    return right == 0 ? PixelRect{} : PixelRect{left, top, right - left, bottom - top};
}

Bitmap Picture::ToBitmap() const {
    Bitmap bitmap(Width(), Height());
    std::transform(Pixels(), Pixels() + bitmap.pixels.size(), bitmap.pixels.begin(), Straight);
    return bitmap;
}

Picture Picture::Recolored(const std::function<Rgba(Rgba)>& change) const {
    Picture result(Width(), Height());
    std::ranges::transform(ToBitmap().pixels, result.Pixels(), [&](std::uint32_t pixel) -> std::uint32_t {
        if (pixel >> 24 == 0) return 0;
        const auto read = [&](int shift) { return (pixel >> shift & 255) / 255.0; };
        const Rgba color = change({read(16), read(8), read(0), read(24)});
        const auto write = [&](double value, int shift) {
            return static_cast<std::uint32_t>(std::clamp(value, 0.0, 1.0) * color.a * 255 + 0.5) << shift;
        };
        return write(1, 24) | write(color.r, 16) | write(color.g, 8) | write(color.b, 0);
    });
    cairo_surface_mark_dirty(result.Surface());
    return result;
}

void Canvas::Place(const Picture& picture, double x, double y, double scaleX, double scaleY, double turn,
                   double opacity) const {
    if (scaleX == 0 || scaleY == 0) return;
    // A surface of its own over the same pixels: cairo does not let threads share a source.
    cairo_surface_t* source =
        cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(picture.Pixels()), CAIRO_FORMAT_ARGB32,
                                            picture.Width(), picture.Height(), picture.Width() * 4);
    cairo_save(*this);
    cairo_translate(*this, x, y);
    cairo_rotate(*this, -turn * std::numbers::pi / 180);
    cairo_scale(*this, scaleX, scaleY);
    cairo_set_source_surface(*this, source, -picture.Width() / 2.0, -picture.Height() / 2.0);
    cairo_paint_with_alpha(*this, opacity);
    cairo_restore(*this);
    cairo_surface_destroy(source);
}

void Canvas::Ellipse(double x, double y, double radiusX, double radiusY) const {
    cairo_save(*this);
    cairo_translate(*this, x, y);
    cairo_scale(*this, radiusX, radiusY);
    cairo_new_sub_path(*this);
    cairo_arc(*this, 0, 0, 1, 0, 2 * std::numbers::pi);
    cairo_restore(*this);
}

void Canvas::Halo(double x, double y, double radiusX, double radiusY, Rgba color) const {
    cairo_pattern_t* fade = cairo_pattern_create_radial(0, 0, 0.45, 0, 0, 1);
    cairo_pattern_add_color_stop_rgba(fade, 0, color.r, color.g, color.b, color.a);
    cairo_pattern_add_color_stop_rgba(fade, 1, color.r, color.g, color.b, 0);
    cairo_save(*this);
    cairo_translate(*this, x, y);
    cairo_scale(*this, radiusX, radiusY);
    cairo_set_source(*this, fade);
    Ellipse(0, 0, 1, 1);
    cairo_fill(*this);
    cairo_restore(*this);
    cairo_pattern_destroy(fade);
}

void Canvas::Text(const std::string& text, double x, double y, double size, double maxWidth) const {
    cairo_select_font_face(*this, "Quicksand", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_text_extents_t extents;
    const auto measure = [&](double fontSize) {
        cairo_set_font_size(*this, fontSize);
        cairo_text_extents(*this, text.c_str(), &extents);
    };
    measure(size);
    if (extents.width > maxWidth) measure(size *= maxWidth / extents.width);
    constexpr double HalfCapHeight = 0.35;
    cairo_move_to(*this, x - extents.width / 2 - extents.x_bearing, y + size * HalfCapHeight);
    cairo_text_path(*this, text.c_str());
}

void Canvas::FillAndStroke(Rgba fill, Rgba stroke, double strokeWidth) const {
    // The stroke goes underneath at twice the width, so that it lies wholly outside the shape.
    cairo_set_line_join(*this, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_width(*this, strokeWidth * 2);
    SetColor(stroke);
    cairo_stroke_preserve(*this);
    SetColor(fill);
    cairo_fill(*this);
}

}  // namespace content
