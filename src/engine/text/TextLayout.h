#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "engine/text/ShapedText.h"
#include "engine/text/TextStyle.h"

/// A text set in a box: shaped once, then broken into lines, shrunk and placed as often as the box changes.
class TextLayout {
public:
    /// The height of a capital letter, in ems. Lines are centred on it.
    static constexpr float kCapHeight = 0.7f;

    struct Line {
        /// Its characters, with the spaces or the line feed that end it.
        int first = 0;
        int end = 0;
        float left = 0;
        float width = 0;
        float top = 0;
        float height = 0;
        float baseline = 0;
    };

    struct Character {
        int line = 0;
        float left = 0;
        float width = 0;
    };

    void Shape(std::string_view text, const TextStyle& style, TextOrder order = TextOrder::Natural);
    /// The size of the text unshrunk, wrapped to `width` unless that is 0.
    Vec2 Measure(float width) const;
    void Place(const Rect& box);

    const ShapedText& Text() const { return m_text; }
    /// Never empty once placed.
    std::span<const Line> Lines() const { return m_lines; }
    /// One for each character of `Text`.
    std::span<const Character> Characters() const { return m_characters; }
    /// Multiplies the lengths of `Text`: below 1 when the text had to shrink.
    float Scale() const { return m_scale; }

    /// The character under a point, or -1.
    int CharacterAt(Vec2 point) const;
    /// Where a caret stands that is before the character `index`, or after the last one.
    float CaretX(int index) const;

private:
    struct Fit {
        Vec2 size;
        bool brokeWord = false;
    };

    Fit Break(float width, std::vector<Line>& lines) const;
    int EndOfLine(int first, float width, bool& brokeWord) const;
    int VisibleEnd(const Line& line) const;
    /// How many letters the characters hold, of a script that breaks between letters, with nothing else but marks;
    /// 0 if they hold anything else. `hiragana` tells whether all of them are hiragana.
    int TailLetters(int first, int end, bool* hiragana = nullptr) const;
    /// Whether the characters hold one word of a script written with spaces, with no break inside it.
    bool LoneWord(int first, int end) const;
    /// Where the run of hiragana that a break at `end` tears begins, within the line from `first`, if the run from
    /// there to `last` fits in `width`, or where the kanji stem of the run begins, if that fits with it; -1 if
    /// neither fits, or the break tears none.
    int StartOfHiraganaRun(int first, int end, int last, float width) const;
    bool Fits(Vec2 box, float scale);
    float ShrinkToFit(Vec2 box);
    void PlaceCharacters(int lineIndex);

    /// The last sizes that `Measure` found, for the widths asked: a layout asks a text's size at its own width and at
    /// none, in each pass, of every text it holds. Forgotten when the text is shaped again.
    struct Measured {
        float width = 0;
        Vec2 size;
    };
    mutable Measured m_measured[2];
    mutable int m_measuredCount = 0;

    ShapedText m_text;
    TextStyle m_style;
    float m_fontScale = 1;
    /// In ems.
    float m_lineHeight = 1;
    std::vector<Line> m_lines;
    std::vector<Character> m_characters;
    float m_scale = 1;
};
