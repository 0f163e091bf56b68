#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// Everyday work on UTF-8 texts. Nothing here throws or depends on the locale.
namespace Strings {

enum class Empties { Keep, Drop };

/// With `Empties::Keep`, n separators give n + 1 pieces, so an empty text gives one empty piece.
std::vector<std::string> Split(std::string_view text, char separator, Empties empties = Empties::Keep);
std::vector<std::string> Split(std::string_view text, std::string_view separator, Empties empties = Empties::Keep);
/// Cuts at each of the ASCII characters in `separators`.
std::vector<std::string> SplitAny(std::string_view text, std::string_view separators, Empties empties = Empties::Keep);

/// Joins a range of texts or of integers.
template <class Range>
std::string Join(std::string_view separator, const Range& pieces) {
    std::string joined;
    bool first = true;
    for (const auto& piece : pieces) {
        if (!first) joined += separator;
        first = false;
        if constexpr (requires { std::to_string(+piece); }) {
            joined += std::to_string(piece);
        } else {
            joined += piece;
        }
    }
    return joined;
}

inline constexpr std::string_view kWhiteSpace = " \t\r\n\v\f";

std::string Trim(std::string_view text, std::string_view characters = kWhiteSpace);
std::string TrimStart(std::string_view text, std::string_view characters = kWhiteSpace);
std::string TrimEnd(std::string_view text, std::string_view characters = kWhiteSpace);
/// True for an empty text and for one made of Unicode white space only.
bool IsBlank(std::string_view text);

/// Replaces every occurrence. An empty `from` changes nothing.
std::string Replace(std::string_view text, std::string_view from, std::string_view to);
std::string PadLeft(std::string_view text, size_t width, char fill = ' ');
std::string PadRight(std::string_view text, size_t width, char fill = ' ');

inline bool Contains(std::string_view text, std::string_view part) {
    return text.find(part) != std::string_view::npos;
}
inline bool Contains(std::string_view text, char character) {
    return text.find(character) != std::string_view::npos;
}

/// Maps each code point by itself, the same in every language.
std::string ToLower(std::string_view text);
std::string ToUpper(std::string_view text);
bool EqualsIgnoreCase(std::string_view a, std::string_view b);
/// Below, at or above 0 as `a` comes before, with or after `b` in a dictionary: "a" < "B" < "c".
int Collate(std::string_view a, std::string_view b);
bool ContainsIgnoreCase(std::string_view text, std::string_view part);

// Unicode. A malformed sequence reads as U+FFFD.

/// Reads the code point at `offset`, which must lie inside the text, and moves `offset` past it.
char32_t NextCodePoint(std::string_view text, size_t& offset);
void AppendCodePoint(std::string& text, char32_t codePoint);
size_t CodePointCount(std::string_view text);
size_t Utf16Length(std::string_view text);
/// The part that starts at UTF-16 unit `start` and is at most `length` units long. Never cuts a character in two.
std::string Utf16Substring(std::string_view text, size_t start, size_t length = std::string_view::npos);
std::u16string ToUtf16(std::string_view text);
std::u32string ToUtf32(std::string_view text);
std::string FromUtf16(std::u16string_view text);
std::string FromUtf32(std::u32string_view text);
bool IsValidUtf8(std::string_view text);

// Strict readings: the whole text, apart from white space around it, is one number in range, with an optional sign.

std::optional<int> ParseInt(std::string_view text);
std::optional<int64_t> ParseLong(std::string_view text);
std::optional<uint64_t> ParseULong(std::string_view text);
std::optional<uint64_t> ParseHex(std::string_view text);
std::optional<float> ParseFloat(std::string_view text);
std::optional<double> ParseDouble(std::string_view text);
/// "true" or "false" in any letter case.
std::optional<bool> ParseBool(std::string_view text);

// Lenient readings: the number that the text begins with ("12px" is 12, "2.5" as an integer is 2), else the fallback.

int ToInt(std::string_view text, int fallback = 0);
int64_t ToLong(std::string_view text, int64_t fallback = 0);
float ToFloat(std::string_view text, float fallback = 0);
double ToDouble(std::string_view text, double fallback = 0);

}  // namespace Strings
