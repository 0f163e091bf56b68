#pragma once

#include <string_view>

namespace StringExtensions {

bool StartsWithIgnoreCase(std::string_view text, std::string_view prefix);
/// Strings the digits together up to a "." that follows one, and skips the rest; a "-" makes it negative. "12.9" is
/// 12, ".5" is 5 and "1a2" is 12.
int ToInt(std::string_view text);

}  // namespace StringExtensions
