#include "engine/animation/KeyText.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace {

std::vector<std::string_view> Split(std::string_view text, std::string_view separators) {
    std::vector<std::string_view> pieces;
    for (size_t start = 0; start <= text.size();) {
        const size_t end = std::min(text.find_first_of(separators, start), text.size());
        pieces.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return pieces;
}

}  // namespace

std::vector<std::string_view> KeyText::Words(std::string_view text) {
    auto words = Split(text, " \t\r\n");
    std::erase(words, std::string_view());
    return words;
}

std::vector<std::string_view> KeyText::Fields(std::string_view word) {
    return Split(word, ":");
}

std::optional<float> KeyText::Number(std::string_view text) {
    float value = 0;
    const char* end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, value);
    if (result.ec != std::errc() || result.ptr != end || !std::isfinite(value)) return std::nullopt;
    return value;
}
