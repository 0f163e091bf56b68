#include "engine/text/GlyphAtlas.h"

#include <algorithm>

#include "engine/text/Typeface.h"

namespace {

/// Keeps filtering from reaching into the neighbours.
constexpr int kGap = 2;

}  // namespace

void GlyphAtlas::Page::MakeRoom(int width, int height) {
    if (x + width > side) {
        x = 0;
        y += std::exchange(rowHeight, 0);
    }
    if (!texture || y + height > side) {
        texture = Texture::Create(side, side, format);
        x = y = rowHeight = 0;
    }
    rowHeight = std::max(rowHeight, height + kGap);
}

const GlyphAtlas::Entry& GlyphAtlas::Find(Typeface& typeface, uint32_t glyph) {
    const auto [found, isNew] = m_entries.try_emplace({&typeface, glyph});
    Entry& entry = found->second;
    if (!isNew) return entry;

    const GlyphPicture picture = typeface.Rasterise(glyph);
    Page& page = typeface.IsColour() ? m_colours : m_fields;
    if (picture.pixels.empty() || std::max(picture.width, picture.height) > page.side) return entry;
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
