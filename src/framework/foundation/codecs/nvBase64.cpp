#include "framework/foundation/codecs/nvBase64.h"

#include "engine/core/Codecs.h"
#include "engine/core/Crypto.h"
#include "engine/io/Settings.h"
#include "engine/io/Wire.h"
#include "framework/foundation/codecs/nvZip.h"

namespace nvBase64 {
namespace {

std::string TransportKey() {
    return Settings::GetString("cipher.transportKey");
}

}  // namespace

std::string Encode(std::string_view text) {
    return Codecs::ToBase64(text);
}
std::string Encode(const Fields& fields, std::string_view separator) {
    return Encode(Wire::Join(fields, separator));
}
std::string Decode(std::string_view text) {
    return Codecs::FromBase64(text).value_or("");
}
std::string MD5(std::string_view text) {
    return Crypto::Md5Hex(text);
}

std::string EncodeCrypt(std::string_view text) {
    return Wire::Scramble(text, TransportKey());
}
std::string DecodeCrypt(std::string_view text) {
    return Wire::Unscramble(text, TransportKey());
}
std::string Encrypt(const Fields& fields, std::string_view separator) {
    return EncodeCrypt(Wire::Join(fields, separator));
}

std::string ZipEncrypt(std::string_view text) {
    return EncodeCrypt(nvZip::Compress(text));
}
std::string ZipDecrypt(std::string_view text) {
    return nvZip::UnCompress(DecodeCrypt(text));
}

}  // namespace nvBase64
