#include "engine/text/Typeface.h"

#include "engine/core/Log.h"
#include "engine/text/DistanceField.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include <hb-ot.h>
#include <hb.h>

#include <algorithm>
#include <map>
#include <unordered_map>

namespace {

constexpr const char* kOwnFamily = "Quicksand";
constexpr const char* kGeneralFamily = "Noto Sans";
/// A rounded face beside our own for the scripts that it lacks: Cyrillic and Greek read in the same soft style. It is
/// broader than ours, and drawn a little smaller so that its words take about the room that ours do.
constexpr const char* kRoundedFamily = "Comfortaa";
constexpr float kRoundedScale = 0.88f;
/// Its bold stems are 0.100 of its em against 0.112 of ours (the mean of our l, n, i and T), and drawn smaller they
/// would read lighter still: each of its outlines grows by the difference, in its own ems, so that a Cyrillic word is
/// as heavy as a Latin one beside it, and no heavier.
constexpr float kRoundedEmbolden = 0.112f / kRoundedScale - 0.100f;

template <class T, void (*Release)(T*)>
using Owned = std::unique_ptr<T, decltype([](T* p) { Release(p); })>;
using Pattern = Owned<FcPattern, FcPatternDestroy>;

/// Everything that is open, in the order in which it must close.
struct Library {
    Library() { FT_Init_FreeType(&freeType); }
    ~Library() {
        byFile.clear();
        FT_Done_FreeType(freeType);
        FcConfigDestroy(config);
    }

    FT_Library freeType = nullptr;
    FcConfig* config = FcInitLoadConfigAndFonts();
    std::map<std::pair<std::string, int>, std::unique_ptr<Typeface>> byFile;
    std::unordered_map<std::string, Typeface*> byFamily;
    std::unordered_map<char32_t, Typeface*> byCharacter;
};

Library& Fonts() {
    static Library library;
    return library;
}

const FcChar8* AsFc(const char* text) {
    return reinterpret_cast<const FcChar8*>(text);
}

/// The installed font nearest to bold `family`; when `character` is not 0, having it counts above all.
Pattern Match(const char* family, char32_t character) {
    const Pattern wanted(FcPatternCreate());
    FcPatternAddString(wanted.get(), FC_FAMILY, AsFc(family));
    FcPatternAddInteger(wanted.get(), FC_WEIGHT, FC_WEIGHT_BOLD);
    if (character != 0) {
        const Owned<FcCharSet, FcCharSetDestroy> characters(FcCharSetCreate());
        FcCharSetAddChar(characters.get(), character);
        FcPatternAddCharSet(wanted.get(), FC_CHARSET, characters.get());
    }
    FcDefaultSubstitute(wanted.get());
    FcResult result{};
    return Pattern(FcFontMatch(Fonts().config, wanted.get(), &result));
}

bool IsOfFamily(FcPattern* font, const std::string& family) {
    FcChar8* name = nullptr;
    for (int i = 0; FcPatternGetString(font, FC_FAMILY, i, &name) == FcResultMatch; ++i) {
        if (FcStrCmpIgnoreCase(name, AsFc(family.c_str())) == 0) return true;
    }
    return false;
}

Typeface* Open(FcPattern* font) {
    FcChar8* file = nullptr;
    int index = 0;
    if (!font || FcPatternGetString(font, FC_FILE, 0, &file) != FcResultMatch) return nullptr;
    FcPatternGetInteger(font, FC_INDEX, 0, &index);
    const std::string path = reinterpret_cast<const char*>(file);
    auto& typeface = Fonts().byFile[{path, index}];
    if (!typeface) typeface = std::make_unique<Typeface>(path, index);
    return typeface.get();
}

/// The family that suits a character's script, which spares a search and keeps a script in one style.
const char* FamilyForScript(char32_t character) {
    // These blocks hold punctuation that belongs to no script.
    if (character >= 0x0600 && character <= 0x06FF) return "Noto Sans Arabic";
    if (character >= 0x0900 && character <= 0x097F) return "Noto Sans Devanagari";
    if (character >= 0x3000 && character <= 0x30FF) return "Noto Sans CJK JP";
    switch (hb_unicode_script(hb_unicode_funcs_get_default(), character)) {
        case HB_SCRIPT_ARABIC: return "Noto Sans Arabic";
        case HB_SCRIPT_THAI: return "Noto Sans Thai";
        case HB_SCRIPT_HANGUL: return "Noto Sans CJK KR";
        case HB_SCRIPT_HAN: return "Noto Sans CJK SC";
        case HB_SCRIPT_CYRILLIC:
        case HB_SCRIPT_GREEK: return kRoundedFamily;
        default: return kGeneralFamily;
    }
}

bool IsGlyphCode(char32_t character) {
    return character >= Typeface::kFirstGlyphCode && character <= Typeface::kLastGlyphCode;
}

hb_bool_t GlyphOrGlyphCode(hb_font_t* font, void*, hb_codepoint_t character, hb_codepoint_t* glyph, void*) {
    if (!IsGlyphCode(character)) return hb_font_get_nominal_glyph(hb_font_get_parent(font), character, glyph);
    *glyph = character - Typeface::kFirstGlyphCode;
    return *glyph < hb_face_get_glyph_count(hb_font_get_face(font));
}

/// Colour bitmaps come at 136 pixels. Halved, they shrink to the size of a line without sparkling.
GlyphPicture HalvedColourPicture(const FT_GlyphSlotRec& slot, float pixelsPerEm) {
    const FT_Bitmap& bitmap = slot.bitmap;
    GlyphPicture picture{{},
                         int(bitmap.width) / 2,
                         int(bitmap.rows) / 2,
                         float(slot.bitmap_left) / 2,
                         float(slot.bitmap_top) / 2,
                         pixelsPerEm / 2};
    picture.pixels.resize(size_t(picture.width) * picture.height * 4);
    uint8_t* out = picture.pixels.data();
    for (int y = 0; y < picture.height; ++y) {
        const uint8_t* upper = bitmap.buffer + 2 * y * bitmap.pitch;
        const uint8_t* lower = upper + bitmap.pitch;
        for (int x = 0; x < picture.width; ++x, upper += 8, lower += 8) {
            const auto sum = [&](int bgra) { return upper[bgra] + upper[bgra + 4] + lower[bgra] + lower[bgra + 4]; };
            const int alpha = sum(3);
            for (const int bgra : {2, 1, 0}) *out++ = uint8_t(alpha == 0 ? 0 : std::min(255, sum(bgra) * 255 / alpha));
            *out++ = uint8_t(alpha / 4);
        }
    }
    return picture;
}

GlyphPicture FieldPicture(FT_Outline& outline) {
    using Point = const FT_Vector*;
    static constexpr auto at = [](Point point) { return Vec2{float(point->x), float(point->y)} / 64; };
    static constexpr auto into = [](void* contours) { return static_cast<Contours*>(contours); };
    const FT_Outline_Funcs follow{
        .move_to = [](Point to, void* contours) { return into(contours)->MoveTo(at(to)), 0; },
        .line_to = [](Point to, void* contours) { return into(contours)->LineTo(at(to)), 0; },
        .conic_to = [](Point a, Point to, void* contours) { return into(contours)->CurveTo(at(a), at(to)), 0; },
        .cubic_to = [](Point a, Point b, Point to,
                       void* contours) { return into(contours)->CurveTo(at(a), at(b), at(to)), 0; },
        .shift = 0,
        .delta = 0};
    Contours contours;
    FT_Outline_Decompose(&outline, &follow, &contours);
    GlyphPicture picture = contours.DistanceField(Typeface::kFieldSpread);
    picture.pixelsPerEm = Typeface::kFieldEm;
    return picture;
}

}  // namespace

