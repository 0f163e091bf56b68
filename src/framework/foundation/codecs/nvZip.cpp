#include "framework/foundation/codecs/nvZip.h"

#include <bit>
#include <stdexcept>

#include "engine/core/Codecs.h"
#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/io/Settings.h"

namespace nvZip {
namespace {

std::string WorkingKey(const Json& settings) {
    std::string key = Codecs::FromHex(Strings::Join("", settings["keyBase"].AsStrings())).value_or("");
    const std::string mix = Codecs::FromHex(settings["mix"].AsString()).value_or("");
    if (key.empty() || mix.empty()) throw std::invalid_argument("the settings cipher.zip hold no key");

    const uint32_t multiplier = settings["keyMultiplier"].AsInt();
    for (uint32_t index = 0; index < key.size(); ++index) {
        const uint8_t rotated = std::rotl(static_cast<uint8_t>(key[index]), static_cast<int>(index % 8));
        key[index] = static_cast<char>(mix[index % mix.size()] ^ (index * multiplier) ^ rotated);
    }
    return key;
}

}  // namespace

std::string Compress(std::string_view bytes, int level) {
    if (bytes.empty()) return {};
    return Codecs::Deflate(bytes, level >= 7 ? 9 : level >= 1 ? 1 : 0);
}

std::string UnCompress(std::string_view bytes) {
    if (bytes.empty()) return {};
    std::optional<std::string> plain = Codecs::Inflate(bytes);
    if (!plain) Log::Warning("[nvZip] {} bytes of compressed data are damaged, and read as empty", bytes.size());
    return std::move(plain).value_or("");
}

std::string UnCompressString(std::string_view bytes) {
    std::string text = UnCompress(bytes);
    return Strings::IsValidUtf8(text) ? text : Strings::FromUtf32(Strings::ToUtf32(text));
}

std::string CompressBase64(std::string_view text) {
    return Codecs::ToBase64(Compress(text));
}
std::string UnCompressBase64(std::string_view base64) {
    return UnCompressString(Codecs::FromBase64(base64).value_or(""));
}

std::string ProcessBytes(std::string_view bytes) {
    const Json settings = Settings::Get("cipher.zip");
    const std::string key = WorkingKey(settings);
    const uint32_t LCG_A = settings["walkMultiplier"].AsInt();
    const uint32_t LCG_C = settings["walkAddend"].AsInt();
    const auto length = static_cast<uint32_t>(bytes.size());
    const auto keyLength = static_cast<uint32_t>(key.size());

    std::string scrambled(bytes);
    uint32_t walk = length ^ keyLength ^ settings["start"].AsInt();
    for (uint32_t index = 0; index < length; ++index) {
        const uint32_t place = walk % keyLength;
        scrambled[index] ^= key[place];
        walk = place * LCG_A + (length ^ index) + LCG_C;
    }
    return scrambled;
}

std::string EncryptBytes(std::string_view bytes) {
    return ProcessBytes(Compress(bytes));
}
std::string DecryptBytes(std::string_view bytes) {
    return UnCompress(ProcessBytes(bytes));
}
std::string Decrypt(std::string_view bytes) {
    return UnCompressString(ProcessBytes(bytes));
}
std::string EncryptBase64(std::string_view text) {
    return Codecs::ToBase64(EncryptBytes(text));
}
std::string DecryptBase64(std::string_view base64) {
    return Decrypt(Codecs::FromBase64(base64).value_or(""));
}

}  // namespace nvZip
