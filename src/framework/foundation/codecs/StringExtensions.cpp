#include "framework/foundation/codecs/StringExtensions.h"

#include "engine/core/Strings.h"
#include "framework/foundation/codecs/SavedText.h"

bool StringExtensions::StartsWithIgnoreCase(std::string_view text, std::string_view prefix) {
    return Strings::ToUpper(text).starts_with(Strings::ToUpper(prefix));
}

int StringExtensions::ToInt(std::string_view text) {
    return SavedText::IntParse(text.substr(0, text.find('.', text.find_first_of("0123456789"))));
}
