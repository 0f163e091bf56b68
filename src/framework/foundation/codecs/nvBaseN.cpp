#include "framework/foundation/codecs/nvBaseN.h"

#include <stdexcept>

#include "engine/core/Format.h"
#include "engine/io/Settings.h"

struct Base62Alphabet {
    static std::string validCharacters() { return "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"; }
};

struct Base36Alphabet {
    static std::string validCharacters() { return Base62Alphabet::validCharacters().substr(0, 36); }
};

struct InviteAlphabet {
    static std::string validCharacters() {
        std::string characters = Settings::GetString("cipher.inviteAlphabet");
        if (characters.size() < 2) throw std::invalid_argument("the setting cipher.inviteAlphabet is too short");
        return characters;
    }
};

template <class Alphabet>
std::string nvBaseN<Alphabet>::ToString(int number) {
    const std::string digits = Alphabet::validCharacters();
    const int base = static_cast<int>(digits.size());
    std::string code;
    for (; number > 0; number /= base) code.insert(code.begin(), digits[number % base]);
    return code;
}

template <class Alphabet>
int nvBaseN<Alphabet>::ToInt(std::string_view code) {
    const std::string digits = Alphabet::validCharacters();
    size_t number = 0;
    for (const char character : code) {
        const size_t digit = digits.find(character);
        if (digit == digits.npos) throw std::invalid_argument(Format("Not Character: {0}", character));
        number = number * digits.size() + digit;
    }
    return static_cast<int>(number);
}

template class nvBaseN<Base36Alphabet>;
template class nvBaseN<Base62Alphabet>;
template class nvBaseN<InviteAlphabet>;
