#include "framework/services/text/nvInteger.h"

#include <algorithm>
#include <cctype>

#include "engine/core/Format.h"
#include "engine/core/Numbers.h"
#include "engine/core/Strings.h"
#include "engine/text/Unicode.h"
#include "framework/services/language/nvLangMng.h"

int nvInteger::Parse(std::string_view text) {
    int value = 0;
    bool negative = false;
    bool seenDigit = false;
    for (size_t offset = 0; offset < text.size();) {
        const char32_t character = Strings::NextCodePoint(text, offset);
        if (character == '.' && seenDigit) break;
        if (character == '-') negative = true;
        if (const int digit = Unicode::DigitValue(character); digit >= 0) {
            value = Numbers::WrapAdd(Numbers::WrapMultiply(value, 10), digit);
            seenDigit = true;
        }
    }
    return negative ? Numbers::WrapNegate(value) : value;
}

std::string nvInteger::ToComma(int number) {
    return Format("{0:n0}", number);
}

std::string nvInteger::ToComma(std::string_view text) {
    return ToComma(Parse(text));
}

std::string nvInteger::ToPercent(std::string_view digits) {
    std::string text(digits);
    if (const size_t point = text.find('.'); point != std::string::npos)
        text.replace(point, 1, CurrentNumberSeparators().decimal);
    return Format(nvLangMng::GetText("NUMBER_PERCENT", "{0}%"), text);
}

std::string nvInteger::ToShare(std::string_view text) {
    const std::string kept = Strings::Trim(text);
    const std::string_view trimmed = kept;
    if (trimmed.size() < 2 || trimmed.back() != '%') return std::string(text);
    const size_t start = trimmed.front() == '+' || trimmed.front() == '-' ? 1 : 0;
    const std::string_view digits = trimmed.substr(start, trimmed.size() - 1 - start);
    const bool number =
        !digits.empty() && std::isdigit(static_cast<unsigned char>(digits.front())) &&
        std::ranges::all_of(digits, [](char c) { return std::isdigit(static_cast<unsigned char>(c)) || c == '.'; });
    if (!number) return std::string(text);
    return std::string(trimmed.substr(0, start)) + ToPercent(digits);
}
