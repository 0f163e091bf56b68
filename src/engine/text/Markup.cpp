#include "engine/text/Markup.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>

#include "engine/core/Strings.h"

namespace {

constexpr std::size_t kLongestTag = 256;
constexpr float kLargestSize = 1000;

std::string_view Unquoted(std::string_view text) {
    const bool quoted =
        text.size() >= 2 && (text.front() == '"' || text.front() == '\'') && text.back() == text.front();
    return quoted ? text.substr(1, text.size() - 2) : text;
}

/// "40", "+4", "-4", "80%" or "1.5em".
std::optional<float> ParseSize(std::string_view text, float base) {
    const bool relative = text.starts_with('+') || text.starts_with('-');
    if (text.starts_with('+')) text.remove_prefix(1);
    float size = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), size);
    if (error != std::errc() || !std::isfinite(size)) return std::nullopt;
    const std::string_view unit(end, text.data() + text.size());
    if (unit == "%")
        size *= base / 100;
    else if (unit == "em")
        size *= base;
    else if (!unit.empty() && unit != "px")
        return std::nullopt;
    return std::clamp(relative ? base + size : size, 0.0f, kLargestSize);
}

class Parser {
public:
    Parser(std::string_view source, float size) : m_source(source), m_size(size) { StartSpan(); }

    Markup Run(bool readTags) && {
        while (m_offset < m_source.size()) {
            m_start = m_offset;
            if (readTags && m_source[m_offset] == '<' && ReadTag()) continue;
            const char32_t character = Strings::NextCodePoint(m_source, m_offset);
            if (character != '\r') Add(character == '\t' ? ' ' : character);
        }
        return std::move(m_markup);
    }

private:
    struct OpenTag {
        std::string name;
        std::string_view value;
    };

    void Add(char32_t character) {
        m_markup.characters += character;
        m_markup.origins.push_back({int(m_markup.spans.size()) - 1, int(m_start)});
    }

    bool ReadTag() {
        const std::size_t length = m_source.substr(m_offset, kLongestTag).find('>');
        if (length == std::string_view::npos) return false;
        std::string_view body = m_source.substr(m_offset + 1, length - 1);
        const bool closes = body.starts_with('/');
        if (closes) body.remove_prefix(1);

        OpenTag tag{std::string(body.substr(0, body.find_first_of("= "))), {}};
        std::ranges::transform(tag.name, tag.name.begin(), [](unsigned char c) { return char(std::tolower(c)); });
        if (const std::size_t sign = body.find('='); sign != std::string_view::npos)
            tag.value = Unquoted(body.substr(sign + 1));
        if (body.starts_with('#')) tag = {"color", body};

        if (!Obey(std::move(tag), closes)) return false;
        m_offset += length + 1;
        return true;
    }

    bool Obey(OpenTag tag, bool closes) {
        if (tag.name == "noparse" && (closes || !m_literal)) {
            m_literal = !closes;
            return true;
        }
        if (m_literal) return false;
        if (closes) return Close(tag.name);
        if (tag.name == "br" || tag.name == "br/") {
            Add('\n');
            return true;
        }
        if (tag.name == "sprite") return AddSprite(tag.value);
        if (TextSpan trial; !Apply(tag, trial)) return false;
        m_open.push_back(std::move(tag));
        StartSpan();
        return true;
    }

    bool Close(const std::string& name) {
        constexpr std::string_view kPaired[] = {"color", "alpha", "size", "b", "i", "u", "s", "nobr", "link"};
        if (std::ranges::count(kPaired, name) == 0) return false;
        const auto last =
            std::find_if(m_open.rbegin(), m_open.rend(), [&](const OpenTag& tag) { return tag.name == name; });
        if (last != m_open.rend()) {
            m_open.erase(std::next(last).base());
            StartSpan();
        }
        return true;
    }

    bool AddSprite(std::string_view name) {
        SpritePtr sprite = Sprite::Find(name);
        if (!sprite) return false;
        StartSpan();
        m_markup.spans.back().sprite = std::move(sprite);
        Add(Markup::kSpriteCharacter);
        StartSpan();
        return true;
    }

    bool Apply(const OpenTag& tag, TextSpan& span) const {
        if (tag.name == "color") return (span.color = Color::Parse(tag.value)).has_value();
        if (tag.name == "alpha") {
            const auto color =
                tag.value.size() == 3 ? Color::Parse("#000000" + std::string(tag.value.substr(1))) : std::nullopt;
            if (color) span.alpha = color->a;
            return color.has_value();
        }
        if (tag.name == "size") {
            const auto size = ParseSize(tag.value, m_size);
            span.size = size.value_or(m_size);
            return size.has_value();
        }
        if (tag.name == "link")
            span.link = tag.value;
        else if (tag.name == "b")
            span.bold = true;
        else if (tag.name == "i")
            span.italic = true;
        else if (tag.name == "u")
            span.underline = true;
        else if (tag.name == "s")
            span.strike = true;
        else if (tag.name == "nobr")
            span.noBreak = true;
        else
            return false;
        return true;
    }

    void StartSpan() {
        TextSpan& span = m_markup.spans.emplace_back();
        span.size = m_size;
        for (const OpenTag& tag : m_open) Apply(tag, span);
    }

    std::string_view m_source;
    float m_size;
    std::size_t m_offset = 0;
    std::size_t m_start = 0;
    bool m_literal = false;
    std::vector<OpenTag> m_open;
    Markup m_markup;
};

}  // namespace

Markup Markup::Parse(std::string_view source, float size, bool readTags) {
    return Parser(source, size).Run(readTags);
}
