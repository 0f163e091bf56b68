#pragma once

#include <string>
#include <string_view>

/// Formats made from sample texts, and the rules for players' names.
class nvText {
public:
    /// Turns the numbers outside tags into placeholders: "0/10" gives "{0}/{1}". A text with "{0}" stays as it is.
    static std::string GetFormat(std::string_view text);

    /// The display width of the trimmed text: 1 for an ASCII character, 2 for every other UTF-16 unit.
    static int GetByteLength(std::string_view text);
    /// The start of the text up to and including the character that uses up `budget`, counted as `GetByteLength`
    /// does. Characters that a name may not hold are left out and cost nothing.
    static std::string SubstringByByte(std::string_view text, int budget);
    static std::string RemoveEmoji(std::string_view text);

    /// What a name may not hold: emoji, white space and wide punctuation.
    static bool isRemoveCharacter(char32_t character);
    static bool is2ByteSpecialCharacter(char32_t character);
};
