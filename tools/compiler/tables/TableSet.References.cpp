#include <fmt/format.h>

#include <algorithm>

#include "TableSet.h"
#include "engine/core/Strings.h"

namespace content {
namespace {

using Names = std::set<std::string, std::less<>>;

/// Kinds that stand for the rows of one or more tables. Any other kind is itself "TABLE" or "TABLE.COLUMN".
const std::map<std::string, std::vector<std::string>> kRowKinds = {
    {"piece", {"bookitem"}},
    {"chain", {"book"}},
    {"product", {"inapp"}},
    {"dialogue", {"story_dialogue.code"}},
    {"reward", {"bookitem", "currency", "uie_item", "uie_cardPack"}},
};

Names NamesOfKind(const TableSet& set, const std::string& kind) {
    Names names;
    if (kind == "draw") {
        for (const auto& [name, rows] : set.draws) names.insert(name);
    } else if (kind == "table") {
        for (const auto& [name, table] : set.tables) names.insert(name);
    } else if (const auto alias = kRowKinds.find(kind); alias != kRowKinds.end()) {
        for (const std::string& source : alias->second) names.merge(NamesOfKind(set, source));
    } else if (const auto path = Strings::Split(kind, '.'); set.tables.contains(path[0])) {
        for (const auto& [id, row] : set.tables.at(path[0]).rows) {
            names.insert(kind == "story"   ? row.cells["eventType"].AsString() + row.cells["eventNo"].AsString()
                         : path.size() > 1 ? row.cells[path[1]].AsString()
                                           : id);
        }
    }
    return names;
}

/// The table in which a row of "@table" or "@table:level" goes on drawing; empty for an ordinary row.
std::string RedirectOf(const TableSet::Row& row) {
    const std::string item = row.cells[0].AsString();
    return item.starts_with('@') ? Strings::Split(item.substr(1), ':').front() : "";
}

bool LeadsTo(const TableSet& set, const std::string& from, const std::string& goal, Names& visited) {
    if (from == goal) return true;
    if (!set.draws.contains(from) || !visited.insert(from).second) return false;
    return std::ranges::any_of(set.draws.at(from),
                               [&](const TableSet::Row& row) { return LeadsTo(set, RedirectOf(row), goal, visited); });
}

void CheckRedirects(TableSet& set) {
    for (const auto& [name, rows] : set.draws) {
        for (const TableSet::Row& row : rows) {
            const std::string target = RedirectOf(row);
            if (target.empty()) continue;
            if (Names visited; !set.draws.contains(target)) {
                set.faults.push_back({row.place, fmt::format("{}: no draw '{}'", name, target)});
            } else if (LeadsTo(set, target, name, visited)) {
                set.faults.push_back({row.place, fmt::format("{}: @{} leads back here", name, target)});
            }
        }
    }
}

}  // namespace

void TableSet::CheckReferences(std::map<std::string, Names> known) {
    Names reported;  // A generated row repeats the faults of the line that it came from.
    for (const Reference& reference : references) {
        const bool found = std::ranges::any_of(reference.kinds, [&](const std::string& kind) {
            if (!known.contains(kind)) known[kind] = NamesOfKind(*this, kind);
            return known[kind].contains(reference.name);
        });
        if (found || !reported.insert(reference.place.ToString() + reference.name).second) continue;
        faults.push_back({reference.place, fmt::format("{}, {}: no {} '{}'", reference.row, reference.column,
                                                       Strings::Join(" or ", reference.kinds), reference.name)});
    }
    CheckRedirects(*this);
}

}  // namespace content
