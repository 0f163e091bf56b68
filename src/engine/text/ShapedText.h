#pragma once

#include <cstdint>
#include <vector>

#include "engine/text/Markup.h"

class FontAsset;
class Typeface;

enum class TextOrder {
    /// As its scripts are read: the bidirectional algorithm orders it, and letters join.
    Natural,
    /// Already in the order and forms in which it is drawn.
    StoredLeftToRight,
    StoredRightToLeft,
};

/// A text turned into glyphs, not yet broken into lines. Lengths are in design units before any shrinking.
class ShapedText {
public:
    struct Glyph {
        Typeface* typeface = nullptr;
        uint32_t id = 0;
        /// From the left end of its character's baseline.
        Vec2 offset;
    };

    /// Where several characters make one cluster of glyphs, the first has them all and the others continue it.
    struct Character {
        float advance = 0;
        int firstGlyph = 0;
        int glyphCount = 0;
        /// Odd where the text runs from right to left.
        uint8_t level = 0;
        bool continues = false;
    };

    /// An inline picture's height, in ems.
    static constexpr float kSpriteHeight = 1.15f;

    ShapedText() = default;
    ShapedText(Markup markup, const FontAsset& font, TextOrder order, float letterSpacing);

    int Length() const { return int(m_characters.size()); }
    const Character& operator[](int index) const { return m_characters[index]; }
    char32_t Code(int index) const { return m_markup.characters[index]; }
    int SourceOffset(int index) const { return m_markup.origins[index].offset; }
    const TextSpan& Span(int index) const { return m_markup.spans[m_markup.origins[index].span]; }
    const Glyph& GlyphAt(int index) const { return m_glyphs[index]; }
    /// Whether a line may start at this character. Worked out at the first call, which short texts never make.
    bool CanBreakBefore(int index) const;

private:
    void FindLevels();
    void ShapeRun(std::u32string_view text, int first, int end, Typeface* typeface, float letterSpacing);
    void FindBreaks() const;

    Markup m_markup;
    std::vector<Character> m_characters;
    std::vector<Glyph> m_glyphs;
    mutable std::vector<bool> m_breaks;
};
