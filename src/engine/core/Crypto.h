#pragma once

#include <optional>
#include <string>
#include <string_view>

/// Ciphers and digests. Bytes travel in std::string.
namespace Crypto {

// AES with PKCS#7 padding. A key has 16, 24 or 32 bytes and an IV 16; other sizes throw std::invalid_argument.
// Deciphering gives nothing when the length or the padding is wrong.

std::string AesCbcEncrypt(std::string_view plain, std::string_view key, std::string_view iv);
std::optional<std::string> AesCbcDecrypt(std::string_view cipher, std::string_view key, std::string_view iv);
std::string AesEcbEncrypt(std::string_view plain, std::string_view key);
std::optional<std::string> AesEcbDecrypt(std::string_view cipher, std::string_view key);

std::string Md5(std::string_view bytes);
std::string Sha256(std::string_view bytes);
std::string HmacSha256(std::string_view key, std::string_view bytes);
/// The digest in lower-case hexadecimal.
std::string Md5Hex(std::string_view bytes);
std::string Sha256Hex(std::string_view bytes);

/// Unpredictable bytes, for tokens. Play draws from `Random`, which a seed repeats.
std::string RandomBytes(size_t count);
/// Takes the same time wherever the two differ.
bool SecretsEqual(std::string_view a, std::string_view b);

}  // namespace Crypto
