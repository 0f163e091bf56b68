#pragma once

#include <optional>
#include <string>
#include <string_view>

/// Encodings of bytes, which travel in std::string. A decoder gives nothing for malformed input.
namespace Codecs {

std::string ToBase64(std::string_view bytes);
/// The standard alphabet with its padding. White space is skipped.
std::optional<std::string> FromBase64(std::string_view text);

/// Lower case.
std::string ToHex(std::string_view bytes);
std::optional<std::string> FromHex(std::string_view text);

/// XORs the bytes with a key that repeats up to its first ";". Doing it twice gives the bytes back. Throws
/// std::invalid_argument for an empty key.
std::string XorWithKey(std::string bytes, std::string_view key);

/// Raw DEFLATE, with no header and no checksum. The level runs from 0 (stored) to 9 (smallest).
std::string Deflate(std::string_view bytes, int level = 6);
/// Also gives nothing when the result would be longer than `maxSize`.
std::optional<std::string> Inflate(std::string_view bytes, size_t maxSize = 64 << 20);

/// Percent-encodes all but letters, digits and "-._~".
std::string UrlEscape(std::string_view text);
/// "+" reads as a space. A malformed escape stays as it is.
std::string UrlUnescape(std::string_view text);

}  // namespace Codecs
