#include "Emoji.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb.h>

#include <cstring>
#include <mutex>
#include <stdexcept>

namespace content {
namespace {

constexpr const char* FontPath = "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf";

class EmojiFont {
public:
    EmojiFont() {
        if (FT_Init_FreeType(&library) || FT_New_Face(library, FontPath, 0, &face) || FT_Select_Size(face, 0))
            throw std::runtime_error("the emoji font is missing: install fonts-noto-color-emoji");
        hb_blob_t* blob = hb_blob_create_from_file(FontPath);
        hb_face_t* tables = hb_face_create(blob, 0);
        shaper = hb_font_create(tables);
        hb_face_destroy(tables);
        hb_blob_destroy(blob);
    }
    EmojiFont(const EmojiFont&) = delete;
    ~EmojiFont() {
        hb_font_destroy(shaper);
        FT_Done_FreeType(library);
    }

    Picture Draw(const std::string& text) {
        const std::lock_guard lock(mutex);
        const unsigned glyph = GlyphOf(text);
        if (glyph == 0 || FT_Load_Glyph(face, glyph, FT_LOAD_COLOR) ||
            face->glyph->bitmap.pixel_mode != FT_PIXEL_MODE_BGRA)
            throw std::invalid_argument('"' + text + "\" is not one emoji of the font");

        // Glyphs are a little wider than tall, with nothing in the extra columns.
        const FT_Bitmap& bitmap = face->glyph->bitmap;
        const int side = static_cast<int>(std::min(bitmap.width, bitmap.rows));
        const int margin = (static_cast<int>(bitmap.width) - side) / 2;
        Picture picture(side, side);
        for (int y = 0; y < side; ++y)
            std::memcpy(picture.Pixels() + y * side, bitmap.buffer + y * bitmap.pitch + margin * 4, side * 4);
        cairo_surface_mark_dirty(picture.Surface());
        return picture;
    }

private:
    unsigned GlyphOf(const std::string& text) const {
        hb_buffer_t* buffer = hb_buffer_create();
        hb_buffer_set_flags(buffer, HB_BUFFER_FLAG_REMOVE_DEFAULT_IGNORABLES);
        hb_buffer_add_utf8(buffer, text.c_str(), -1, 0, -1);
        hb_buffer_guess_segment_properties(buffer);
        hb_shape(shaper, buffer, nullptr, 0);
        unsigned count = 0;
        const hb_glyph_info_t* glyphs = hb_buffer_get_glyph_infos(buffer, &count);
        const unsigned glyph = count == 1 ? glyphs[0].codepoint : 0;
        hb_buffer_destroy(buffer);
        return glyph;
    }

    std::mutex mutex;
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    hb_font_t* shaper = nullptr;
};

}  // namespace

Picture Emoji(const std::string& text) {
    static EmojiFont font;
    return font.Draw(text);
}

}  // namespace content
