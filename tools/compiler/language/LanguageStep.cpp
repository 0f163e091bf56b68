
#include <unicode/uchar.h>

#include <cctype>
#include <utility>

#include "../Build.h"
#include "HindiShaping.h"
#include "engine/core/Regex.h"
#include "engine/core/Strings.h"

namespace content {
namespace {

struct Entry {
    std::string value;
    std::string file;
    int line = 0;
};
using Table = std::map<std::string, Entry>;

bool IsComment(std::string_view line) {
    return Strings::IsBlank(line) || line == "#" || line.starts_with("# ");
}

void ReadEntries(Build& build, const std::string& file, Table& table) {
    int number = 0;
    for (const std::string& raw : Strings::Split(build.Read(file), '\n')) {
        ++number;
        const std::string line = Strings::TrimEnd(raw, "\r");
        if (IsComment(line)) continue;
        const std::size_t sign = line.find('=');
        const std::string key = Strings::TrimStart(line.substr(0, sign), "+");
        if (sign == std::string::npos || key.empty() || key != Strings::Trim(key) || !Strings::IsValidUtf8(line)) {
            build.Error(file, number, "expected KEY=text, in UTF-8");
            continue;
        }
        const Entry entry{line.substr(sign + 1), file, number};
        const Entry& first = table.try_emplace(key, entry).first->second;
        if (first.value != entry.value) {
            build.Error(file, number,
                        key + " already has another text at " + first.file + ":" + std::to_string(first.line));
        }
    }
}

std::set<std::string> Placeholders(std::string_view text) {
    static const Regex placeholder(R"(\{(\d+)[^{}]*\})");
    std::set<std::string> numbers;
    for (const RegexMatch& match : placeholder.Matches(text)) numbers.insert(match.Groups[1]);
    return numbers;
}

/// The markup tags that a label reads, in the form that they must take in every language: colours, sizes, link names
/// and pictures with their values, each closing tag, in any order. Line breaks belong to the wording and are left out,
/// as is whatever the label shows as text.
std::multiset<std::string> Tags(std::string_view text) {
    static const Regex tag(R"(<(/?)(#[0-9A-Fa-f]+|[A-Za-z]+)(?:=([^<>]*))?>)");
    static const std::set<std::string> kNames = {"color", "alpha", "size", "b",      "i",      "u",
                                                 "s",     "nobr",  "link", "sprite", "noparse"};
    std::multiset<std::string> tags;
    for (const RegexMatch& match : tag.Matches(text)) {
        std::string name = Strings::ToLower(match.Groups[2]);
        std::string value = Strings::Trim(match.Groups[3], "\"' ");
        if (name.starts_with('#')) value = std::exchange(name, "color");
        if (name == "color" || name == "alpha") value = Strings::ToLower(value);
        if (kNames.contains(name)) tags.insert(match.Groups[1] + name + (value.empty() ? "" : "=" + value));
    }
    return tags;
}

/// The words of a text written in plain Latin letters, as they stand, leaving out markup, placeholders and line feeds.
/// A word that holds a letter of another alphabet ("Käse", "nível") is none of English's.
std::vector<std::string> LatinWords(std::string_view text) {
    static const Regex markup(R"(<[^<>]*>|\{[^{}]*\}|\\n)");
    const std::string plain = markup.Replace(text, " ");
    std::vector<std::string> words;
    std::string word;
    bool latin = true;
    const auto flush = [&] {
        if (!word.empty() && latin) words.push_back(word);
        word.clear();
        latin = true;
    };
    for (size_t offset = 0; offset < plain.size();) {
        const char32_t code = Strings::NextCodePoint(plain, offset);
        if (!u_isalpha(UChar32(code))) {
            flush();
            continue;
        }
        if (code >= 0x80) latin = false;
        Strings::AppendCodePoint(word, code);
    }
    flush();
    return words;
}

/// The small words of English that a sentence left in English cannot do without.
const std::set<std::string> kEnglishSmallWords = {
    "the",   "and",   "you",  "your",  "this", "that", "these", "those", "with",  "for",  "are",  "is",  "it",
    "its",   "of",    "not",  "will",  "what", "here", "from",  "into",  "there", "have", "has",  "our", "they",
    "them",  "their", "he",   "she",   "his",  "him",  "we",    "was",   "were",  "be",   "been", "do",  "does",
    "which", "who",   "when", "where", "why",  "how",  "than",  "then",  "just",  "also", "very"};

/// Those of them that are words of the language too ("was" in German, "do" in Portuguese).
const std::map<std::string, std::set<std::string>> kOwnSmallWords = {
    {"German", {"was", "will", "also", "do", "he"}},
    {"Italian", {"be"}},
    {"Portuguese", {"do", "for"}},
    {"Spanish", {"he", "has"}},
    {"Turkish", {"not"}},
    {"Vietnam", {"do"}},
};

/// Languages written in Latin letters, whose words may be spelt as English ones are.
const std::set<std::string> kLatinLanguages = {"French",     "German",  "Indonesian", "Italian",
                                               "Portuguese", "Spanish", "Turkish",    "Vietnam"};

/// The words of English that a translation has kept: one of English's small words, or, in a language not written in
/// Latin letters, a word of the English texts written as such a word is, not as a name ("Quayside", "Ferry Run") or
/// a code ("VIP").
std::vector<std::string> EnglishLeft(std::string_view language, std::string_view text,
                                     const std::set<std::string>& englishWords) {
    static const std::set<std::string> kNone;
    const auto own = kOwnSmallWords.find(std::string(language));
    const std::set<std::string>& ownSmall = own == kOwnSmallWords.end() ? kNone : own->second;
    const bool latin = kLatinLanguages.contains(std::string(language));
    std::vector<std::string> left;
    for (const std::string& word : LatinWords(text)) {
        const std::string lower = Strings::ToLower(word);
        const bool name = std::isupper(static_cast<unsigned char>(word[0])) && lower.substr(1) == word.substr(1);
        const bool small = kEnglishSmallWords.contains(lower) && !ownSmall.contains(lower);
        if (small || (!latin && !name && word.size() >= 3 && englishWords.contains(lower))) left.push_back(word);
    }
    return left;
}

void CheckTranslation(Build& build, const std::string& language, const Table& table, const Table& english) {
    // The words that English writes in lower case somewhere: common words, not names or codes.
    std::set<std::string> englishWords;
    for (const auto& [key, entry] : english) {
        for (const std::string& word : LatinWords(entry.value)) {
            if (Strings::ToLower(word) == word) englishWords.insert(word);
        }
    }
    for (const auto& [key, entry] : table) {
        const auto source = english.find(key);
        if (source == english.end()) {
            build.Error(entry.file, entry.line, key + " is not in English");
        } else if (Placeholders(entry.value) != Placeholders(source->second.value)) {
            build.Error(entry.file, entry.line,
                        key + " has other placeholders than in English: " + source->second.value);
        } else if (Tags(entry.value) != Tags(source->second.value)) {
            build.Error(entry.file, entry.line, key + " has other tags than in English: " + source->second.value);
        } else if (const std::vector<std::string> left = EnglishLeft(language, entry.value, englishWords);
                   !left.empty()) {
            build.Error(entry.file, entry.line, key + " has English left in it: " + Strings::Join(", ", left));
        }
    }
}

/// A "+" before the key tells the game that the text has line feeds.
std::string Packaged(const Table& table) {
    std::string text = "#\n";
    for (const auto& [key, entry] : table) {
        text += (Strings::Contains(entry.value, "\\n") ? "+" : "") + key + "=" + entry.value + "\n";
    }
    return text;
}

void CompileLanguages(Build& build) {
    const std::vector<std::string> files = build.Files("languages", ".txt");
    build.Job("languages", build.Inputs(files), [&] {
        std::map<std::string, Table> tables{{"English", {}}};
        for (const std::string& file : files) ReadEntries(build, file, tables[Strings::Split(file, '/')[1]]);

        std::string list = "#\n";
        for (const auto& [language, table] : tables) {
            if (language != "English") CheckTranslation(build, language, table, tables["English"]);
            build.Write("Language/" + language + ".txt", Packaged(table));
            list += language + "\n";
        }
        build.Write("Language/LangList.txt", list);
        for (const auto& entry : tables["English"]) build.Declare(Kind::TextKey, entry.first);
    });

    const std::vector<std::string> hindi = build.Files("languages/Hindi", ".txt");
    Fingerprint shaping = build.Inputs(hindi);
    try {
        shaping.Add(HindiShapingTools());
    } catch (const std::runtime_error&) {
        // The job says that the font is missing.
    }
    build.Job("hindi-shaping", shaping, [&] {
        std::string texts;
        for (const std::string& file : hindi) texts += build.Read(file) + "\n";
        build.Write("HindiShaping.txt", MakeHindiShapingTable(texts));
    });
}

}  // namespace

CONTENT_STEP(Texts, CompileLanguages);

}  // namespace content