struct Typeface::Handles {
    ~Handles() {
        if (outlines) FT_Done_Face(outlines);
    }

    std::string path;
    int index = 0;
    Owned<hb_font_t, hb_font_destroy> font;
    float unitsPerEm = 1;
    /// Of the glyphs against the size asked for.
    float scale = 1;
    /// How much wider each stroke is drawn than the font has it, in its ems.
    float embolden = 0;
    bool colour = false;
    /// Opened at the first glyph drawn: measuring needs none.
    FT_Face outlines = nullptr;
};

Typeface* Typeface::Named(const std::string& family) {
    const auto [known, isNew] = Fonts().byFamily.try_emplace(family);
    if (isNew) {
        const Pattern font = Match(family.c_str(), 0);
        if (font && IsOfFamily(font.get(), family)) known->second = Open(font.get());
        if (known->second && family == kRoundedFamily) {
            known->second->m_handles->scale = kRoundedScale;
            known->second->m_handles->embolden = kRoundedEmbolden;
        }
        if (!known->second) Log::Warning("The font \"{}\" is not installed; another stands in for it", family);
    }
    return known->second;
}

Typeface* Typeface::Emoji() {
    return Named("Noto Color Emoji");
}

Typeface* Typeface::Devanagari() {
    return Named("Noto Sans Devanagari");
}

Typeface* Typeface::Covering(char32_t character) {
    if (IsGlyphCode(character) && Devanagari()) return Devanagari();
    const auto [known, isNew] = Fonts().byCharacter.try_emplace(character);
    if (!isNew) return known->second;
    for (const char* family : {kOwnFamily, FamilyForScript(character)}) {
        Typeface* typeface = Named(family);
        if (typeface && typeface->Has(character)) return known->second = typeface;
    }
    return known->second = Open(Match(kGeneralFamily, character).get());
}

