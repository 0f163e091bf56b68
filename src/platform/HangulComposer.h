#pragma once

#include <string>

/// Builds Korean syllables from the letters that a keyboard types one at a time: a first consonant, a vowel and a
/// last consonant make one syllable block, with the double vowels and final pairs that the script has; a vowel after
/// a last consonant takes it over as the next syllable's first. Letters come and go as compatibility letters
/// (U+3131 to U+3163), which the chat's input rules keep as they are.
class HangulComposer {
public:
    /// Takes one typed character and returns the text that it completes (often none). What is not a Korean letter
    /// first completes the syllable being built, and is then returned as it is.
    std::string Type(char32_t character);
    /// The syllable or letter being built, as it shows under the caret.
    std::string Composing() const;
    bool IsComposing() const { return m_first >= 0 || m_vowel >= 0; }
    /// Takes back the last letter of the syllable being built. False when nothing is being built, so the field
    /// erases its own text instead.
    bool Erase();
    /// Ends the syllable being built and returns it.
    std::string Finish();

    static bool IsLetter(char32_t character) { return character >= 0x3131 && character <= 0x3163; }

private:
    char32_t Block() const;

    int m_first = -1;  // the first consonant among the 19, or -1
    int m_vowel = -1;  // the vowel among the 21, or -1
    int m_last = 0;    // the last consonant among the 27, from 1; 0 for none
};
