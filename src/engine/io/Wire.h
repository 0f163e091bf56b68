#pragma once

#include <string>
#include <string_view>

#include "engine/core/OrderedMap.h"
#include "engine/io/HttpMessage.h"

/// The pieces of the wire format that the game and its server share: field lists, the scrambler and signatures.
namespace Wire {

using Fields = OrderedMap<std::string, std::string>;

/// The address in the setting "server.<service>". A path is joined to "server.url", or gives an empty text without one.
std::string Address(std::string_view service);

/// "key=value" pairs in order, exactly as they are.
std::string Join(const Fields& fields, std::string_view separator = "&");
/// Percent-encodes only what would end a key or a value early, so that ordinary values travel unchanged.
Fields Escaped(const Fields& fields, std::string_view separator = "&");
/// The inverse of `Join` after `Escaped`. A "+" stays, as Base64 needs. Pieces with no "=" are skipped.
Fields Parse(std::string_view text);
/// The same for a URL-encoded form, in which "+" is a space.
Fields ParseForm(std::string_view text);
HttpFields ToForm(const Fields& fields);

/// XORs the text with the key, which repeats up to its first ";" after the first byte, and gives Base64.
std::string Scramble(std::string_view text, std::string_view key);
/// Empty for what is not Base64.
std::string Unscramble(std::string_view scrambled, std::string_view key);

/// The MD5 of the pattern in the setting "server.signatures.<scheme>", whose "{name}"s are filled from the fields and
/// whose "{salt}" is the setting "server.salt".
std::string Sign(std::string_view scheme, const Fields& fields);

/// The signature, with a player's own key from the server, of the fields in order: HMAC-SHA256 in lower-case hex of
/// `Join` after `Escaped`.
std::string SignWithKey(std::string_view key, const Fields& fields);
/// What the player may tell support in place of the id: eight characters that only the key gives.
std::string SupportTag(std::string_view key);

}  // namespace Wire
