#include "engine/core/Strings.h"

#include <unicode/coll.h>
#include <unicode/uchar.h>
#include <unicode/utf16.h>
#include <unicode/utf8.h>

#include <algorithm>
#include <charconv>
#include <memory>

namespace Strings {
namespace {

constexpr char32_t kReplacement = 0xFFFD;
constexpr size_t npos = std::string_view::npos;

template <class FindSeparator>
std::vector<std::string> Cut(std::string_view text, size_t separatorSize, Empties empties, FindSeparator find) {
    std::vector<std::string> pieces;
    for (;;) {
        const size_t end = find(text);
        const std::string_view piece = text.substr(0, end);
        if (!piece.empty() || empties == Empties::Keep) pieces.emplace_back(piece);
        if (end == npos) return pieces;
        text.remove_prefix(end + separatorSize);
    }
}

std::string_view WithoutStart(std::string_view text, std::string_view characters) {
    return text.substr(std::min(text.find_first_not_of(characters), text.size()));
}

std::string_view WithoutEnd(std::string_view text, std::string_view characters) {
    return text.substr(0, text.find_last_not_of(characters) + 1);
}

/// Negative for a malformed sequence.
UChar32 Decode(std::string_view text, size_t& offset) {
    UChar32 codePoint = 0;
    U8_NEXT(text.data(), offset, text.size(), codePoint);
    return codePoint;
}

std::string MapCodePoints(std::string_view text, UChar32 (*map)(UChar32)) {
    std::string mapped;
    mapped.reserve(text.size());
    for (size_t offset = 0; offset < text.size();) AppendCodePoint(mapped, map(NextCodePoint(text, offset)));
    return mapped;
}

enum class Extent { Whole, Prefix };

template <class T, class... Base>
std::optional<T> ReadNumber(std::string_view text, Extent extent, Base... base) {
    text = WithoutEnd(WithoutStart(text, kWhiteSpace), kWhiteSpace);
    if (text.starts_with('+') && !text.starts_with("+-")) text.remove_prefix(1);
    T value{};
    const char* last = text.data() + text.size();
    const auto [end, error] = std::from_chars(text.data(), last, value, base...);
    if (error != std::errc() || (extent == Extent::Whole && end != last)) return std::nullopt;
    return value;
}

}  // namespace

std::vector<std::string> Split(std::string_view text, char separator, Empties empties) {
    return Split(text, std::string_view(&separator, 1), empties);
}

std::vector<std::string> Split(std::string_view text, std::string_view separator, Empties empties) {
    return Cut(text, separator.size(), empties,
               [&](std::string_view rest) { return separator.empty() ? npos : rest.find(separator); });
}

std::vector<std::string> SplitAny(std::string_view text, std::string_view separators, Empties empties) {
    return Cut(text, 1, empties, [&](std::string_view rest) { return rest.find_first_of(separators); });
}

std::string Trim(std::string_view text, std::string_view characters) {
    return std::string(WithoutEnd(WithoutStart(text, characters), characters));
}

std::string TrimStart(std::string_view text, std::string_view characters) {
    return std::string(WithoutStart(text, characters));
}

std::string TrimEnd(std::string_view text, std::string_view characters) {
    return std::string(WithoutEnd(text, characters));
}

bool IsBlank(std::string_view text) {
    for (size_t offset = 0; offset < text.size();) {
        if (!u_isUWhiteSpace(NextCodePoint(text, offset))) return false;
    }
    return true;
}

std::string Replace(std::string_view text, std::string_view from, std::string_view to) {
    std::string replaced;
    for (size_t found; !from.empty() && (found = text.find(from)) != npos; text.remove_prefix(found + from.size())) {
        replaced.append(text.substr(0, found)).append(to);
    }
    return replaced.append(text);
}

std::string PadLeft(std::string_view text, size_t width, char fill) {
    return std::string(width - std::min(width, Utf16Length(text)), fill).append(text);
}

std::string PadRight(std::string_view text, size_t width, char fill) {
    return std::string(text).append(width - std::min(width, Utf16Length(text)), fill);
}

std::string ToLower(std::string_view text) {
    return MapCodePoints(text, u_tolower);
}
std::string ToUpper(std::string_view text) {
    return MapCodePoints(text, u_toupper);
}
bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    return ToUpper(a) == ToUpper(b);
}
bool ContainsIgnoreCase(std::string_view text, std::string_view part) {
    return Contains(ToUpper(text), ToUpper(part));
}

