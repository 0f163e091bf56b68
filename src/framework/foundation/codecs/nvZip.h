#pragma once

#include <string>
#include <string_view>

/// Raw DEFLATE under a scrambler whose values are the settings "cipher.zip". There is no header and no checksum. Empty
/// input gives empty output, and so does damaged input, with a warning.
namespace nvZip {

/// Levels from 7 pack tightest, 1 to 6 fastest, and lower ones not at all.
std::string Compress(std::string_view bytes, int level = 9);
std::string UnCompress(std::string_view bytes);
/// `UnCompress` as valid UTF-8.
std::string UnCompressString(std::string_view bytes);
std::string CompressBase64(std::string_view text);
std::string UnCompressBase64(std::string_view base64);

/// Scrambles, and unscrambles.
std::string ProcessBytes(std::string_view bytes);

/// Compresses, then scrambles.
std::string EncryptBytes(std::string_view bytes);
std::string DecryptBytes(std::string_view bytes);
/// `DecryptBytes` as valid UTF-8.
std::string Decrypt(std::string_view bytes);
std::string EncryptBase64(std::string_view text);
std::string DecryptBase64(std::string_view base64);

}  // namespace nvZip
