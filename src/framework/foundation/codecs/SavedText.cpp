#include "framework/foundation/codecs/SavedText.h"

#include <optional>

#include "engine/core/Codecs.h"
#include "engine/core/Log.h"
#include "engine/core/Strings.h"

namespace SavedText {
namespace {

/// The character that an escape at the start of the text stands for.
std::optional<char> EscapeAt(std::string_view text, std::string_view reserved) {
    if (text.size() < 3 || text[0] != '%') return std::nullopt;
    const std::optional<std::string> byte = Codecs::FromHex(text.substr(1, 2));
    if (!byte || (*byte != "%" && !Strings::Contains(reserved, *byte))) return std::nullopt;
    return byte->front();
}

}  // namespace

std::string Escape(std::string_view text, std::string_view reserved) {
    if (text.find_first_of(reserved) == text.npos && !Strings::Contains(text, '%')) return std::string(text);
    std::string escaped;
    for (; !text.empty(); text.remove_prefix(1)) {
        if (Strings::Contains(reserved, text[0]) || EscapeAt(text, reserved)) {
            escaped += "%" + Codecs::ToHex(text.substr(0, 1));
        } else {
            escaped += text[0];
        }
    }
    return escaped;
}

std::string Unescape(std::string_view text, std::string_view reserved) {
    if (!Strings::Contains(text, '%')) return std::string(text);
    std::string plain;
    while (!text.empty()) {
        const std::optional<char> escaped = EscapeAt(text, reserved);
        plain += escaped.value_or(text[0]);
        text.remove_prefix(escaped ? 3 : 1);
    }
    return plain;
}

std::vector<std::pair<std::string_view, std::string_view>> Entries(std::string_view text, char terminator) {
    std::vector<std::pair<std::string_view, std::string_view>> entries;
    while (!text.empty()) {
        const std::string_view piece = text.substr(0, text.find(terminator));
        text.remove_prefix(std::min(piece.size() + 1, text.size()));
        const size_t equals = piece.find('=');
        if (equals != piece.npos) entries.emplace_back(piece.substr(0, equals), piece.substr(equals + 1));
    }
    return entries;
}

Json ReadJson(std::string_view text, Json fallback, std::string_view source) {
    if (text.empty()) return fallback;
    const std::optional<Json> json = Json::TryParse(text);
    if (!json) Log::Warning("[SavedText] The JSON of {} is damaged, and reads as empty", source);
    return json.value_or(fallback);
}

int64_t LongParse(std::string_view text) {
    uint64_t number = 0;
    for (const char c : text) {
        if (c >= '0' && c <= '9') number = number * 10 + (c - '0');
    }
    return static_cast<int64_t>(Strings::Contains(text, '-') ? 0 - number : number);
}

}  // namespace SavedText
