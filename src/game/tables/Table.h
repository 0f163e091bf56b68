#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/OrderedMap.h"
#include "framework/foundation/cells/nvItem.h"

class TableRow;

/// Records by id, in the order of their rows. A record stays where it is for the whole run, and a look-up that misses
/// gives null. The cells of a record are shared with every reader: never write them.
template <class Record, class Key = std::string>
class Table : public OrderedMap<Key, Record> {
public:
    /// The first record in table order that passes `test(record)`.
    Record* First(const auto& test) {
        for (auto& [id, record] : *this)
            if (test(record)) return &record;
        return nullptr;
    }
};

/// The list under a key, or an empty one.
template <class Record>
const std::vector<Record>& ListAt(const OrderedMap<std::string, std::vector<Record>>& lists, std::string_view key) {
    static const std::vector<Record> kNone;
    const auto* list = lists.Find(key);
    return list ? *list : kNone;
}

/// The text before the first "_" of a piece id; all of an id that has none.
std::string ChainOf(std::string_view pieceId);
/// The level in "bread_03" or "chest_03_open"; 0 for an id with no "_".
int LevelOf(std::string_view pieceId);
std::string PieceId(std::string_view chain, int level);
