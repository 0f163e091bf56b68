#include <fmt/format.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <stdexcept>

#include "Cells.h"
#include "engine/core/DateTime.h"
#include "engine/core/Strings.h"

namespace content {
namespace {

using Cells = std::vector<std::string>;

Cells Filled(Cells cells, std::initializer_list<std::pair<std::string_view, std::string>> values) {
    for (std::string& cell : cells)
        for (const auto& [placeholder, value] : values) cell = Strings::Replace(cell, placeholder, value);
    return cells;
}

/// One row for each number of a range in the id, such as "bread_01..10"; any other row as it is.
std::vector<Cells> ExpandRange(const Cells& cells) {
    constexpr std::string_view digits = "0123456789";
    const std::string& id = cells.front();
    const size_t dots = id.find("..");
    if (dots == std::string::npos) return {cells};

    const size_t from = id.substr(0, dots).find_last_not_of(digits) + 1;
    const size_t end = std::min(id.find_first_not_of(digits, dots + 2), id.size());
    const int first = WholeNumber(id.substr(from, dots - from));
    const int last = WholeNumber(id.substr(dots + 2, end - dots - 2));
    if (last < first) throw std::invalid_argument("the range of " + id + " runs backwards");

    std::vector<Cells> rows;
    for (int n = first; n <= last; ++n) {
        rows.push_back(Filled(cells, {{"{n}", std::to_string(n)}, {"{nn}", fmt::format("{:02}", n)}}));
        rows.back().front() = fmt::format("{}{:0{}}{}", id.substr(0, from), n, dots - from, id.substr(end));
    }
    return rows;
}

/// "!calendar 2026-01-05 every 14 days 10 years 30": the rows below it take turns, one a period.
struct Calendar {
    explicit Calendar(const std::vector<std::string>& words) {
        const auto date = words.size() == 8 ? DateTime::Parse(words[1]) : std::nullopt;
        if (!date || words[2] != "every" || words[4] != "days" || words[6] != "years")
            throw std::invalid_argument("expected !calendar DATE every N days N years N");
        start = *date;
        period = WholeNumber(words[3]);
        length = WholeNumber(words[5]);
        end = start.AddYears(WholeNumber(words[7]));
        if (period < 1 || length < 1) throw std::invalid_argument("a calendar's periods last a day or more");
    }

    DateTime start, end;
    int period = 0, length = 0;
    std::vector<std::pair<Place, Cells>> rota;
};

class TableReader {
public:
    TableReader(TableSet& set, const std::string& name) : set(set), table(set.tables[name]) {}

    void Read(const Place& place, const std::string& line) {
        if (line.starts_with('!')) return ReadDirective(place, SplitWords(line));
        Cells cells = SplitCells(line);
        if (columns.empty()) return ReadHeader(cells);
        while (cells.size() > columns.size() && cells.back().empty()) cells.pop_back();
        if (cells.size() > columns.size()) throw std::invalid_argument("the row has more cells than the header");
        cells.resize(columns.size());
        if (calendar) {
            calendar->rota.emplace_back(place, cells);
        } else {
            for (const Cells& row : ExpandRange(cells)) AddRow(place, row);
        }
    }

    void Finish() {
        EndCalendar();
        for (const auto& [place, name] : namedColumns)
            if (std::ranges::find(columns, name, &Column::name) == columns.end())
                set.faults.push_back({place, "this file has no column " + name});
    }

private:
    struct Column {
        std::string name, type;
    };

    void ReadDirective(const Place& place, const std::vector<std::string>& words) {
        if (words[0] == "!check") {
            namedColumns.emplace_back(place, checks.emplace_back(words).Column());
        } else if (words[0] == "!default" && words.size() >= 2) {
            defaults[words[1]] = Strings::Join(" ", std::vector(words.begin() + 2, words.end()));
        } else if (words[0] == "!protect") {
            for (size_t i = 1; i < words.size(); ++i) {
                table.protectedColumns.insert(words[i]);
                namedColumns.emplace_back(place, words[i]);
            }
        } else if (words[0] == "!calendar") {
            EndCalendar();
            if (words.back() != "off") calendar.emplace(words);
        } else {
            throw std::invalid_argument("no directive " + words[0]);
        }
    }

