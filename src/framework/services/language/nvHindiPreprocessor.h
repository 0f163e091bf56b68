#pragma once

#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/text/Typeface.h"
#include "engine/ui/Label.h"

/// While the language is Hindi, attaches itself to every label that shows Devanagari and replaces words and syllables
/// by the glyphs that the content compiler has shaped for them.
class nvHindiPreprocessor final : public TextPreprocessor {
public:
    static constexpr const char* HINDI_TABLE_RESOURCE = "HindiShaping";
    static constexpr char32_t HINDI_PUA_FIRST = Typeface::kFirstGlyphCode;
    static constexpr char32_t HINDI_PUA_LAST = Typeface::kLastGlyphCode;

    struct ShapingTable {
        std::unordered_map<std::u32string, std::u32string> syllables;
        /// These apply only to a whole run of Devanagari.
        std::unordered_map<std::u32string, std::u32string> words;

        /// Lines of a sequence, a tab and its replacement.
        static ShapingTable Parse(std::string_view text);
    };

    /// On for "Hindi", off for anything else.
    static void SetLanguage(std::string_view language);
    std::string PreprocessText(const std::string& text) override;

    /// The text has Devanagari and has not been shaped.
    static bool NeedsFix(std::string_view text);
    /// The packaged table, read at the first call.
    static const ShapingTable& HindiTable();
    static std::string ShapeHindi(std::string_view text, const ShapingTable& table = HindiTable());
    /// The position after the syllable that starts at `position`; `position` itself when none does.
    static size_t HindiSyllableEnd(std::u32string_view text, size_t position);
    /// Moves the short i in front of its consonants, where it is drawn.
    static std::u32string FixHindi(std::u32string syllable);
    /// Adds the glyph codes that a font needs to draw Hindi.
    static std::string ExpandFontChars(std::string_view language, std::string_view characters);

    static bool IsDevanagariConsonant(char32_t character);
    static bool IsHindiRunChar(char32_t character);
    static bool IsHindiMark(char32_t character);
};
