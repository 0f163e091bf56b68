#pragma once

#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Json.h"
#include "engine/core/OrderedMap.h"

namespace content {

struct Place {
    std::string file;
    int line = 0;

    std::string ToString() const { return file + ":" + std::to_string(line); }
};

struct TableFault {
    Place place;
    std::string message;
};

/// A name in a cell that must be known as one of `kinds`.
struct Reference {
    Place place;
    std::string row, column, name;
    std::vector<std::string> kinds;
};

/// The data tables, weighted tables and remote settings of content/tables, gathered from their files. The file formats
/// are in docs/tables.md. A faulty line is left out and listed in `faults`.
struct TableSet {
    struct Row {
        Place place;
        Json cells;
    };
    struct Table {
        OrderedMap<std::string, bool> columnIsList;
        std::set<std::string> protectedColumns;
        OrderedMap<std::string, Row> rows;
    };
    struct Setting {
        Place place;
        Json value;
    };

    /// Adds a ".table" file to the table that its name gives, up to the first dot.
    void ReadTable(const std::string& file, std::string_view text);
    /// Adds the weighted tables of a ".draws" file.
    void ReadDraws(const std::string& file, std::string_view text);
    /// Adds the settings of a ".settings" file.
    void ReadSettings(const std::string& file, std::string_view text);

    /// Adds a fault for each dangling reference and each circle of redirects. `known` holds the names of the kinds
    /// that are not rows: "sprite", "sound", "music", "rig" and "text".
    void CheckReferences(std::map<std::string, std::set<std::string, std::less<>>> known);

    // The four packaged documents.
    Json TableDocument() const;
    Json DrawDocument() const;
    Json RemoteDocument() const;
    Json UserDocument() const;

    std::map<std::string, Table> tables;
    std::map<std::string, std::vector<Row>> draws;
    /// By block. The block "remote" is the remote configuration.
    std::map<std::string, OrderedMap<std::string, Setting>> settings;
    std::vector<Reference> references;
    std::vector<TableFault> faults;
};

}  // namespace content
