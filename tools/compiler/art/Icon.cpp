#include "Icon.h"

#include <cmath>
#include <numbers>

#include "Catalogue.h"

namespace content {
namespace {

/// Parts of the side.
constexpr double Corner = 0.2, Margin = 0.03, Waterline = 0.66, SpriteWidth = 0.74;

void RoundedSquare(cairo_t* context, double x, double side, double radius) {
    constexpr double Quarter = std::numbers::pi / 2;
    cairo_new_sub_path(context);
    cairo_arc(context, x + side - radius, x + radius, radius, -Quarter, 0);
    cairo_arc(context, x + side - radius, x + side - radius, radius, 0, Quarter);
    cairo_arc(context, x + radius, x + side - radius, radius, Quarter, 2 * Quarter);
    cairo_arc(context, x + radius, x + radius, radius, 2 * Quarter, 3 * Quarter);
    cairo_close_path(context);
}

}  // namespace

Bitmap Icon(Build& build, const std::string& name, int side) {
    const Catalogue catalogue(build);
    const SpriteSource& sprite = catalogue.Find(name);
    const Palette palette;

    const Picture icon(side, side);
    const Canvas canvas(icon);
    // The smallest sizes lose their margin and outline, which would take whole pixels of a 16-pixel picture.
    const double margin = side < 32 ? 0 : std::round(side * Margin), tile = side - 2 * margin;
    const double outline = side < 32 ? 0 : std::max(1.0, side / 64.0);
    RoundedSquare(canvas, margin, tile, tile * Corner);
    cairo_save(canvas);
    cairo_clip_preserve(canvas);
    canvas.SetColor(palette.Color("$sky"));
    cairo_fill(canvas);
    canvas.SetColor(palette.Color("$sea"));
    cairo_rectangle(canvas, 0, margin + tile * Waterline, side, side);
    cairo_fill(canvas);

    const double width = tile * SpriteWidth, scale = width / sprite.width;
    const Picture boat = catalogue.Draw(sprite, scale);
    // It floats with the foot of its hull a little below the waterline.
    const double middleY = margin + tile * Waterline + tile * 0.06 - boat.Height() / 2.0;
    canvas.Place(boat, side / 2.0, middleY, 1, 1);
    cairo_restore(canvas);

    if (outline > 0) {
        RoundedSquare(canvas, margin + outline / 2, tile - outline, (tile - outline) * Corner);
        canvas.SetColor(palette.Color("$ink"));
        cairo_set_line_width(canvas, outline);
        cairo_stroke(canvas);
    }
    return icon.ToBitmap();
}

}  // namespace content
