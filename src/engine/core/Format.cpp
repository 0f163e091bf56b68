#include "engine/core/Format.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <optional>
#include <utility>

#include "engine/core/Strings.h"

namespace {

constexpr size_t npos = std::string_view::npos;
constexpr int kMaxWidth = 999;

/// A number as decimal digits, so that rounding sees what a reader sees: 2.675 is a half, whatever its binary form.
struct Decimal {
    bool negative = false;
    std::string digits;  // No zeros at either end; empty for zero.
    int point = 0;       // How many digits stand before the decimal point; may lie outside them.

    template <class T>
    static Decimal Of(T number) {
        char buffer[40];
        std::string_view text;
        if constexpr (std::is_floating_point_v<T>) {
            text = {buffer, std::to_chars(buffer, std::end(buffer), number, std::chars_format::scientific).ptr};
        } else {
            text = {buffer, std::to_chars(buffer, std::end(buffer), number).ptr};
        }
        Decimal result;
        result.negative = text.starts_with('-');
        const size_t exponent = text.find('e');
        std::ranges::copy_if(text.substr(0, exponent), std::back_inserter(result.digits),
                             [](char c) { return c >= '0' && c <= '9'; });
        result.point = exponent == npos ? result.Size() : Strings::ToInt(text.substr(exponent + 1)) + 1;
        result.DropZeros();
        return result;
    }

    int Size() const { return static_cast<int>(digits.size()); }
    char DigitAt(int index) const { return index >= 0 && index < Size() ? digits[index] : '0'; }
    std::string Sign() const { return negative ? "-" : ""; }

    void DropZeros() {
        digits.erase(digits.find_last_not_of('0') + 1);
        if (digits.empty()) *this = {};
    }

