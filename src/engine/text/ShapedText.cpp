#include "engine/text/ShapedText.h"

#include <unicode/ubidi.h>
#include <unicode/ubrk.h>
#include <unicode/uchar.h>

#include <algorithm>

#include "engine/core/Strings.h"
#include "engine/text/FontAsset.h"
#include "engine/text/Typeface.h"
#include "engine/text/Unicode.h"

namespace {

constexpr char32_t kEmojiSelector = 0xFE0F;
constexpr char32_t kJoiner = 0x200D;
constexpr char32_t kVowelSignI = 0x093F;

bool Is(char32_t character, UProperty property) {
    return u_hasBinaryProperty(UChar32(character), property);
}

bool RunsLeftward(char32_t character) {
    const UCharDirection direction = u_charDirection(UChar32(character));
    return direction == U_RIGHT_TO_LEFT || direction == U_RIGHT_TO_LEFT_ARABIC;
}

bool IsHangul(char32_t character) {
    return character >= 0xAC00 && character <= 0xD7A3;
}

/// Katakana, full and half width, with the long vowel mark.
bool IsKatakana(char32_t character) {
    return (character >= 0x30A0 && character <= 0x30FF) || (character >= 0x31F0 && character <= 0x31FF) ||
           (character >= 0xFF66 && character <= 0xFF9F);
}

int Utf16Units(char32_t character) {
    return character > 0xFFFF ? 2 : 1;
}

/// Marks, joiners and spaces stay with the typeface before them, so that they do not cut its run.
Typeface* ChooseTypeface(std::u32string_view text, std::size_t index, Typeface* previous, const FontAsset& font) {
    const char32_t character = text[index];
    if (character < ' ' || character == Markup::kSpriteCharacter) return nullptr;
    const bool selected = index + 1 < text.size() && text[index + 1] == kEmojiSelector;
    if (character > 0x7F || selected) {
        if (Is(character, UCHAR_DEFAULT_IGNORABLE_CODE_POINT)) return previous;
        const bool attached = previous && (Unicode::IsMark(character) || text[index - 1] == kJoiner);
        if (attached && previous->Has(character)) return previous;
        Typeface* emoji = selected || Is(character, UCHAR_EMOJI_PRESENTATION) ? Typeface::Emoji() : nullptr;
        if (emoji && emoji->Has(character)) return emoji;
    }
    if (character == ' ' && previous && !previous->IsColour() && previous->Has(' ')) return previous;
    return font.TypefaceFor(character);
}

/// Keeps the shaper from doing again what a stored text has had done: mirroring, and moving the short i.
char32_t AsStored(char32_t character, bool rightToLeft) {
    if (character == kVowelSignI && Typeface::Devanagari()) {
        return Typeface::kFirstGlyphCode + Typeface::Devanagari()->GlyphOf(character);
    }
    return rightToLeft ? char32_t(u_charMirror(UChar32(character))) : character;
}

}  // namespace

ShapedText::ShapedText(Markup markup, const FontAsset& font, TextOrder order, float letterSpacing)
    : m_markup(std::move(markup)), m_characters(m_markup.characters.size()) {
    std::u32string text = m_markup.characters;
    if (order == TextOrder::Natural) {
        FindLevels();
    } else {
        const bool rightToLeft = order == TextOrder::StoredRightToLeft;
        for (char32_t& character : text) character = AsStored(character, rightToLeft);
        for (Character& character : m_characters) character.level = rightToLeft;
    }

    int first = 0;
    Typeface* current = nullptr;
    for (int i = 0; i < Length(); ++i) {
        Typeface* typeface = ChooseTypeface(text, i, current, font);
        const bool same = typeface == current && m_characters[i].level == m_characters[first].level &&
                          Span(i).size == Span(first).size;
        if (same) continue;
        ShapeRun(text, first, i, current, letterSpacing);
        first = i;
        current = typeface;
    }
    ShapeRun(text, first, Length(), current, letterSpacing);
}

void ShapedText::FindLevels() {
    if (std::ranges::none_of(m_markup.characters, RunsLeftward)) return;
    const std::u16string text = Strings::ToUtf16(Strings::FromUtf32(m_markup.characters));
    UErrorCode status = U_ZERO_ERROR;
    const icu::LocalUBiDiPointer bidi(ubidi_open());
    ubidi_setPara(bidi.getAlias(), text.data(), int32_t(text.size()), UBIDI_DEFAULT_LTR, nullptr, &status);
    if (U_FAILURE(status)) return;
    for (int i = 0, unit = 0; i < Length(); unit += Utf16Units(Code(i++))) {
        m_characters[i].level = ubidi_getLevelAt(bidi.getAlias(), unit);
    }
}

void ShapedText::ShapeRun(std::u32string_view text, int first, int end, Typeface* typeface, float letterSpacing) {
    if (first == end) return;
    if (!typeface) {
        for (int i = first; i < end; ++i) {
            const SpritePtr& sprite = Span(i).sprite;
            if (!sprite || sprite->size.y <= 0) continue;
            m_characters[i].advance = Span(i).size * kSpriteHeight * sprite->size.x / sprite->size.y;
        }
        return;
    }

    const float size = Span(first).size;
    for (int i = first; i < end; ++i) m_characters[i].continues = true;
    for (const ShapedGlyph& glyph : typeface->Shape(text, first, end - first, m_characters[first].level % 2 != 0)) {
        Character& character = m_characters[glyph.cluster];
        if (std::exchange(character.continues, false)) {
            character.firstGlyph = int(m_glyphs.size());
            character.advance = letterSpacing;
        }
        m_glyphs.push_back(
            {typeface, glyph.id, {character.advance - letterSpacing / 2 + glyph.offsetX * size, glyph.offsetY * size}});
        character.advance += glyph.advance * size;
        ++character.glyphCount;
    }
}

bool ShapedText::CanBreakBefore(int index) const {
    if (m_breaks.empty()) FindBreaks();
    return m_breaks[index];
}

void ShapedText::FindBreaks() const {
    m_breaks.resize(Length());
    const std::u16string text = Strings::ToUtf16(Strings::FromUtf32(m_markup.characters));
    UErrorCode status = U_ZERO_ERROR;
    const icu::LocalUBreakIteratorPointer breaks(ubrk_open(UBRK_LINE, "", text.data(), int32_t(text.size()), &status));
    if (U_FAILURE(status)) return;

    int32_t next = ubrk_first(breaks.getAlias());
    for (int i = 0, unit = 0; i < Length(); unit += Utf16Units(Code(i++))) {
        while (next != UBRK_DONE && next < unit) next = ubrk_next(breaks.getAlias());
        if (i == 0 || next != unit || m_characters[i].continues) continue;
        // Korean reads best broken between words, though its syllables would allow more; a Japanese word in katakana
        // is kept whole in the same way.
        const bool held = (Span(i).noBreak && Span(i - 1).noBreak) || (IsHangul(Code(i)) && IsHangul(Code(i - 1))) ||
                          (IsKatakana(Code(i)) && IsKatakana(Code(i - 1)));
        m_breaks[i] = !held;
    }
}
