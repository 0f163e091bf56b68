#include "engine/text/TextLayout.h"

#include <unicode/ubidi.h>
#include <unicode/uchar.h>
#include <unicode/uscript.h>

#include <algorithm>
#include <string_view>

#include "engine/text/FontAsset.h"

namespace {

/// A box made to a text's measure must hold it, whatever rounding did.
constexpr float kSlack = 0.05f;
/// The blank above and below the letters, in ems, which may hang out of a box.
constexpr float kOverhang = 0.3f;
constexpr int kShrinkSteps = 7;

bool Hiragana(char32_t code) {
    return UScriptCode(u_getIntPropertyValue(UChar32(code), UCHAR_SCRIPT)) == USCRIPT_HIRAGANA;
}

bool Han(char32_t code) {
    return UScriptCode(u_getIntPropertyValue(UChar32(code), UCHAR_SCRIPT)) == USCRIPT_HAN;
}

bool IsBlank(char32_t character) {
    return character == ' ' || character == '\n' || character == 0x3000;
}

/// A letter of a script written without spaces between words, which breaks between any two letters.
bool Spaceless(char32_t code) {
    const auto script = UScriptCode(u_getIntPropertyValue(UChar32(code), UCHAR_SCRIPT));
    return script == USCRIPT_HAN || script == USCRIPT_HIRAGANA || script == USCRIPT_KATAKANA ||
           script == USCRIPT_KATAKANA_OR_HIRAGANA || script == USCRIPT_THAI;
}

/// 0, a half or 1 for the three values of either alignment.
template <class Alignment>
float Share(Alignment alignment) {
    return float(alignment) / 2;
}

}  // namespace

void TextLayout::Shape(std::string_view text, const TextStyle& style, TextOrder order) {
    const FontAsset& font = style.font ? *style.font : *FontAsset::Base();
    m_style = style;
    m_fontScale = font.Face().scale;
    m_lineHeight = style.lineSpacing * font.Face().lineHeight / font.Face().pointSize;
    m_text = ShapedText(Markup::Parse(text, style.size, style.richText), font, order, style.letterSpacing);
    m_measuredCount = 0;
}

Vec2 TextLayout::Measure(float width) const {
    if (m_text.Length() == 0) return {};
    for (int i = 0; i < m_measuredCount; ++i) {
        if (m_measured[i].width == width) return m_measured[i].size;
    }
    std::vector<Line> lines;
    const Vec2 size = Break(width / m_fontScale, lines).size * m_fontScale;
    // The newest first, the older one kept beside it.
    m_measured[1] = m_measured[0];
    m_measured[0] = {width, size};
    m_measuredCount = std::min(m_measuredCount + 1, 2);
    return size;
}

int TextLayout::EndOfLine(int first, float width, bool& brokeWord) const {
    float used = 0;
    for (int i = first; i < m_text.Length(); ++i) {
        if (m_text.Code(i) == '\n') return i + 1;
        used += m_text[i].advance;
        if (width <= 0 || used <= width + kSlack || i == first || IsBlank(m_text.Code(i)) || m_text[i].continues)
            continue;
        for (int end = i; end > first; --end) {
            if (m_text.CanBreakBefore(end)) return end;
        }
        brokeWord = true;
        return i;
    }
    return m_text.Length();
}

int TextLayout::VisibleEnd(const Line& line) const {
    int end = line.end;
    while (end > line.first && IsBlank(m_text.Code(end - 1))) --end;
    return end;
}

int TextLayout::TailLetters(int first, int end, bool* hiragana) const {
    int letters = 0;
    bool spaceless = false;
    if (hiragana) *hiragana = true;
    for (int i = first; i < end; ++i) {
        const auto code = UChar32(m_text.Code(i));
        if (m_text.Span(i).sprite || IsBlank(char32_t(code)) || u_iscntrl(code) || u_ispunct(code)) continue;
        if (!u_isalpha(code)) return 0;
        ++letters;
        spaceless = Spaceless(char32_t(code));
        if (hiragana) *hiragana = *hiragana && Hiragana(char32_t(code));
    }
    return spaceless ? letters : 0;
}

