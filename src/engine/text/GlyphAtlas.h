#pragma once

#include <cstdint>
#include <map>

#include "engine/render/Texture.h"
#include "engine/scene/Stage.h"

class Typeface;

/// The glyphs drawn so far, packed into textures. A glyph is a distance field, kept once for every size and outline,
/// so the texts of a screen nearly always share one texture; colour emoji have another.
class GlyphAtlas : public StageSystem {
public:
    struct Entry {
        /// Null for a glyph with nothing to draw.
        TexturePtr texture;
        /// Around the pen, in ems.
        Rect bounds;
        Vec2 uvBottomLeft;
        Vec2 uvTopRight;
    };

    const Entry& Find(Typeface& typeface, uint32_t glyph);
    /// Whether the glyph has been drawn already, so that finding it draws nothing.
    bool Holds(Typeface& typeface, uint32_t glyph) const { return m_entries.contains({&typeface, glyph}); }

private:
    /// The texture being filled, row by row.
    struct Page {
        TextureFormat format;
        int side;
        TexturePtr texture{};
        int x = 0;
        int y = 0;
        int rowHeight = 0;

        void MakeRoom(int width, int height);
    };

    Page m_fields{TextureFormat::Distance, 2048};
    Page m_colours{TextureFormat::Color, 1024};
    std::map<std::pair<Typeface*, uint32_t>, Entry> m_entries;
};
