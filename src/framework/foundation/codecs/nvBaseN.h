#pragma once

#include <string>
#include <string_view>

/// Positive integers as short codes.
template <class Alphabet>
class nvBaseN {
public:
    /// Empty for a number below 1.
    static std::string ToString(int number);
    /// 0 for the empty text; wraps beyond 32 bits. Throws std::invalid_argument for a character outside the alphabet.
    static int ToInt(std::string_view code);
};

/// Digits and capitals.
using nvBase36 = nvBaseN<struct Base36Alphabet>;
/// Digits, capitals and small letters.
using nvBase62 = nvBaseN<struct Base62Alphabet>;
/// The invite codes' own alphabet, the setting "cipher.inviteAlphabet".
using nvBaseRnd62 = nvBaseN<struct InviteAlphabet>;