bool TextLayout::LoneWord(int first, int end) const {
    const int stop = VisibleEnd(Line{.first = first, .end = end});
    bool letters = false;
    for (int i = first; i < stop; ++i) {
        const auto code = UChar32(m_text.Code(i));
        if (i > first && m_text.CanBreakBefore(i)) return false;
        if (Spaceless(char32_t(code))) return false;
        letters = letters || u_isalpha(code);
    }
    return letters;
}

int TextLayout::StartOfHiraganaRun(int first, int end, int last, float width) const {
    if (end <= first || end >= m_text.Length() || !Hiragana(m_text.Code(end - 1)) || !Hiragana(m_text.Code(end)))
        return -1;
    const auto fits = [&](int start) {
        // A small kana ("っ", "ゃ") sounds with the letter before it and begins no line.
        static constexpr std::u32string_view kSmall = U"ぁぃぅぇぉっゃゅょゎゕゖ";
        if (start <= first || !m_text.CanBreakBefore(start) || kSmall.find(m_text.Code(start)) != kSmall.npos)
            return false;
        const Line tail{.first = start, .end = last};
        float used = 0;
        for (int i = start, stop = VisibleEnd(tail); i < stop; ++i) used += m_text[i].advance;
        return used <= width + kSlack;
    };
    int start = end;
    while (start > first && Hiragana(m_text.Code(start - 1))) --start;
    // The run may be the ending of a word whose stem is in kanji ("集めましょう", "歌ってる"), which goes down with it
    // where it fits; else the run goes alone.
    int stem = start;
    while (stem > first && Han(m_text.Code(stem - 1))) --stem;
    if (stem < start && fits(stem)) return stem;
    return fits(start) ? start : -1;
}

TextLayout::Fit TextLayout::Break(float width, std::vector<Line>& lines) const {
    Fit fit;
    lines.clear();
    const bool wrap = m_style.wrap && width > 0;
    std::vector<int> ends;
    for (int first = 0; first == 0 || first < m_text.Length();) {
        first = EndOfLine(first, wrap ? width : 0, fit.brokeWord);
        ends.push_back(first);
        if (first >= m_text.Length()) break;
    }
    // A word of a script that breaks between letters does not leave its last letter alone on the last line of a
    // paragraph, nor, in Japanese, a last line of kana torn off its word: the word in hiragana that was torn goes
    // down whole where it fits ("交換|できます", not "交換でき|ます"; "集め|ましょう", not "集めま|しょう"), or else
    // the line before gives up a letter at its last break but one.
    for (size_t k = 1; wrap && k < ends.size(); ++k) {
        const bool endsParagraph = k + 1 == ends.size() || m_text.Code(ends[k] - 1) == '\n';
        if (!endsParagraph || m_text.Code(ends[k - 1] - 1) == '\n') continue;
        bool hiragana = false;
        const int tail = TailLetters(ends[k - 1], ends[k], &hiragana);
        if (tail != 1 && !(tail >= 2 && hiragana)) continue;
        const int before = k >= 2 ? ends[k - 2] : 0;
        if (const int start = StartOfHiraganaRun(before, ends[k - 1], ends[k], width); start >= 0) {
            ends[k - 1] = start;
            continue;
        }
        if (tail != 1) continue;
        for (int end = ends[k - 1] - 1; end > before + 1; --end) {
            if (m_text.CanBreakBefore(end)) {
                ends[k - 1] = end;
                break;
            }
        }
    }
    // Nor, in a script written with spaces, does a paragraph end in one word alone ("Feeling lucky? Spin|again!"):
    // the line before gives it its own last word where the two fit together, so that a short text breaks evenly.
    for (size_t k = 1; wrap && !fit.brokeWord && k < ends.size(); ++k) {
        const bool endsParagraph = k + 1 == ends.size() || m_text.Code(ends[k] - 1) == '\n';
        if (!endsParagraph || m_text.Code(ends[k - 1] - 1) == '\n' || !LoneWord(ends[k - 1], ends[k])) continue;
        const int before = k >= 2 ? ends[k - 2] : 0;
        for (int end = ends[k - 1] - 1; end > before; --end) {
            if (!m_text.CanBreakBefore(end)) continue;
            const Line tail{.first = end, .end = ends[k]};
            float used = 0;
            for (int i = end, stop = VisibleEnd(tail); i < stop; ++i) used += m_text[i].advance;
            if (used <= width + kSlack) ends[k - 1] = end;
            break;
        }
    }
    for (size_t k = 0; k < ends.size(); ++k) {
        Line line{.first = k == 0 ? 0 : ends[k - 1], .end = ends[k]};
        float size = line.first == line.end ? m_style.size : 0;
        for (int i = line.first; i < line.end; ++i) size = std::max(size, m_text.Span(i).size);
        for (int i = line.first, end = VisibleEnd(line); i < end; ++i) line.width += m_text[i].advance;
        line.height = size * m_lineHeight;
        line.top = -fit.size.y;
        line.baseline = line.top - (line.height + size * kCapHeight) / 2;
        fit.size = {std::max(fit.size.x, line.width), fit.size.y + line.height};
        lines.push_back(line);
    }
    return fit;
}

