#pragma once

#include <string>
#include <string_view>

#include "engine/ui/Label.h"

/// While the language is Arabic, attaches itself to every label that shows Arabic letters, flips a left alignment to
/// the right, and joins and orders the text around its tags. A label on one line gets its text in display order; one
/// that wraps keeps reading order and is set right-to-left, so that its lines come in the right sequence.
class nvArabicPreprocessor final : public TextPreprocessor {
public:
    static constexpr bool SHOW_TASHKEEL = true;
    static constexpr bool ARABIC_HINDU_NUMBERS = false;
    /// Stands in for brackets during shaping: it joins nothing, and moves with the Arabic letters beside it.
    static constexpr char32_t AR_BRACKET_MASK = 0xFE80;

    /// On for "Arabic", off for anything else.
    static void SetLanguage(std::string_view language);

    explicit nvArabicPreprocessor(bool rightToLeft) : m_bRtl(rightToLeft) {}
    std::string PreprocessText(const std::string& text) override;

    /// The text has Arabic letters and has not been shaped.
    static bool NeedsFix(std::string_view text);
    /// Shapes into display order, line by line.
    static std::string FixArabic(std::string_view text);
    static std::string ShapeArabicLogical(std::string_view text);
    /// Shapes one line without tags.
    static std::string Fix(std::string_view text);
    /// Adds the forms that a font needs to draw those characters in Arabic.
    static std::string ExpandFontChars(std::string_view language, std::string_view characters);

private:
    static std::string FixArabicLine(std::string_view line);
    static std::string ArabicFixKeepBrackets(std::string_view text);
    static void AppendLogicalSegment(std::string& output, std::string_view piece);

    bool m_bRtl;
};
