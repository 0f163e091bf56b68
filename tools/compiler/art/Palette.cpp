#include "Palette.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "../XmlFile.h"

namespace content {
namespace {

const std::map<std::string, std::string> GameColors = {
    {"ink", "#5b3a29"},      {"softink", "#96705a"},   {"cream", "#fff8ea"},   {"paper", "#fff3dc"},
    {"border", "#e2bd8a"},   {"wood", "#d9a066"},      {"cell", "#f3dcb4"},    {"sky", "#9fdcf7"},
    {"sea", "#62c3ea"},      {"green", "#7ed348"},     {"orange", "#ffb43a"},  {"blue", "#54b9f2"},
    {"red", "#f7706a"},      {"gold", "#ffd23f"},      {"pink", "#ff9ec4"},    {"purple", "#b08cf0"},
    {"greenlip", "#4b9a24"}, {"orangelip", "#d17d12"}, {"bluelip", "#2a80bd"}, {"redlip", "#bf403e"},
    {"white", "#ffffff"}};

/// Darkening moves towards a warm brown rather than black, which keeps shadows from going grey.
std::string Shifted(Rgba color, int percent) {
    const Rgba target = percent < 0 ? Rgba{0.16, 0.05, 0.06} : Rgba{1, 1, 1};
    const double amount = std::min(std::abs(percent), 100) / 100.0;
    const auto channel = [&](double from, double to) { return std::lround(255 * std::lerp(from, to, amount)); };
    return fmt::format("#{:02x}{:02x}{:02x}", channel(color.r, target.r), channel(color.g, target.g),
                       channel(color.b, target.b));
}

std::size_t SkipWhile(std::string_view text, std::size_t at, int (*test)(int)) {
    while (at < text.size() && test(static_cast<unsigned char>(text[at]))) ++at;
    return at;
}

}  // namespace

void Palette::Define(std::string_view pairs) {
    for (const std::string& pair : Words(pairs)) {
        const std::size_t colon = pair.find(':');
        if (colon == pair.npos) throw std::invalid_argument("expected name:value, not \"" + pair + '"');
        values[pair.substr(0, colon)] = Apply(pair.substr(colon + 1));
    }
}

const std::string& Palette::Find(const std::string& name) const {
    for (const auto* table : {&values, &GameColors})
        if (const auto found = table->find(name); found != table->end()) return found->second;
    throw std::invalid_argument("no colour $" + name);
}

std::string Palette::Apply(std::string_view text) const {
    std::string result;
    for (std::size_t at = 0; at < text.size();) {
        if (text[at] != '$' || SkipWhile(text, at + 1, std::isalpha) == at + 1) {
            result += text[at++];
            continue;
        }
        const std::size_t nameEnd = SkipWhile(text, at + 1, std::isalnum);
        const std::string& value = Find(std::string(text.substr(at + 1, nameEnd - at - 1)));
        const std::size_t shiftEnd = SkipWhile(text, nameEnd + 1, std::isdigit);
        const bool shifted = shiftEnd > nameEnd + 1 && (text[nameEnd] == '-' || text[nameEnd] == '+');
        result += shifted ? Shifted(Color(value), std::atoi(std::string(text.substr(nameEnd, 4)).c_str())) : value;
        at = shifted ? shiftEnd : nameEnd;
    }
    return result;
}

Rgba Palette::Color(std::string_view text) const {
    std::string hex = Apply(text);
    if (hex.size() == 4) hex = {hex[0], hex[1], hex[1], hex[2], hex[2], hex[3], hex[3]};
    if (hex.size() == 7) hex += "ff";
    if (hex.size() != 9 || hex[0] != '#' || SkipWhile(hex, 1, std::isxdigit) != hex.size())
        throw std::invalid_argument(fmt::format("\"{}\" is not a colour", text));
    const auto channel = [&](int index) { return std::stoi(hex.substr(1 + 2 * index, 2), nullptr, 16) / 255.0; };
    return {channel(0), channel(1), channel(2), channel(3)};
}

}  // namespace content
