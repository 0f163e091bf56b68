#pragma once

#include <string>
#include <string_view>

#include "engine/core/OrderedMap.h"

/// Base64, and the transport codec that the game shares with its server: XOR with the setting "cipher.transportKey",
/// then Base64. Decoders give the empty text for malformed input.
namespace nvBase64 {

using Fields = OrderedMap<std::string, std::string>;

std::string Encode(std::string_view text);
/// The fields as "key=value", joined by the separator.
std::string Encode(const Fields& fields, std::string_view separator);
std::string Decode(std::string_view text);
/// In lower-case hexadecimal.
std::string MD5(std::string_view text);

std::string EncodeCrypt(std::string_view text);
std::string DecodeCrypt(std::string_view text);
std::string Encrypt(const Fields& fields, std::string_view separator);

/// The transport codec over DEFLATE.
std::string ZipEncrypt(std::string_view text);
std::string ZipDecrypt(std::string_view text);

}  // namespace nvBase64
