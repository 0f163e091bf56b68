#include "engine/core/Codecs.h"

#define ZLIB_CONST
#include <openssl/evp.h>
#include <zlib.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <new>
#include <stdexcept>

#include "engine/core/Strings.h"

namespace Codecs {
namespace {

constexpr int kRawDeflate = -MAX_WBITS;
constexpr std::string_view kBase64Alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// OpenSSL's decoder accepts misplaced padding and hides the true length, so decoding is done here.
constexpr auto kBase64Values = [] {
    std::array<int8_t, 256> values{};
    values.fill(-1);
    for (int8_t value = 0; value < 64; ++value) values[static_cast<uint8_t>(kBase64Alphabet[value])] = value;
    return values;
}();

std::optional<char> HexByte(std::string_view text) {
    uint8_t value = 0;
    if (text.size() < 2 || std::from_chars(text.data(), text.data() + 2, value, 16).ptr != text.data() + 2)
        return std::nullopt;
    return static_cast<char>(value);
}

z_stream StreamOver(std::string_view bytes) {
    z_stream stream{};
    stream.next_in = reinterpret_cast<const Bytef*>(bytes.data());
    stream.avail_in = static_cast<uInt>(bytes.size());
    return stream;
}

}  // namespace

std::string ToBase64(std::string_view bytes) {
    std::string text((bytes.size() + 2) / 3 * 4, '\0');
    EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()), reinterpret_cast<const unsigned char*>(bytes.data()),
                    static_cast<int>(bytes.size()));
    return text;
}

std::optional<std::string> FromBase64(std::string_view text) {
    std::string bytes(text.size() * 3 / 4, '\0');
    char* out = bytes.data();
    uint32_t bits = 0;
    int bitCount = 0;
    int padding = 0;
    for (const char c : text) {
        const int value = kBase64Values[static_cast<uint8_t>(c)];
        if (value >= 0 && padding == 0) {
            bits = bits << 6 | value;
            bitCount += 6;
            if (bitCount >= 8) *out++ = static_cast<char>(bits >> (bitCount -= 8));
        } else if (c == '=' && padding < 2) {
            ++padding;
        } else if (!Strings::Contains(Strings::kWhiteSpace, c)) {
            return std::nullopt;
        }
    }
    if (bitCount != 2 * padding) return std::nullopt;
    bytes.resize(out - bytes.data());
    return bytes;
}

std::string ToHex(std::string_view bytes) {
    constexpr std::string_view digits = "0123456789abcdef";
    std::string text;
    for (const uint8_t byte : bytes) text += {digits[byte >> 4], digits[byte & 15]};
    return text;
}

std::optional<std::string> FromHex(std::string_view text) {
    std::string bytes;
    for (; !text.empty(); text.remove_prefix(2)) {
        const std::optional<char> byte = HexByte(text);
        if (!byte) return std::nullopt;
        bytes += *byte;
    }
    return bytes;
}

std::string XorWithKey(std::string bytes, std::string_view key) {
    key = key.substr(0, key.find(';', 1));
    if (key.empty()) throw std::invalid_argument("the scrambler's key is not set");
    for (size_t index = 0; index < bytes.size(); ++index) bytes[index] ^= key[index % key.size()];
    return bytes;
}

std::string Deflate(std::string_view bytes, int level) {
    z_stream stream = StreamOver(bytes);
    if (deflateInit2(&stream, std::clamp(level, 0, 9), Z_DEFLATED, kRawDeflate, 8, Z_DEFAULT_STRATEGY) != Z_OK) {
        throw std::bad_alloc();
    }
    std::string packed(deflateBound(&stream, bytes.size()), '\0');
    stream.next_out = reinterpret_cast<Bytef*>(packed.data());
    stream.avail_out = static_cast<uInt>(packed.size());
    deflate(&stream, Z_FINISH);
    packed.resize(stream.total_out);
    deflateEnd(&stream);
    return packed;
}

std::optional<std::string> Inflate(std::string_view bytes, size_t maxSize) {
    z_stream stream = StreamOver(bytes);
    if (inflateInit2(&stream, kRawDeflate) != Z_OK) throw std::bad_alloc();
    std::string plain;
    int status = Z_OK;
    while (status == Z_OK && plain.size() <= maxSize) {
        char chunk[16384];
        stream.next_out = reinterpret_cast<Bytef*>(chunk);
        stream.avail_out = sizeof chunk;
        status = inflate(&stream, Z_NO_FLUSH);
        plain.append(chunk, sizeof chunk - stream.avail_out);
    }
    inflateEnd(&stream);
    if (status != Z_STREAM_END || plain.size() > maxSize) return std::nullopt;
    return plain;
}

std::string UrlEscape(std::string_view text) {
    std::string escaped;
    for (const char& c : text) {
        const bool plain = Strings::Contains(kBase64Alphabet.substr(0, 62), c) || Strings::Contains("-._~", c);
        escaped += plain ? std::string(1, c) : "%" + Strings::ToUpper(ToHex({&c, 1}));
    }
    return escaped;
}

std::string UrlUnescape(std::string_view text) {
    std::string plain;
    while (!text.empty()) {
        const std::optional<char> byte = text[0] == '%' ? HexByte(text.substr(1)) : std::nullopt;
        plain += byte.value_or(text[0] == '+' ? ' ' : text[0]);
        text.remove_prefix(byte ? 3 : 1);
    }
    return plain;
}

}  // namespace Codecs
