#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Json.h"

/// One remote table by columns, as the framework's server client fills it.
struct nvRivetArray {
    /// The index of the column "id": -1 with no column names at all, and the number of columns when none has that name.
    int ID = -1;
    /// The column names, from "__keys".
    Json KeyList;
    /// The rows, from "__vals", each an array in column order.
    Json ValueList;
    /// Whether "__encrypts" names each column.
    std::vector<bool> EncryptFlags;
    /// Row indices by id, for tables that were fetched by themselves.
    std::unordered_map<std::string, int> DicIdxs;
};
