#include "engine/core/Regex.h"

#include <unicode/regex.h>
#include <unicode/utext.h>

#include <stdexcept>

#include "engine/core/Strings.h"

struct Regex::Compiled {
    std::unique_ptr<icu::RegexPattern> pattern;
};

namespace {

// In ICU's own unit, which is somewhat under a millisecond of matching.
constexpr int kTimeLimit = 2000;

RegexMatch CurrentMatch(const icu::RegexMatcher& matcher, std::string_view text) {
    UErrorCode status = U_ZERO_ERROR;
    RegexMatch match;
    for (int group = 0; group <= matcher.groupCount(); ++group) {
        const int64_t start = matcher.start64(group, status);
        match.Groups.emplace_back(start < 0 ? "" : text.substr(start, matcher.end64(group, status) - start));
    }
    match.Offset = matcher.start64(status);
    match.Length = match.Value().size();
    return match;
}

std::string Expand(std::string_view replacement, const RegexMatch& match) {
    std::string text;
    for (size_t index = 0; index < replacement.size(); ++index) {
        const char next = replacement[index] == '$' && index + 1 < replacement.size() ? replacement[index + 1] : '\0';
        if (next >= '0' && next <= '9' && static_cast<size_t>(next - '0') < match.Groups.size()) {
            text += match.Groups[next - '0'];
            ++index;
        } else {
            text += replacement[index];
            if (next == '$') ++index;
        }
    }
    return text;
}

}  // namespace

Regex::Regex(std::string_view pattern, int options) {
    uint32_t flags = UREGEX_UNIX_LINES;
    if (options & IgnoreCase) flags |= UREGEX_CASE_INSENSITIVE;
    if (options & Multiline) flags |= UREGEX_MULTILINE;
    if (options & DotMatchesNewline) flags |= UREGEX_DOTALL;

    UErrorCode status = U_ZERO_ERROR;
    auto compiled = std::make_shared<Compiled>();
    compiled->pattern.reset(icu::RegexPattern::compile(icu::UnicodeString::fromUTF8(pattern), flags, status));
    if (U_FAILURE(status)) {
        throw std::invalid_argument("malformed regular expression " + std::string(pattern) + ": " +
                                    u_errorName(status));
    }
    m_compiled = std::move(compiled);
}

std::optional<Regex> Regex::TryCompile(std::string_view pattern, int options) {
    try {
        return Regex(pattern, options);
    } catch (const std::invalid_argument&) {
        return std::nullopt;
    }
}

std::string Regex::Escape(std::string_view text) {
    std::string pattern;
    for (const char c : text) {
        if (Strings::Contains(R"(\^$.|?*+()[]{}-&)", c)) pattern += '\\';
        pattern += c;
    }
    return pattern;
}

std::vector<RegexMatch> Regex::Search(std::string_view text, size_t limit) const {
    UErrorCode status = U_ZERO_ERROR;
    // Over UTF-8 text, ICU counts positions in bytes.
    const icu::LocalUTextPointer input(
        utext_openUTF8(nullptr, text.data(), static_cast<int64_t>(text.size()), &status));
    const std::unique_ptr<icu::RegexMatcher> matcher(m_compiled->pattern->matcher(status));
    if (U_FAILURE(status)) return {};
    matcher->reset(input.getAlias()).setTimeLimit(kTimeLimit, status);

    std::vector<RegexMatch> matches;
    while (matches.size() < limit && matcher->find(status)) matches.push_back(CurrentMatch(*matcher, text));
    return matches;
}

bool Regex::IsMatch(std::string_view text) const {
    return !Search(text, 1).empty();
}

std::optional<RegexMatch> Regex::Match(std::string_view text) const {
    std::vector<RegexMatch> matches = Search(text, 1);
    if (matches.empty()) return std::nullopt;
    return std::move(matches.front());
}

std::vector<RegexMatch> Regex::Matches(std::string_view text) const {
    return Search(text, SIZE_MAX);
}

std::string Regex::Replace(std::string_view text, std::string_view replacement) const {
    return Replace(text, [&](const RegexMatch& match) { return Expand(replacement, match); });
}

std::string Regex::Replace(std::string_view text,
                           const std::function<std::string(const RegexMatch&)>& replacement) const {
    std::string replaced;
    size_t done = 0;
    for (const RegexMatch& match : Matches(text)) {
        replaced.append(text.substr(done, match.Offset - done)).append(replacement(match));
        done = match.Offset + match.Length;
    }
    return replaced.append(text.substr(done));
}

std::vector<std::string> Regex::Split(std::string_view text) const {
    std::vector<std::string> pieces;
    size_t done = 0;
    for (const RegexMatch& match : Matches(text)) {
        pieces.emplace_back(text.substr(done, match.Offset - done));
        done = match.Offset + match.Length;
    }
    pieces.emplace_back(text.substr(done));
    return pieces;
}
