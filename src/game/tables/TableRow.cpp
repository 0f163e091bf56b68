#include "game/tables/TableRow.h"

#include "engine/core/Log.h"
#include "engine/core/Strings.h"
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

nvEncrypt TableRow::Cell(std::string_view column) const {
    const Json& value = m_values[column];
    if (value.IsBool()) return value.AsBool();
    if (!value.IsNumber()) return value.AsString();
    return value.AsDouble() == value.AsInt() ? nvEncrypt(value.AsInt()) : nvEncrypt(value.AsDouble());
}

nvEncrypt TableRow::NumberCell(std::string_view column) const {
    return m_values[column].IsNumber() ? Cell(column) : nullptr;
}

std::vector<nvItemPtr> TableRow::Items(std::string_view column) const {
    return nvRivetMng::inst()->JSONToItemArray(m_values[column], true);
}

nvItemPtr TableRow::Item(std::string_view column) const {
    return nvRivetMng::inst()->JSONToItem(m_values[column], 0, true);
}

std::vector<std::string> TableRow::ItemIds(std::string_view column) const {
    std::vector<std::string> ids;
    for (const Json& entry : m_values[column].Items()) ids.push_back(entry[0].AsString());
    return ids;
}

std::string TableRow::FirstId(std::string_view column, std::string_view fallback) const {
    const Json& value = m_values[column];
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
