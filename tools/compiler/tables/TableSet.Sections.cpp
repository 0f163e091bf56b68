// The two formats that are made of "[name]" sections: weighted tables and settings.

#include <optional>
#include <stdexcept>

#include "../Build.h"
#include "Cells.h"
#include "engine/core/Strings.h"

namespace content {
namespace {

constexpr const char* kRemoteBlock = "remote";

bool ReadSectionName(const std::string& line, std::string& name) {
    if (!line.starts_with('[') || !line.ends_with(']')) return false;
    name = Strings::Trim(line, "[] ");
    return true;
}

/// The tables that a heading names, each with the word that stands for "{}" in its rows.
std::vector<std::pair<std::string, std::string>> TablesOfSection(const std::string& section) {
    const auto words = SplitWords(section);
    if (words.size() == 1) return {{words[0], ""}};
    if (words.size() < 3 || words[1] != "for") throw std::invalid_argument("expected [NAME] or [PATTERN for WORDS]");
    std::vector<std::pair<std::string, std::string>> tables;
    for (size_t i = 2; i < words.size(); ++i) tables.emplace_back(Strings::Replace(words[0], "{}", words[i]), words[i]);
    return tables;
}

Json DrawRow(const std::string& line) {
    std::vector<std::string> cells = SplitCells(line);
    if (cells.size() < 2 || cells.size() > 5 || cells[0].empty())
        throw std::invalid_argument("expected ITEM | WEIGHT [| COUNT | LEVELS | ATTRIBUTE]");
    cells.resize(5);
    if (cells[3].find_first_not_of("0123456789~, ") != std::string::npos)
        throw std::invalid_argument("'" + cells[3] + "' is not a list of level ranges");
    return Json::Array(
        {cells[0], WholeNumber(cells[1]), cells[2].empty() ? 1 : WholeNumber(cells[2]), cells[3], cells[4]});
}

Json BlockDocument(const OrderedMap<std::string, TableSet::Setting>& block) {
    Json document = Json::Object();
    for (const auto& [key, setting] : block) document.Set(key, setting.value);
    return document;
}

}  // namespace

void TableSet::ReadDraws(const std::string& file, std::string_view text) {
    std::string section;
    std::optional<Check> check;
    ForEachLine(file, text, faults, [&](const Place& place, const std::string& line) {
        if (line.starts_with("!check")) {
            const auto words = SplitWords(line);
            check = words.back() == "off" ? std::nullopt : std::optional(Check(words));
            return;
        }
        const bool isHeading = ReadSectionName(line, section);
        for (const auto& [name, subject] : TablesOfSection(section)) {
            std::vector<Row>& rows = draws[name];
            if (isHeading) continue;
            const Json row = rows.emplace_back(Row{place, DrawRow(Strings::Replace(line, "{}", subject))}).cells;
            if (check && !line.starts_with('@')) check->Collect(row[0], place, name, references);
        }
    });
}

void TableSet::ReadSettings(const std::string& file, std::string_view text) {
    std::string block;
    ForEachLine(file, text, faults, [&](const Place& place, const std::string& line) {
        if (ReadSectionName(line, block)) return;
        const size_t equals = line.find('=');
        if (block.empty() || equals == std::string::npos)
            throw std::invalid_argument("expected KEY = VALUE below a [block]");

        const std::string key = Strings::Trim(line.substr(0, equals)), written = Strings::Trim(line.substr(equals + 1));
        const Json value = TypedValue(written, written.find_first_of("{[\"") == 0 ? "json" : "");
        // Two features may both state a setting that they rely on, as long as they agree.
        if (const Setting* earlier = settings[block].Find(key); earlier && !(earlier->value == value))
            throw std::invalid_argument(key + " has another value at " + earlier->place.ToString());
        settings[block].TryAdd(key, {place, value});
    });
}

Json TableSet::DrawDocument() const {
    Json document = Json::Object();
    for (const auto& [name, rows] : draws) {
        Json list = Json::Array();
        for (const Row& row : rows) list.Add(row.cells);
        document.Set(name, list);
    }
    return document;
}

Json TableSet::RemoteDocument() const {
    const auto block = settings.find(kRemoteBlock);
    Json document = block == settings.end() ? Json::Object() : BlockDocument(block->second);
    // The version follows the contents, so an installation's cached copy is replaced exactly when they change.
    return document.Set("cfgver", 1 + Fingerprint().Add(document.ToString()).Value() % 1'000'000'000);
}

Json TableSet::UserDocument() const {
    Json document = Json::Object();
    for (const auto& [name, block] : settings)
        if (name != kRemoteBlock) document.Set(name, BlockDocument(block));
    return document;
}

}  // namespace content
