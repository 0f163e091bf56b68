#include "platform/HangulComposer.h"

#include <array>
#include <utility>

#include "engine/core/Strings.h"

namespace {

constexpr char32_t kFirstBlock = 0xAC00, kFirstVowelLetter = 0x314F;
constexpr int kVowels = 21, kLasts = 28;

// The letters in the order of the syllable blocks' first and last consonants.
constexpr std::u32string_view kFirsts = U"ㄱㄲㄴㄷㄸㄹㅁㅂㅃㅅㅆㅇㅈㅉㅊㅋㅌㅍㅎ";
constexpr std::u32string_view kLastLetters = U"ㄱㄲㄳㄴㄵㄶㄷㄹㄺㄻㄼㄽㄾㄿㅀㅁㅂㅄㅅㅆㅇㅈㅊㅋㅌㅍㅎ";

struct Pair {
    int first, second, joined;
};
// Vowels by their place among the 21: ㅗ+ㅏ=ㅘ, ㅗ+ㅐ=ㅙ, ㅗ+ㅣ=ㅚ, ㅜ+ㅓ=ㅝ, ㅜ+ㅔ=ㅞ, ㅜ+ㅣ=ㅟ, ㅡ+ㅣ=ㅢ.
constexpr std::array<Pair, 7> kVowelPairs{
    {{8, 0, 9}, {8, 1, 10}, {8, 20, 11}, {13, 4, 14}, {13, 5, 15}, {13, 20, 16}, {18, 20, 19}}};
// Last consonants by their place from 1: ㄳ ㄵ ㄶ ㄺ ㄻ ㄼ ㄽ ㄾ ㄿ ㅀ ㅄ.
constexpr std::array<Pair, 11> kLastPairs{{{1, 19, 3},
                                           {4, 22, 5},
                                           {4, 27, 6},
                                           {8, 1, 9},
                                           {8, 16, 10},
                                           {8, 17, 11},
                                           {8, 19, 12},
                                           {8, 25, 13},
                                           {8, 26, 14},
                                           {8, 27, 15},
                                           {17, 19, 18}}};

int FirstOf(char32_t letter) {
    const size_t at = kFirsts.find(letter);
    return at == std::u32string_view::npos ? -1 : static_cast<int>(at);
}
int LastOf(char32_t letter) {
    const size_t at = kLastLetters.find(letter);
    return at == std::u32string_view::npos ? 0 : static_cast<int>(at) + 1;
}
int VowelOf(char32_t letter) {
    return letter >= kFirstVowelLetter && letter < kFirstVowelLetter + kVowels
               ? static_cast<int>(letter - kFirstVowelLetter)
               : -1;
}
int Join(const auto& pairs, int first, int second) {
    for (const Pair& pair : pairs) {
        if (pair.first == first && pair.second == second) return pair.joined;
    }
    return -1;
}
const Pair* Split(const auto& pairs, int joined) {
    for (const Pair& pair : pairs) {
        if (pair.joined == joined) return &pair;
    }
    return nullptr;
}

void Append(std::string& text, char32_t character) {
    text += Strings::FromUtf32(std::u32string_view(&character, 1));
}

}  // namespace

char32_t HangulComposer::Block() const {
    if (m_first >= 0 && m_vowel >= 0) {
        return kFirstBlock + static_cast<char32_t>((m_first * kVowels + m_vowel) * kLasts + m_last);
    }
    if (m_first >= 0) return kFirsts[static_cast<size_t>(m_first)];
    if (m_vowel >= 0) return kFirstVowelLetter + static_cast<char32_t>(m_vowel);
    return 0;
}

std::string HangulComposer::Composing() const {
    std::string text;
    if (IsComposing()) Append(text, Block());
    return text;
}

std::string HangulComposer::Finish() {
    std::string text = Composing();
    m_first = m_vowel = -1;
    m_last = 0;
    return text;
}

std::string HangulComposer::Type(char32_t character) {
    if (!IsLetter(character)) {
        std::string text = Finish();
        Append(text, character);
        return text;
    }
    const int vowel = VowelOf(character);
    if (vowel < 0) {
        // A consonant ends a syllable that has a vowel as its last, or joins its last into a pair.
        if (m_first >= 0 && m_vowel >= 0) {
            const int last = m_last == 0 ? LastOf(character) : Join(kLastPairs, m_last, LastOf(character));
            if (last > 0) {
                m_last = last;
                return {};
            }
        }
        std::string done = Finish();
        m_first = FirstOf(character);
        // A pair such as ㄳ begins no syllable: it stands alone.
        if (m_first < 0) Append(done, character);
        return done;
    }
    if (m_vowel >= 0 && m_last == 0) {
        if (const int joined = Join(kVowelPairs, m_vowel, vowel); joined >= 0) {
            m_vowel = joined;
            return {};
        }
    }
    if (m_first >= 0 && m_vowel < 0) {
        m_vowel = vowel;
        return {};
    }
    if (m_last > 0) {
        // The last consonant (or the second of a pair) moves on to begin the next syllable.
        int moving = m_last;
        if (const Pair* pair = Split(kLastPairs, m_last)) {
            m_last = pair->first;
            moving = pair->second;
        } else {
            m_last = 0;
        }
        std::string done = Finish();
        m_first = FirstOf(kLastLetters[static_cast<size_t>(moving - 1)]);
        m_vowel = vowel;
        return done;
    }
    std::string done = Finish();
    m_vowel = vowel;
    return done;
}

bool HangulComposer::Erase() {
    if (!IsComposing()) return false;
    if (m_last > 0) {
        const Pair* pair = Split(kLastPairs, m_last);
        m_last = pair ? pair->first : 0;
    } else if (m_vowel >= 0) {
        const Pair* pair = Split(kVowelPairs, m_vowel);
        m_vowel = pair ? pair->first : -1;
    } else {
        m_first = -1;
    }
    return true;
}
