#pragma once

#include <array>
#include <concepts>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

#include "engine/core/DateTime.h"

/// One argument of `Format`. It borrows texts, so it must not outlive the call. A class becomes an argument by having
/// a member `FormatArg ToFormatArg() const`. Enumerations show as their number, truth values as "True" and "False".
class FormatArg {
public:
    using Value =
        std::variant<std::string_view, std::string, bool, int, int64_t, uint64_t, float, double, DateTime, TimeSpan>;

    FormatArg(std::string_view text) : m_value(text) {}
    FormatArg(const char* text) : m_value(std::string_view(text)) {}
    FormatArg(const std::string& text) : m_value(std::string_view(text)) {}
    FormatArg(std::string&& text) : m_value(std::move(text)) {}
    FormatArg(char character) : m_value(std::string(1, character)) {}
    FormatArg(float number) : m_value(number) {}
    FormatArg(double number) : m_value(number) {}
    FormatArg(DateTime time) : m_value(time) {}
    FormatArg(TimeSpan span) : m_value(span) {}

    template <std::integral T>
    FormatArg(T number) {
        if constexpr (std::is_same_v<T, bool>) {
            m_value = number;
        } else if constexpr (std::is_unsigned_v<T>) {
            m_value = static_cast<uint64_t>(number);
        } else if constexpr (sizeof(T) <= sizeof(int)) {
            m_value = static_cast<int>(number);
        } else {
            m_value = static_cast<int64_t>(number);
        }
    }

    template <class T>
        requires std::is_enum_v<T>
    FormatArg(T value) : m_value(static_cast<int64_t>(value)) {}

    template <class T>
        requires requires(const T& object) { object.ToFormatArg(); }
    FormatArg(const T& object) : FormatArg(object.ToFormatArg()) {}

    const Value& Get() const { return m_value; }

private:
    Value m_value;
};

/// How the player's language writes a grouped number: "1,234.5" in English, "1.234,5" in German.
struct NumberSeparators {
    std::string group = ",";
    std::string decimal = ".";
};
/// Grouped patterns ("n0", "P0", "#,##0") are for the player, and follow these; every other pattern stays the same in
/// every locale. English's until they are set.
void SetNumberSeparators(NumberSeparators separators);
const NumberSeparators& CurrentNumberSeparators();

/// The text of one value, the same in every locale but for the separators of grouped patterns. With no pattern a
/// fraction has the fewest digits that read back as the same number. Number patterns, rounding halves away from zero:
///   "n0" 1,234   "F1" 1234.5   "D2" 07   "X" 4D2   "P0" 50 %   "00" 07   "0.##" 1.5   "#,##0" 1,234
/// Dates and spans take the patterns of their own `ToString`.
std::string ToText(const FormatArg& value, std::string_view pattern = {});

/// `Format` with a list of arguments that is built at run time.
std::string FormatList(std::string_view format, std::span<const FormatArg> arguments);

/// Fills "{index}", "{index:pattern}" and "{index,width:pattern}"; "{{" and "}}" are braces. Formats come from
/// translations and tables, so a malformed placeholder, or one with no argument, stays as it is written.
template <class... Arguments>
std::string Format(std::string_view format, const Arguments&... arguments) {
    return FormatList(format, std::array<FormatArg, sizeof...(Arguments)>{FormatArg(arguments)...});
}
