#include "game/tables/TableRow.h"

#include <map>
#include <set>

#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/io/Files.h"
#include "engine/io/Paths.h"
#include "engine/io/Unbuilt.h"
#include "framework/foundation/codecs/nvColor.h"
#include "framework/foundation/time/nvDateTime.h"
#include "framework/online/server/nvRivetMng.h"
#include "framework/services/text/nvInteger.h"

std::string ChainOf(std::string_view pieceId) {
    return std::string(pieceId.substr(0, pieceId.find('_')));
}

int LevelOf(std::string_view pieceId) {
    const size_t separator = pieceId.find('_');
    return separator == std::string_view::npos ? 0 : nvInteger::Parse(ChainOf(pieceId.substr(separator + 1)));
}

std::string PieceId(std::string_view chain, int level) {
    return fmt::format("{}_{:02}", chain, level);
}

TableRow::TableRow(std::string_view table, Json values)
    : Id(values["id"].AsString()), m_table(table), m_values(std::move(values)) {}

TableRow::TableRow(std::string_view table, const nvRivetArray& source, int index)
    : TableRow(table, nvRivetMng::inst()->JSONSourceToObject(source, index)) {}

std::vector<TableRow> TableRow::Read(std::string_view table) {
    const Json source = nvRivetMng::inst()->GetObjectArray(std::string(table));
    std::vector<TableRow> rows;
    rows.reserve(source.Count());
    for (const auto& [id, values] : source.Members()) rows.emplace_back(table, values);
    return rows;
}

std::vector<TableRow> TableRow::Take(std::string_view table) {
    std::vector<TableRow> rows = Read(table);
    nvRivetMng::inst()->RemoveObjectArray(std::string(table));
    return rows;
}

namespace {

/// The columns of each shipped table, as the content build lists them: "table<tab>column<tab>column...".
const std::map<std::string, std::set<std::string, std::less<>>, std::less<>>& ShippedColumns() {
    static const auto columns = [] {
        std::map<std::string, std::set<std::string, std::less<>>, std::less<>> tables;
        if (const auto text = Files::Read(Paths::Content() / "columns.txt"))
            for (const std::string& line : Strings::Split(*text, '\n', Strings::Empties::Drop)) {
                const auto fields = Strings::Split(line, '\t');
                tables[fields[0]].insert(fields.begin() + 1, fields.end());
            }
        return tables;
    }();
    return columns;
}

}  // namespace

const Json& TableRow::Value(std::string_view column) const {
    // A column that the shipped table lacks is a misspelt name, unless its feature is not built yet. Tables that
    // are not shipped (the tests' own) are not checked.
    if (!m_values.Has(column)) {
        const auto& shipped = ShippedColumns();
        if (const auto table = shipped.find(m_table); table != shipped.end() && !table->second.contains(column))
            Unbuilt::Missed("table column", column, m_table);
    }
    return m_values[column];
}

nvEncrypt TableRow::Cell(std::string_view column) const {
    const Json& value = Value(column);
    if (value.IsBool()) return value.AsBool();
    if (!value.IsNumber()) return value.AsString();
    return value.AsDouble() == value.AsInt() ? nvEncrypt(value.AsInt()) : nvEncrypt(value.AsDouble());
}

nvEncrypt TableRow::NumberCell(std::string_view column) const {
    return Value(column).IsNumber() ? Cell(column) : nullptr;
}

std::vector<nvItemPtr> TableRow::Items(std::string_view column) const {
    return nvRivetMng::inst()->JSONToItemArray(Value(column), true);
}

nvItemPtr TableRow::Item(std::string_view column) const {
    return nvRivetMng::inst()->JSONToItem(Value(column), 0, true);
}

std::vector<std::string> TableRow::ItemIds(std::string_view column) const {
    std::vector<std::string> ids;
    for (const Json& entry : Value(column).Items()) ids.push_back(entry[0].AsString());
    return ids;
}

std::string TableRow::FirstId(std::string_view column, std::string_view fallback) const {
    const Json& value = Value(column);
    std::string id = (value.IsArray() ? value[0][0] : value).AsString();
    return id.empty() ? std::string(fallback) : id;
}

Color TableRow::Hex(std::string_view column, uint8_t alpha) const {
    return nvColor::Hex(Text(column), alpha);
}

std::optional<TableRow::DateWindow> TableRow::Window(std::string_view column) const {
    const auto dates = Strings::Split(Text(column), '~');
    if (dates.size() < 2) return std::nullopt;
    return DateWindow{nvDateTime::NormalizeDate(dates[0]), nvDateTime::NormalizeDate(dates[1])};
}

void TableRow::Reject(std::string_view fault) const {
    Log::Error("[GameDataManager] Row {} of {} is left out: {}", Id, m_table, fault);
}

std::string TableRow::GroupId() const {
    const size_t dash = Id.find('-');
    return dash == std::string::npos ? "" : Id.substr(0, dash);
}
