#pragma once

#include <string>
#include <string_view>

/// The lenient reading of numbers from tables and saves, and their display.
class nvInteger {
public:
    /// Gathers the digits and skips the rest: "1,234" is 1234. A "-" anywhere negates, a "." after a digit ends the
    /// number, and overflow wraps.
    static int Parse(std::string_view text);
    /// "1,234,567".
    static std::string ToComma(int number);
    static std::string ToComma(std::string_view text);
};