    void Round(int decimals) {
        const int kept = point + decimals;
        if (kept >= Size()) return;
        const bool up = DigitAt(kept) >= '5';
        digits.resize(std::max(kept, 0));
        if (up) {
            digits.erase(digits.find_last_not_of('9') + 1);
            if (digits.empty()) {
                digits = "1";
                ++point;
            } else {
                ++digits.back();
            }
        }
        DropZeros();
    }
};

struct NumberLayout {
    int minWhole = 1;
    int minDecimals = 0;
    int maxDecimals = 0;
    bool grouped = false;
    bool percent = false;
    std::string prefix = {};
    std::string suffix = {};
};

NumberSeparators& Separators() {
    static NumberSeparators separators;
    return separators;
}

std::string Lay(Decimal number, const NumberLayout& layout) {
    if (layout.percent && !number.digits.empty()) number.point += 2;
    number.Round(layout.maxDecimals);

    const NumberSeparators& separators = Separators();
    std::string text = number.Sign() + layout.prefix;
    for (int place = std::max(number.point, layout.minWhole); place > 0; --place) {
        text += number.DigitAt(number.point - place);
        if (layout.grouped && place > 1 && place % 3 == 1) text += separators.group;
    }
    const int decimals = std::max(layout.minDecimals, number.Size() - number.point);
    if (decimals > 0) text += layout.grouped ? separators.decimal : ".";
    for (int place = 0; place < decimals; ++place) text += number.DigitAt(number.point + place);
    return text + layout.suffix;
}

/// Plain notation while it is short, else as 1.5E+20.
std::string Shortest(Decimal number, int maxWhole) {
    if (number.point > -4 && number.point <= maxWhole) return Lay(number, {.maxDecimals = kMaxWidth});
    const int exponent = std::exchange(number.point, 1) - 1;
    return Lay(number, {.maxDecimals = kMaxWidth}) + (exponent < 0 ? "E-" : "E+") + ToText(std::abs(exponent), "00");
}

NumberLayout CustomLayout(std::string_view pattern) {
    NumberLayout layout{.minWhole = 0};
    bool inNumber = false;
    bool inFraction = false;
    for (size_t index = 0; index < pattern.size(); ++index) {
        const char c = pattern[index];
        if (c == '0' || c == '#') {
            inNumber = true;
            if (inFraction) ++layout.maxDecimals;
            if (inFraction && c == '0') layout.minDecimals = layout.maxDecimals;
            if (!inFraction && (c == '0' || layout.minWhole > 0)) ++layout.minWhole;
        } else if (c == '.') {
            inNumber = inFraction = true;
        } else if (c == ',' && inNumber) {
            layout.grouped = true;
        } else {
            if (c == '%') layout.percent = true;
            if (c == '\\' && index + 1 < pattern.size()) ++index;
            (inNumber ? layout.suffix : layout.prefix) += pattern[index];
        }
    }
    return layout;
}

template <class T>
std::string Hexadecimal(T number, int width, bool upper) {
    char buffer[16];
    const auto end = std::to_chars(buffer, std::end(buffer), static_cast<std::make_unsigned_t<T>>(number), 16).ptr;
    const std::string text = Strings::PadLeft({buffer, end}, width, '0');
    return upper ? Strings::ToUpper(text) : text;
}

template <class T>
std::string NumberText(T number, std::string_view pattern) {
    if constexpr (std::is_floating_point_v<T>) {
        if (std::isnan(number)) return "NaN";
        if (std::isinf(number)) return number > 0 ? "Infinity" : "-Infinity";
        if (pattern.empty()) return Shortest(Decimal::Of(number), std::is_same_v<T, float> ? 9 : 15);
    } else {
        if (pattern.empty()) return std::to_string(number);
    }

    const bool standard = pattern.size() <= 3 && pattern.find_first_not_of("0123456789", 1) == npos;
    const int width = Strings::ToInt(pattern.substr(1), 0);
    const int decimals = Strings::ToInt(pattern.substr(1), 2);
    const Decimal decimal = Decimal::Of(number);
    switch (standard ? std::toupper(static_cast<unsigned char>(pattern[0])) : 0) {
        case 'D': return Lay(decimal, {.minWhole = std::max(width, 1)});
        case 'F': return Lay(decimal, {1, decimals, decimals});
        case 'N': return Lay(decimal, {1, decimals, decimals, true});
        case 'P': return Lay(decimal, {1, decimals, decimals, true, true, "", " %"});
        case 'G':
        case 'R': return NumberText(number, {});
        case 'X':
            if constexpr (std::is_integral_v<T>) return Hexadecimal(number, width, pattern[0] == 'X');
            return NumberText(number, {});
        default: return Lay(decimal, CustomLayout(pattern));
    }
}

/// The text for what stands between the braces of a placeholder.
std::optional<std::string> Fill(std::string_view placeholder, std::span<const FormatArg> arguments) {
    const size_t colon = placeholder.find(':');
    const std::string_view head = placeholder.substr(0, colon);
    const size_t comma = head.find(',');
    const std::optional<uint64_t> index = Strings::ParseULong(head.substr(0, comma));
    const std::optional<int> width = comma == npos ? 0 : Strings::ParseInt(head.substr(comma + 1));
    if (!index || *index >= arguments.size() || !width || *width < -kMaxWidth || *width > kMaxWidth)
        return std::nullopt;

    std::string text = ToText(arguments[*index], colon == npos ? "" : placeholder.substr(colon + 1));
    if (*width == 0) return text;
    return *width > 0 ? Strings::PadLeft(text, *width) : Strings::PadRight(text, -*width);
}

}  // namespace

void SetNumberSeparators(NumberSeparators separators) {
    Separators() = std::move(separators);
}

const NumberSeparators& CurrentNumberSeparators() {
    return Separators();
}

std::string ToText(const FormatArg& value, std::string_view pattern) {
    return std::visit(
        [&]<class T>(const T& held) -> std::string {
            if constexpr (std::is_same_v<T, bool>) {
                return held ? "True" : "False";
            } else if constexpr (std::is_arithmetic_v<T>) {
                return NumberText(held, pattern);
            } else if constexpr (std::is_convertible_v<T, std::string_view>) {
                return std::string(held);
            } else {
                return held.ToString(pattern);
            }
        },
        value.Get());
}

std::string FormatList(std::string_view format, std::span<const FormatArg> arguments) {
    std::string text;
    for (size_t brace; (brace = format.find_first_of("{}")) != npos;) {
        text += format.substr(0, brace);
        format.remove_prefix(brace);

        const bool doubled = format.starts_with("{{") || format.starts_with("}}");
        const size_t close = doubled || format[0] == '}' ? npos : format.find('}');
        if (const auto filled = close == npos ? std::nullopt : Fill(format.substr(1, close - 1), arguments)) {
            text += *filled;
            format.remove_prefix(close + 1);
        } else {
            text += format[0];
            format.remove_prefix(doubled ? 2 : 1);
        }
    }
    return text.append(format);
}
