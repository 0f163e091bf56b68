#pragma once

#include <cairo.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "Bitmap.h"
#include "Palette.h"

namespace content {

/// A surface to draw on. Copies share their pixels.
class Picture {
public:
    Picture(int width, int height);

    int Width() const { return cairo_image_surface_get_width(Surface()); }
    int Height() const { return cairo_image_surface_get_height(Surface()); }
    cairo_surface_t* Surface() const { return surface.get(); }
    /// Premultiplied 0xAARRGGBB.
    std::uint32_t* Pixels() const;

    /// The smallest rectangle that holds everything visible; empty for a blank picture.
    PixelRect Bounds() const;
    Bitmap ToBitmap() const;
    /// A copy with `change` applied to the straight colour of every visible pixel.
    Picture Recolored(const std::function<Rgba(Rgba)>& change) const;

private:
    std::shared_ptr<cairo_surface_t> surface;
};

/// A cairo context on a picture; it converts to `cairo_t*` for whatever it does not wrap.
class Canvas {
public:
    explicit Canvas(const Picture& target) : context(cairo_create(target.Surface()), cairo_destroy) {}
    operator cairo_t*() const { return context.get(); }

    void SetColor(Rgba color) const { cairo_set_source_rgba(*this, color.r, color.g, color.b, color.a); }
    /// Draws `picture` with its middle at (x, y). `turn` is in degrees anticlockwise.
    void Place(const Picture& picture, double x, double y, double scaleX, double scaleY, double turn = 0,
               double opacity = 1) const;
    /// Adds an ellipse to the path.
    void Ellipse(double x, double y, double radiusX, double radiusY) const;
    /// Fills an ellipse that fades from `color` in the middle to nothing at its edge.
    void Halo(double x, double y, double radiusX, double radiusY, Rgba color) const;
    /// Adds a line of text, centred on (x, y) and shrunk if wider than `maxWidth`, to the path.
    void Text(const std::string& text, double x, double y, double size, double maxWidth) const;
    void FillAndStroke(Rgba fill, Rgba stroke, double strokeWidth) const;

private:
    std::unique_ptr<cairo_t, void (*)(cairo_t*)> context;
};

}  // namespace content