    void ReadHeader(const Cells& cells) {
        for (const std::string& cell : cells) {
            if (cell.empty()) continue;
            const auto parts = Strings::Split(cell, ':');
            const Column& column = columns.emplace_back(Column{parts[0], parts[0] == "id"   ? "text"
                                                                         : parts.size() > 1 ? parts[1]
                                                                                            : ""});
            table.columnIsList[column.name] |= column.type == "items";
        }
        if (columns.empty() || columns.front().name != "id") throw std::invalid_argument("the first column must be id");
    }

    void AddRow(const Place& place, const Cells& cells) {
        const std::string& id = cells.front();
        if (id.empty()) throw std::invalid_argument("the row has no id");
        if (const auto* earlier = table.rows.Find(id))
            throw std::invalid_argument("row " + id + " is already at " + earlier->place.ToString());

        Json row = Json::Object();
        for (const auto& [name, text] : defaults) {
            if (std::ranges::find(columns, name, &Column::name) != columns.end()) continue;
            table.columnIsList.TryAdd(name, false);
            row.Set(name, PlainValue(text));
        }
        for (size_t i = 0; i < columns.size(); ++i) {
            const auto& [name, type] = columns[i];
            row.Set(name, TypedValue(cells[i].empty() ? defaults.Get(name) : cells[i], type));
        }
        for (const Check& check : checks) check.Collect(row[check.Column()], place, id, set.references);
        table.rows.Set(id, {place, row});
    }

    void EndCalendar() {
        const std::optional<Calendar> ended = std::exchange(calendar, std::nullopt);
        if (!ended || ended->rota.empty()) return;
        size_t turn = 0;
        for (DateTime day = ended->start; day < ended->end; day = day.AddDays(ended->period), ++turn) {
            const auto& [place, cells] = ended->rota[turn % ended->rota.size()];
            const std::string first = day.ToString("yyyy-MM-dd");
            const std::string last = day.AddDays(ended->length - 1).ToString("yyyy-MM-dd");
            try {
                AddRow(place, Filled(cells, {{"{n}", std::to_string(turn + 1)},
                                             {"{stamp}", day.ToString("yyyyMMdd")},
                                             {"{start}", first},
                                             {"{end}", last},
                                             {"{dates}", first + "~" + last}}));
            } catch (const std::invalid_argument& fault) {
                return set.faults.push_back({place, fault.what()});
            }
        }
    }

    TableSet& set;
    TableSet::Table& table;
    std::vector<Column> columns;
    std::vector<Check> checks;
    OrderedMap<std::string, std::string> defaults;
    std::vector<std::pair<Place, std::string>> namedColumns;
    std::optional<Calendar> calendar;
};

}  // namespace

void TableSet::ReadTable(const std::string& file, std::string_view text) {
    TableReader reader(*this, Strings::Split(std::filesystem::path(file).filename().string(), '.').front());
    ForEachLine(file, text, faults, [&](const Place& place, const std::string& line) { reader.Read(place, line); });
    reader.Finish();
}

Json TableSet::TableDocument() const {
    Json document = Json::Object();
    for (const auto& [name, table] : tables) {
        Json rows = Json::Array();
        for (const auto& [id, row] : table.rows) {
            Json values = Json::Array();
            for (const auto& [column, isList] : table.columnIsList)
                values.Add(row.cells.Has(column) ? row.cells[column] : isList ? Json::Array() : Json(""));
            rows.Add(values);
        }
        Json source = Json::Object({{"__keys", Json::ArrayOf(table.columnIsList.Keys())}, {"__vals", rows}});
        if (!table.protectedColumns.empty())
            source.Set("__encrypts", "," + Strings::Join(",", table.protectedColumns) + ",");
        document.Set(name, source);
    }
    return document;
}

}  // namespace content
