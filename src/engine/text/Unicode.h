#pragma once

#include <string>
#include <string_view>

/// Classes of characters, and the orders and forms in which they are written.
namespace Unicode {

bool IsWhiteSpace(char32_t character);
bool IsLetterOrDigit(char32_t character);
/// The value of a decimal digit of any script, or -1.
int DigitValue(char32_t character);
/// An accent or vowel sign that sits on the character before it.
bool IsMark(char32_t character);

/// The nearest boundary between whole characters, as a reader counts them, before or after a byte offset.
std::size_t PreviousBoundary(std::string_view text, std::size_t offset);
std::size_t NextBoundary(std::string_view text, std::size_t offset);

/// One line with its Arabic letters in their joined presentation forms, in the order left to right. Marks stay
/// behind their letters, and brackets are mirrored.
std::string ShapeArabic(std::string_view line, bool keepDiacritics, bool easternDigits);
/// The characters from last to first, each still followed by its marks.
std::string Reverse(std::string_view text);

}  // namespace Unicode
