#include "engine/text/Unicode.h"

#include <unicode/ubidi.h>
#include <unicode/ubrk.h>
#include <unicode/uchar.h>
#include <unicode/ushape.h>
#include <unicode/utext.h>

#include <algorithm>
#include <stdexcept>

#include "engine/core/Strings.h"

namespace Unicode {
namespace {

constexpr char16_t kFirstPresentationForm = 0xFB50;

std::size_t Boundary(std::string_view text, std::size_t offset, int32_t (*move)(UBreakIterator*, int32_t)) {
    UErrorCode status = U_ZERO_ERROR;
    const icu::LocalUTextPointer source(utext_openUTF8(nullptr, text.data(), int64_t(text.size()), &status));
    const icu::LocalUBreakIteratorPointer breaks(ubrk_open(UBRK_CHARACTER, "", nullptr, 0, &status));
    ubrk_setUText(breaks.getAlias(), source.getAlias(), &status);
    const int32_t found = U_SUCCESS(status) ? move(breaks.getAlias(), int32_t(offset)) : UBRK_DONE;
    return found == UBRK_DONE ? offset : std::size_t(found);
}

bool IsArabicDiacritic(char32_t character) {
    return (character >= 0x064B && character <= 0x065F) || character == 0x0670;
}

/// ICU would give diacritics spacing forms of their own, so the letters are joined without them. A lam-alef ligature
/// leaves a space in the alef's place, which keeps the two texts in step.
std::u16string JoinLetters(std::u16string_view line, bool keepDiacritics, bool easternDigits) {
    std::u16string letters(line);
    std::erase_if(letters, IsArabicDiacritic);
    std::u16string forms(letters.size(), u' ');
    UErrorCode status = U_ZERO_ERROR;
    u_shapeArabic(letters.data(), int32_t(letters.size()), forms.data(), int32_t(forms.size()),
                  U_SHAPE_LETTERS_SHAPE | U_SHAPE_LENGTH_FIXED_SPACES_NEAR | (easternDigits ? U_SHAPE_DIGITS_EN2AN : 0),
                  &status);
    if (U_FAILURE(status)) throw std::runtime_error(u_errorName(status));

    std::u16string joined;
    std::size_t next = 0;
    for (const char16_t character : line) {
        if (IsArabicDiacritic(character)) {
            if (keepDiacritics) joined += character;
        } else if (const char16_t form = forms[next++]; form != u' ' || character == u' ') {
            joined += character >= kFirstPresentationForm ? character : form;
        }
    }
    return joined;
}

}  // namespace

bool IsWhiteSpace(char32_t character) {
    return u_isUWhiteSpace(UChar32(character));
}

bool IsLetterOrDigit(char32_t character) {
    return u_isalnum(UChar32(character));
}

int DigitValue(char32_t character) {
    return u_isdigit(UChar32(character)) ? u_charDigitValue(UChar32(character)) : -1;
}

bool IsMark(char32_t character) {
    return (U_GET_GC_MASK(UChar32(character)) & U_GC_M_MASK) != 0;
}

std::size_t PreviousBoundary(std::string_view text, std::size_t offset) {
    return Boundary(text, offset, ubrk_preceding);
}

std::size_t NextBoundary(std::string_view text, std::size_t offset) {
    return Boundary(text, offset, ubrk_following);
}

std::string ShapeArabic(std::string_view line, bool keepDiacritics, bool easternDigits) {
    if (line.empty()) return {};
    const std::u16string joined = JoinLetters(Strings::ToUtf16(line), keepDiacritics, easternDigits);

    UErrorCode status = U_ZERO_ERROR;
    const icu::LocalUBiDiPointer bidi(ubidi_open());
    std::u16string visual(joined.size(), u' ');
    ubidi_setPara(bidi.getAlias(), joined.data(), int32_t(joined.size()), UBIDI_RTL, nullptr, &status);
    const int32_t length = ubidi_writeReordered(bidi.getAlias(), visual.data(), int32_t(visual.size()),
                                                UBIDI_KEEP_BASE_COMBINING | UBIDI_DO_MIRRORING, &status);
    if (U_FAILURE(status)) throw std::runtime_error(u_errorName(status));
    visual.resize(length);
    return Strings::FromUtf16(visual);
}

std::string Reverse(std::string_view text) {
    const std::u32string characters = Strings::ToUtf32(text);
    std::string reversed;
    for (std::size_t end = characters.size(); end > 0;) {
        std::size_t start = end - 1;
        while (start > 0 && IsMark(characters[start])) --start;
        reversed += Strings::FromUtf32(std::u32string_view(characters).substr(start, end - start));
        end = start;
    }
    return reversed;
}

}  // namespace Unicode
