#include "framework/services/text/nvInteger.h"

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
