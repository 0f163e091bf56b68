#include "engine/text/GlyphAtlas.h"

#include <algorithm>

#include "engine/text/Typeface.h"

namespace {

/// Left empty around every glyph, and along the page's edges, so that drawing one glyph reads nothing of another and
/// looks the same wherever it sits. An outline at its widest comes to the edge of the glyph's picture, where the
/// smoothing takes the field's slope from the pixels beside it: up to a pixel of the screen beyond the glyph, and a
/// texel more for filtering. That is most for the least size that a text shrinks to, drawn at a pixel a design unit.
constexpr float kLeastTextSize = 9;
constexpr int kGap = int(float(Typeface::kFieldEm) / kLeastTextSize + 0.999f) + 1;

}  // namespace

void GlyphAtlas::Page::MakeRoom(int width, int height) {
    if (x + width + kGap > side) {
        x = kGap;
        y += std::exchange(rowHeight, 0);
    }
    if (!texture || y + height + kGap > side) {
        texture = Texture::Create(side, side, format);
        x = y = kGap;
        rowHeight = 0;
    }
    rowHeight = std::max(rowHeight, height + kGap);
}

const GlyphAtlas::Entry& GlyphAtlas::Find(Typeface& typeface, uint32_t glyph) {
    const auto [found, isNew] = m_entries.try_emplace({&typeface, glyph});
    Entry& entry = found->second;
    if (!isNew) return entry;

    const GlyphPicture picture = typeface.Rasterise(glyph);
    Page& page = typeface.IsColour() ? m_colours : m_fields;
    if (picture.pixels.empty() || std::max(picture.width, picture.height) + 2 * kGap > page.side) return entry;
    page.MakeRoom(picture.width, picture.height);
    page.texture->Write(page.x, page.y, picture.width, picture.height, picture.pixels.data(),
                        int(picture.pixels.size()) / picture.height);

    const Vec2 size{float(picture.width), float(picture.height)};
    const Vec2 corner{float(page.x), float(page.y)};
    const Vec2 bottomLeft{picture.left, picture.top - size.y};
    entry = {page.texture,
             Rect::FromCorners(bottomLeft / picture.pixelsPerEm, (bottomLeft + size) / picture.pixelsPerEm),
             (corner + Vec2{0, size.y}) / float(page.side), (corner + Vec2{size.x, 0}) / float(page.side)};
    page.x += picture.width + kGap;
    return entry;
}