int Collate(std::string_view a, std::string_view b) {
    UErrorCode status = U_ZERO_ERROR;
    static const std::unique_ptr<icu::Collator> collator(icu::Collator::createInstance(icu::Locale::getRoot(), status));
    return collator ? collator->compareUTF8(a, b, status) : a.compare(b);
}

char32_t NextCodePoint(std::string_view text, size_t& offset) {
    const UChar32 codePoint = Decode(text, offset);
    return codePoint < 0 ? kReplacement : codePoint;
}

void AppendCodePoint(std::string& text, char32_t codePoint) {
    if (codePoint > UCHAR_MAX_VALUE || U_IS_SURROGATE(codePoint)) codePoint = kReplacement;
    char bytes[U8_MAX_LENGTH];
    size_t length = 0;
    U8_APPEND_UNSAFE(bytes, length, codePoint);
    text.append(bytes, length);
}

size_t CodePointCount(std::string_view text) {
    size_t count = 0;
    for (size_t offset = 0; offset < text.size(); ++count) Decode(text, offset);
    return count;
}

size_t Utf16Length(std::string_view text) {
    size_t length = 0;
    for (size_t offset = 0; offset < text.size();) length += U16_LENGTH(NextCodePoint(text, offset));
    return length;
}

std::string Utf16Substring(std::string_view text, size_t start, size_t length) {
    std::string part;
    size_t unit = 0;
    for (size_t offset = 0; offset < text.size();) {
        const char32_t codePoint = NextCodePoint(text, offset);
        const bool started = unit >= start;
        unit += U16_LENGTH(codePoint);
        if (!started) continue;
        if (unit - start > length) break;
        AppendCodePoint(part, codePoint);
    }
    return part;
}

std::u16string ToUtf16(std::string_view text) {
    std::u16string units;
    for (size_t offset = 0; offset < text.size();) {
        const char32_t codePoint = NextCodePoint(text, offset);
        if (U_IS_BMP(codePoint)) {
            units += static_cast<char16_t>(codePoint);
        } else {
            units += {U16_LEAD(codePoint), U16_TRAIL(codePoint)};
        }
    }
    return units;
}

std::u32string ToUtf32(std::string_view text) {
    std::u32string codePoints;
    for (size_t offset = 0; offset < text.size();) codePoints += NextCodePoint(text, offset);
    return codePoints;
}

std::string FromUtf16(std::u16string_view text) {
    std::string bytes;
    for (size_t offset = 0; offset < text.size();) {
        UChar32 codePoint = 0;
        U16_NEXT(text.data(), offset, text.size(), codePoint);
        AppendCodePoint(bytes, codePoint);
    }
    return bytes;
}

std::string FromUtf32(std::u32string_view text) {
    std::string bytes;
    for (const char32_t codePoint : text) AppendCodePoint(bytes, codePoint);
    return bytes;
}

bool IsValidUtf8(std::string_view text) {
    for (size_t offset = 0; offset < text.size();) {
        if (Decode(text, offset) < 0) return false;
    }
    return true;
}

std::optional<int> ParseInt(std::string_view text) {
    return ReadNumber<int>(text, Extent::Whole);
}
std::optional<int64_t> ParseLong(std::string_view text) {
    return ReadNumber<int64_t>(text, Extent::Whole);
}
std::optional<uint64_t> ParseULong(std::string_view text) {
    return ReadNumber<uint64_t>(text, Extent::Whole);
}
std::optional<uint64_t> ParseHex(std::string_view text) {
    return ReadNumber<uint64_t>(text, Extent::Whole, 16);
}
std::optional<float> ParseFloat(std::string_view text) {
    return ReadNumber<float>(text, Extent::Whole);
}
std::optional<double> ParseDouble(std::string_view text) {
    return ReadNumber<double>(text, Extent::Whole);
}

std::optional<bool> ParseBool(std::string_view text) {
    const std::string word = ToLower(Trim(text));
    if (word == "true") return true;
    if (word == "false") return false;
    return std::nullopt;
}

int ToInt(std::string_view text, int fallback) {
    return ReadNumber<int>(text, Extent::Prefix).value_or(fallback);
}
int64_t ToLong(std::string_view text, int64_t fallback) {
    return ReadNumber<int64_t>(text, Extent::Prefix).value_or(fallback);
}
float ToFloat(std::string_view text, float fallback) {
    return ReadNumber<float>(text, Extent::Prefix).value_or(fallback);
}
double ToDouble(std::string_view text, double fallback) {
    return ReadNumber<double>(text, Extent::Prefix).value_or(fallback);
}

}  // namespace Strings