bool TextLayout::Fits(Vec2 box, float scale) {
    box = box / scale;
    const Fit fit = Break(box.x, m_lines);
    return !fit.brokeWord && (box.x <= 0 || fit.size.x <= box.x + kSlack) &&
           (box.y <= 0 || fit.size.y - m_style.size * kOverhang <= box.y);
}

float TextLayout::ShrinkToFit(Vec2 box) {
    float tooLarge = m_fontScale;
    if (!m_style.autoSize || m_style.minSize >= m_style.size || Fits(box, tooLarge)) return tooLarge;
    float fitting = m_fontScale * std::max(m_style.minSize, 1.0f) / m_style.size;
    for (int step = 0; step < kShrinkSteps; ++step) {
        const float scale = (fitting + tooLarge) / 2;
        (Fits(box, scale) ? fitting : tooLarge) = scale;
    }
    return fitting;
}

void TextLayout::Place(const Rect& box) {
    m_scale = ShrinkToFit(box.Size());
    const float height = Break(box.width / m_scale, m_lines).size.y * m_scale;
    const float top = box.Max().y - (box.height - height) * Share(m_style.valign);
    m_characters.assign(m_text.Length(), {});
    for (int index = 0; index < int(m_lines.size()); ++index) {
        Line& line = m_lines[index];
        line.width *= m_scale;
        line.height *= m_scale;
        line.top = top + line.top * m_scale;
        line.baseline = top + line.baseline * m_scale;
        line.left = box.x + (box.width - line.width) * Share(m_style.align);
        PlaceCharacters(index);
    }
}

void TextLayout::PlaceCharacters(int lineIndex) {
    const Line& line = m_lines[lineIndex];
    if (line.first == line.end) return;
    const int end = VisibleEnd(line);
    std::vector<UBiDiLevel> levels;
    for (int i = line.first; i < end; ++i) levels.push_back(m_text[i].level);
    std::vector<int32_t> leftToRight(levels.size());
    ubidi_reorderVisual(levels.data(), int32_t(levels.size()), leftToRight.data());

    float x = line.left;
    for (const int32_t position : leftToRight) {
        const float width = m_text[line.first + position].advance * m_scale;
        m_characters[line.first + position] = {lineIndex, x, width};
        x += width;
    }

    // The blanks that end a line hang out of it, on the side where it ends.
    const bool leftward = m_text[line.end - 1].level % 2 != 0;
    if (leftward) x = line.left;
    for (int i = end; i < line.end; ++i) {
        const float width = m_text[i].advance * m_scale;
        m_characters[i] = {lineIndex, leftward ? x - width : x, width};
        x += leftward ? -width : width;
    }
}

int TextLayout::CharacterAt(Vec2 point) const {
    for (int i = 0; i < int(m_characters.size()); ++i) {
        const Character& character = m_characters[i];
        const Line& line = m_lines[character.line];
        if (Rect{character.left, line.top - line.height, character.width, line.height}.Contains(point)) return i;
    }
    return -1;
}

float TextLayout::CaretX(int index) const {
    if (m_characters.empty()) return m_lines.front().left;
    const bool atEnd = index >= m_text.Length();
    index = std::clamp(index, 0, m_text.Length() - 1);
    const bool onRight = atEnd != (m_text[index].level % 2 != 0);
    return m_characters[index].left + (onRight ? m_characters[index].width : 0);
}
