#include "framework/services/text/nvText.h"

#include "engine/core/Regex.h"
#include "engine/core/Strings.h"
#include "engine/text/Unicode.h"

namespace {

int Width(char32_t character) {
    return character < 0x80 ? 1 : character <= 0xFFFF ? 2 : 4;
}

}  // namespace

std::string nvText::GetFormat(std::string_view text) {
    if (Strings::Contains(text, "{0}")) return std::string(text);
    static const Regex number(R"((\d+)(?![^<>]*>))");
    int count = 0;
    return number.Replace(text, [&](const RegexMatch&) { return "{" + std::to_string(count++) + "}"; });
}

int nvText::GetByteLength(std::string_view text) {
    int length = 0;
    int pendingBlanks = 0;
    for (const char32_t character : Strings::ToUtf32(text)) {
        if (!Unicode::IsWhiteSpace(character)) {
            length += pendingBlanks + Width(character);
            pendingBlanks = 0;
        } else if (length > 0) {
            pendingBlanks += Width(character);
        }
    }
    return length;
}

std::string nvText::SubstringByByte(std::string_view text, int budget) {
    std::string result;
    for (const char32_t character : Strings::ToUtf32(text)) {
        if (isRemoveCharacter(character)) continue;
        Strings::AppendCodePoint(result, character);
        if (budget <= Width(character)) break;
        budget -= Width(character);
    }
    return result;
}

std::string nvText::RemoveEmoji(std::string_view text) {
    std::u32string characters = Strings::ToUtf32(text);
    std::erase_if(characters, isRemoveCharacter);
    return Strings::FromUtf32(characters);
}

bool nvText::isRemoveCharacter(char32_t character) {
    const bool needsSurrogates = character > 0xFFFF || (character >= 0xD800 && character <= 0xDFFF);
    return needsSurrogates || Unicode::IsWhiteSpace(character) || is2ByteSpecialCharacter(character);
}

bool nvText::is2ByteSpecialCharacter(char32_t character) {
    return (character >= 0x2000 && character <= 0x206F) || (character >= 0x3000 && character <= 0x303F) ||
           (character >= 0xFE30 && character <= 0xFE4F) || (character >= 0xFF00 && character <= 0xFFEF);
}
