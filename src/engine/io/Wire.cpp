#include "engine/io/Wire.h"

#include <fmt/format.h>

#include <stdexcept>

#include "engine/core/Codecs.h"
#include "engine/core/Crypto.h"
#include "engine/core/Strings.h"
#include "engine/io/Settings.h"

namespace Wire {
namespace {

std::string Escape(std::string_view text, std::string_view reserved) {
    std::string escaped;
    escaped.reserve(text.size());
    for (const char character : text) {
        if (Strings::Contains(reserved, character)) {
            escaped += fmt::format("%{:02X}", static_cast<unsigned char>(character));
        } else {
            escaped += character;
        }
    }
    return escaped;
}

}  // namespace

std::string Address(std::string_view service) {
    std::string address = Settings::GetString(fmt::format("server.{}", service));
    if (address.empty() || Strings::Contains(address, "://")) return address;
    const std::string server = Settings::GetString("server.url");
    return server.empty() ? std::string() : Strings::TrimEnd(server, "/") + "/" + address;
}

std::string Join(const Fields& fields, std::string_view separator) {
    std::string joined;
    for (const auto& [key, value] : fields) {
        if (!joined.empty()) joined += separator;
        joined.append(key).append("=").append(value);
    }
    return joined;
}

Fields Escaped(const Fields& fields, std::string_view separator) {
    const std::string reserved = "%" + std::string(separator);
    Fields escaped;
    for (const auto& [key, value] : fields) escaped.Set(Escape(key, reserved + "="), Escape(value, reserved));
    return escaped;
}

Fields Parse(std::string_view text) {
    return ParseForm(Strings::Replace(text, "+", "%2B"));
}

Fields ParseForm(std::string_view text) {
    Fields fields;
    for (const std::string_view piece : Strings::Split(text, '&')) {
        const size_t equals = piece.find('=');
        if (equals == std::string_view::npos) continue;
        fields.Set(Codecs::UrlUnescape(piece.substr(0, equals)), Codecs::UrlUnescape(piece.substr(equals + 1)));
    }
    return fields;
}

HttpFields ToForm(const Fields& fields) {
    return {fields.begin(), fields.end()};
}

std::string Scramble(std::string_view text, std::string_view key) {
    return Codecs::ToBase64(Codecs::XorWithKey(std::string(text), key));
}

std::string Unscramble(std::string_view scrambled, std::string_view key) {
    return Codecs::XorWithKey(Codecs::FromBase64(scrambled).value_or(""), key);
}

std::string Sign(std::string_view scheme, const Fields& fields) {
    const std::string setting = fmt::format("server.signatures.{}", scheme);
    const std::string pattern = Settings::GetString(setting);
    if (pattern.empty()) throw std::invalid_argument("the setting " + setting + " is missing");

    std::string text;
    std::string_view rest = pattern;
    for (;;) {
        const size_t open = rest.find('{');
        const size_t close = rest.find('}', open);
        if (close == std::string_view::npos) return Crypto::Md5Hex(text.append(rest));
        const std::string_view name = rest.substr(open + 1, close - open - 1);
        text.append(rest.substr(0, open))
            .append(name == "salt" ? Settings::GetString("server.salt") : fields.Get(name));
        rest.remove_prefix(close + 1);
    }
}

std::string SignWithKey(std::string_view key, const Fields& fields) {
    return Codecs::ToHex(Crypto::HmacSha256(key, Join(Escaped(fields))));
}

std::string SupportTag(std::string_view key) {
    return Strings::ToUpper(Codecs::ToHex(Crypto::HmacSha256(key, "support")).substr(0, 8));
}

}  // namespace Wire