Typeface::Typeface(std::string path, int index) : m_handles(std::make_unique<Handles>()) {
    const Owned<hb_blob_t, hb_blob_destroy> file(hb_blob_create_from_file(path.c_str()));
    const Owned<hb_face_t, hb_face_destroy> face(hb_face_create(file.get(), index & 0xFFFF));
    const Owned<hb_font_t, hb_font_destroy> plain(hb_font_create(face.get()));
    const Owned<hb_font_funcs_t, hb_font_funcs_destroy> lookup(hb_font_funcs_create());
    hb_font_funcs_set_nominal_glyph_func(lookup.get(), GlyphOrGlyphCode, nullptr, nullptr);

    m_handles->path = std::move(path);
    m_handles->index = index;
    m_handles->font.reset(hb_font_create_sub_font(plain.get()));
    hb_font_set_funcs(m_handles->font.get(), lookup.get(), nullptr, nullptr);
    m_handles->unitsPerEm = float(hb_face_get_upem(face.get()));
    m_handles->colour = hb_ot_color_has_png(face.get());
}

Typeface::~Typeface() = default;

uint32_t Typeface::GlyphOf(char32_t character) const {
    hb_codepoint_t glyph = 0;
    if (IsGlyphCode(character)) return 0;
    return hb_font_get_nominal_glyph(m_handles->font.get(), character, &glyph) ? glyph : 0;
}

bool Typeface::IsColour() const {
    return m_handles->colour;
}

std::vector<ShapedGlyph> Typeface::Shape(std::u32string_view text, int first, int count, bool rightToLeft) const {
    const Owned<hb_buffer_t, hb_buffer_destroy> owner(hb_buffer_create());
    hb_buffer_t* buffer = owner.get();
    hb_buffer_add_utf32(buffer, reinterpret_cast<const uint32_t*>(text.data()), int(text.size()), first, count);
    hb_buffer_set_direction(buffer, rightToLeft ? HB_DIRECTION_RTL : HB_DIRECTION_LTR);
    // Not the machine's language: a text must look the same everywhere.
    hb_buffer_set_language(buffer, hb_language_from_string("und", -1));
    if (std::ranges::any_of(text.substr(first, count), IsGlyphCode)) hb_buffer_set_script(buffer, HB_SCRIPT_DEVANAGARI);
    hb_buffer_guess_segment_properties(buffer);

    // Latin ligatures would hide the caret's places and make a typewriter stutter.
    const hb_feature_t ligatures{HB_TAG('l', 'i', 'g', 'a'), hb_buffer_get_script(buffer) != HB_SCRIPT_LATIN,
                                 HB_FEATURE_GLOBAL_START, HB_FEATURE_GLOBAL_END};
    hb_shape(m_handles->font.get(), buffer, &ligatures, 1);

    unsigned length = 0;
    const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer, &length);
    const hb_glyph_position_t* places = hb_buffer_get_glyph_positions(buffer, nullptr);
    const float em = m_handles->unitsPerEm / m_handles->scale;
    std::vector<ShapedGlyph> glyphs(length);
    for (unsigned i = 0; i < length; ++i) {
        glyphs[i] = {infos[i].codepoint, int(infos[i].cluster), float(places[i].x_advance) / em,
                     float(places[i].x_offset) / em, float(places[i].y_offset) / em};
    }
    return glyphs;
}

GlyphPicture Typeface::Rasterise(uint32_t glyph) {
    FT_Face& face = m_handles->outlines;
    if (!face) {
        if (FT_New_Face(Fonts().freeType, m_handles->path.c_str(), m_handles->index, &face) != 0) return {};
        if (IsColour())
            FT_Select_Size(face, 0);
        else
            FT_Set_Pixel_Sizes(face, 0, kFieldEm);
    }
    if (IsColour()) {
        if (FT_Load_Glyph(face, glyph, FT_LOAD_COLOR) != 0) return {};
        if (face->glyph->bitmap.pixel_mode != FT_PIXEL_MODE_BGRA) return {};
        return HalvedColourPicture(*face->glyph, face->size->metrics.y_ppem);
    }
    if (FT_Load_Glyph(face, glyph, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) != 0) return {};
    if (m_handles->embolden > 0) {
        const auto strength = FT_Pos(m_handles->embolden * kFieldEm * 64);
        FT_Outline_EmboldenXY(&face->glyph->outline, strength, strength);
    }
    GlyphPicture picture = FieldPicture(face->glyph->outline);
    picture.pixelsPerEm /= m_handles->scale;
    return picture;
}
