#include "HindiShaping.h"

#include <fontconfig/fontconfig.h>
#include <hb.h>

#include <fstream>
#include <memory>
#include <set>
#include <stdexcept>

#include "engine/core/Regex.h"
#include "engine/core/Strings.h"
#include "engine/text/Typeface.h"

namespace content {
namespace {

constexpr char32_t kFirstConsonant = 0x0915, kLastConsonant = 0x0939;
constexpr char32_t kVirama = 0x094D, kVowelSignI = 0x093F, kAnusvara = 0x0902, kNukta = 0x093C;

template <class T, void (*Release)(T*)>
using Owned = std::unique_ptr<T, decltype([](T* p) { Release(p); })>;
using Font = Owned<hb_font_t, hb_font_destroy>;

/// The file of the font that the game draws Devanagari in.
std::string FontFile() {
    const Owned<FcPattern, FcPatternDestroy> wanted(
        FcNameParse(reinterpret_cast<const FcChar8*>("Noto Sans Devanagari:bold")));
    FcDefaultSubstitute(wanted.get());
    FcResult result{};
    const Owned<FcPattern, FcPatternDestroy> match(FcFontMatch(nullptr, wanted.get(), &result));
    FcChar8* file = nullptr;
    if (!match || FcPatternGetString(match.get(), FC_FILE, 0, &file) != FcResultMatch ||
        !Strings::Contains(reinterpret_cast<const char*>(file), "Devanagari")) {
        throw std::runtime_error("the font Noto Sans Devanagari is not installed (package fonts-noto-core)");
    }
    return reinterpret_cast<const char*>(file);
}

Font OpenFont() {
    const Owned<hb_blob_t, hb_blob_destroy> blob(hb_blob_create_from_file(FontFile().c_str()));
    const Owned<hb_face_t, hb_face_destroy> face(hb_face_create(blob.get(), 0));
    return Font(hb_font_create(face.get()));
}

std::string GlyphCodes(hb_font_t* font, const std::string& sequence) {
    const Owned<hb_buffer_t, hb_buffer_destroy> buffer(hb_buffer_create());
    hb_buffer_add_utf8(buffer.get(), sequence.data(), int(sequence.size()), 0, -1);
    hb_buffer_set_flags(buffer.get(), HB_BUFFER_FLAG_REMOVE_DEFAULT_IGNORABLES);
    hb_buffer_set_language(buffer.get(), hb_language_from_string("und", -1));
    hb_buffer_guess_segment_properties(buffer.get());
    hb_shape(font, buffer.get(), nullptr, 0);

    unsigned count = 0;
    const hb_glyph_info_t* glyphs = hb_buffer_get_glyph_infos(buffer.get(), &count);
    std::string codes;
    for (unsigned i = 0; i < count; ++i)
        Strings::AppendCodePoint(codes, Typeface::kFirstGlyphCode + glyphs[i].codepoint);
    return codes;
}

/// The short i is drawn before its consonants in a shape as wide as they are, so its syllables need entries most.
std::set<std::string> SyllablesWithShortI() {
    std::set<std::string> syllables;
    const auto add = [&](const std::u32string& cluster) {
        syllables.insert(Strings::FromUtf32(cluster + kVowelSignI));
        syllables.insert(Strings::FromUtf32(cluster + kVowelSignI + kAnusvara));
    };
    for (char32_t first = kFirstConsonant; first <= kLastConsonant; ++first) {
        add({first});
        add({first, kNukta});
        for (char32_t second = kFirstConsonant; second <= kLastConsonant; ++second) add({first, kVirama, second});
    }
    return syllables;
}

}  // namespace

std::string HindiShapingTools() {
    const std::string file = FontFile();
    std::ifstream font(file, std::ios::binary);
    return file + "\n" + std::string(std::istreambuf_iterator<char>(font), {}) + "\n" + hb_version_string();
}

std::string MakeHindiShapingTable(std::string_view texts) {
    static const Regex word(R"([\u0900-\u097F][\u0900-\u097F\u200C\u200D]*)");
    std::set<std::string> sequences = SyllablesWithShortI();
    for (const RegexMatch& match : word.Matches(texts)) sequences.insert(match.Value());

    const Font font = OpenFont();
    std::string table;
    for (const std::string& sequence : sequences) table += sequence + "\t" + GlyphCodes(font.get(), sequence) + "\n";
    return table;
}

}  // namespace content
