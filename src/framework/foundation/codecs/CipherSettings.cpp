#include "framework/foundation/codecs/CipherSettings.h"

#include <stdexcept>

#include "engine/core/Codecs.h"
#include "engine/core/Format.h"
#include "engine/io/Paths.h"
#include "engine/io/Settings.h"

namespace CipherSettings {
namespace {

[[noreturn]] void Refuse(std::string_view key, std::string_view rule) {
    throw std::runtime_error(fmt::format(
        "The setting {} {}. Correct it in cipher.json of {}, or remove it there to use the game's own value.", key,
        rule, Paths::Config().string()));
}

std::string Text(std::string_view key) {
    const Json value = Settings::Get(key);
    if (!value.IsString()) Refuse(key, "must be a text");
    return value.AsString();
}

void Length(std::string_view key, size_t bytes) {
    if (const std::string text = Text(key); text.size() != bytes)
        Refuse(key, fmt::format("must be {} characters long, and is {}", bytes, text.size()));
}

void Hexadecimal(std::string_view key, std::string_view text) {
    if (text.empty() || !Codecs::FromHex(text)) Refuse(key, "must be hexadecimal digits, an even number of them");
}

void Number(std::string_view key) {
    if (!Settings::Get(key).IsNumber()) Refuse(key, "must be a number");
}

}  // namespace

void Check() {
    // AES-256 keys and the CBC block, byte for byte.
    Length("cipher.storeKey", 32);
    Length("cipher.storeIv", 16);
    Length("cipher.storeNameKey", 32);
    if (Text("cipher.transportKey").empty()) Refuse("cipher.transportKey", "must not be empty");
    if (Text("cipher.inviteAlphabet").size() < 2) Refuse("cipher.inviteAlphabet", "must have two characters or more");

    const Json keyBase = Settings::Get("cipher.zip.keyBase");
    if (!keyBase.IsArray() || keyBase.Items().empty()) Refuse("cipher.zip.keyBase", "must be a list of texts");
    std::string joined;
    for (const Json& part : keyBase.Items()) {
        if (!part.IsString()) Refuse("cipher.zip.keyBase", "must be a list of texts");
        joined += part.AsString();
    }
    Hexadecimal("cipher.zip.keyBase", joined);
    Hexadecimal("cipher.zip.mix", Text("cipher.zip.mix"));
    for (const char* key :
         {"cipher.zip.keyMultiplier", "cipher.zip.start", "cipher.zip.walkMultiplier", "cipher.zip.walkAddend"})
        Number(key);
}

}  // namespace CipherSettings
