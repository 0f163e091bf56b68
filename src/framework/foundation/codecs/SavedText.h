#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Json.h"

/// What the texts of stores, containers and tables have in common.
namespace SavedText {

/// Writes each of the `reserved` characters as "%" and two hexadecimal digits, so that a text from outside can neither
/// end its entry nor begin another. A "%" is escaped only where it would read as an escape, so ordinary texts stay as
/// they are.
std::string Escape(std::string_view text, std::string_view reserved);
std::string Unescape(std::string_view text, std::string_view reserved);

/// Cuts a text at `terminator`, and each piece at its first "=". Pieces with no "=" are left out.
std::vector<std::pair<std::string_view, std::string_view>> Entries(std::string_view text, char terminator);

/// The fallback for an empty text, and for a damaged one, which is logged under the name `source`.
Json ReadJson(std::string_view text, Json fallback, std::string_view source);

/// Strings every digit together and skips the rest; a "-" anywhere makes it negative. "1.5" is 15. Wraps around.
int64_t LongParse(std::string_view text);
inline int IntParse(std::string_view text) {
    return static_cast<int>(LongParse(text));
}

}  // namespace SavedText
