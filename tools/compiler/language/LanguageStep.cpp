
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

void CheckTranslation(Build& build, const Table& table, const Table& english) {
    for (const auto& [key, entry] : table) {
        const auto source = english.find(key);
        if (source == english.end()) {
            build.Error(entry.file, entry.line, key + " is not in English");
        } else if (Placeholders(entry.value) != Placeholders(source->second.value)) {
            build.Error(entry.file, entry.line,
                        key + " has other placeholders than in English: " + source->second.value);
        } else if (Tags(entry.value) != Tags(source->second.value)) {
            build.Error(entry.file, entry.line, key + " has other tags than in English: " + source->second.value);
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
            if (language != "English") CheckTranslation(build, table, tables["English"]);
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
