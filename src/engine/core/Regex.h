#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct RegexMatch {
    /// Where the match lies in the text, in bytes.
    size_t Offset = 0;
    size_t Length = 0;
    /// The whole match, then each group; a group that took no part is empty.
    std::vector<std::string> Groups;

    const std::string& Value() const { return Groups.front(); }
};

/// A compiled regular expression over UTF-8, with Unicode classes and look-around (ICU's syntax). Compile once and keep
/// it: `static const Regex digits(R"(\d+)");`. A search that backtracks without end gives up and finds nothing.
class Regex {
public:
    enum Options { None = 0, IgnoreCase = 1, Multiline = 2, DotMatchesNewline = 4 };

    /// Throws std::invalid_argument for a malformed pattern.
    explicit Regex(std::string_view pattern, int options = None);
    /// For a pattern that comes from outside.
    static std::optional<Regex> TryCompile(std::string_view pattern, int options = None);
    /// A pattern that matches just this text.
    static std::string Escape(std::string_view text);

    /// Whether it matches anywhere in the text.
    bool IsMatch(std::string_view text) const;
    std::optional<RegexMatch> Match(std::string_view text) const;
    std::vector<RegexMatch> Matches(std::string_view text) const;

    /// Replaces every match. "$0" to "$9" stand for groups, and "$$" for a dollar sign.
    std::string Replace(std::string_view text, std::string_view replacement) const;
    std::string Replace(std::string_view text, const std::function<std::string(const RegexMatch&)>& replacement) const;
    /// The pieces between the matches.
    std::vector<std::string> Split(std::string_view text) const;

private:
    struct Compiled;

    std::vector<RegexMatch> Search(std::string_view text, size_t limit) const;

    std::shared_ptr<const Compiled> m_compiled;
};
