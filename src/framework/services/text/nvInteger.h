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
    /// A share, written with a point ("6.25"), as the player's language writes it: with its decimal mark, and its
    /// percent sign where it stands ("6.25%", "6,25 %", "%6,25").
    static std::string ToPercent(std::string_view digits);
    /// A share as the tables and the screens write it, with its sign ("+7%", "-50%", "30%"), as `ToPercent` writes
    /// it ("+%7" in Turkish). Any other text comes back as it is.
    static std::string ToShare(std::string_view text);
};
