#pragma once

#include <functional>
#include <string>

#include "engine/io/Wire.h"

class Object;

/// Each player id's own key at the server, which signs every request that names the player. The server gives a key at
/// the first request that needs one, and to that id only once; the keys are kept with the save, so that a save moved to
/// another device still speaks for its player.
namespace ServerPass {

using Signer = std::function<void(Wire::Fields& fields)>;

/// Where the keys are kept: the text of a JSON object from player id to key. Unset, in the preferences. `Write` answers
/// whether the text is on the disk.
struct Keeping {
    std::function<std::string()> Read;
    std::function<bool(const std::string&)> Write;
};
void Keep(Keeping keeping);

/// The player's key, or an empty text while it has none.
std::string KeyOf(const std::string& userId);
/// Calls `then` with a signer once the player's key is known (at once when it is), asking the server for one first when
/// there is none. Without a key (offline, the id's key is elsewhere, or its claim cannot be saved yet) the signer adds
/// nothing and the server refuses.
void WithKey(const Object* owner, const std::string& userId, std::function<void(const Signer& sign)> then);
/// Adds "stamp", "nonce" and, last, "auth": the key's signature of all the fields before it.
void Sign(Wire::Fields& fields, const std::string& key);
/// What the player can tell support in place of the id; empty while it has no key.
std::string SupportTag(const std::string& userId);

}  // namespace ServerPass
