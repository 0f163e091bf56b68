#pragma once

#include <optional>

#include "engine/core/Json.h"
#include "engine/core/Math.h"
#include "game/tables/Table.h"

struct nvRivetArray;

/// One row of a packaged table, and the ways to read its columns. A column that the table lacks reads as empty, 0 or
/// false, and logs an error unless it waits for a feature that is not built yet.
class TableRow {
public:
    struct DateWindow {
        std::string Start, End;
    };

    TableRow(std::string_view table, Json values);
    /// Row `index` of a table that is read a row at a time.
    TableRow(std::string_view table, const nvRivetArray& source, int index);

    /// The rows of a table that stays in the framework's cache, for other code to read too.
    static std::vector<TableRow> Read(std::string_view table);
    /// The rows of a table that is then released, and cannot be read again in this run.
    static std::vector<TableRow> Take(std::string_view table);

    const Json& operator[](std::string_view column) const { return Value(column); }
    std::string Text(std::string_view column) const { return Value(column).AsString(); }
    int Int(std::string_view column) const { return Value(column).AsInt(); }
    float Float(std::string_view column) const { return Value(column).AsFloat(); }
    bool Bool(std::string_view column) const { return Value(column).AsBool(); }
    /// A new cell of the value's own kind. Never null.
    nvEncrypt Cell(std::string_view column) const;
    /// Null unless the value is a number.
    nvEncrypt NumberCell(std::string_view column) const;
    /// Counts below 1 become 1.
    std::vector<nvItemPtr> Items(std::string_view column) const;
    /// The first item of a list. Never null: an empty list gives an item with no id.
    nvItemPtr Item(std::string_view column) const;
    std::vector<std::string> ItemIds(std::string_view column) const;
    /// The id of a list's first item, or a plain value's text; the fallback when that is empty.
    std::string FirstId(std::string_view column, std::string_view fallback = {}) const;
    Color Hex(std::string_view column, uint8_t alpha = 255) const;
    /// Two dates joined by "~", as "yyyy-MM-dd".
    std::optional<DateWindow> Window(std::string_view column) const;

    /// What stands before the "-" in an id such as "spring-3"; empty for an id with no "-".
    std::string GroupId() const;

    /// Logs the fault for which the row is left out.
    void Reject(std::string_view fault) const;

    std::string Id;

private:
    const Json& Value(std::string_view column) const;

    std::string m_table;
    Json m_values;
};
