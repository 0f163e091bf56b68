#pragma once

#include "engine/core/Json.h"
#include "framework/foundation/cells/nvEncrypt.h"

/// Table values as cells, for the event tables' records.
namespace EventCells {

/// A cell of the value's own kind; a missing value reads as 0 and as the empty text.
inline nvEncrypt CellOf(const Json& value) {
    if (value.IsBool()) return value.AsBool();
    if (!value.IsNumber()) return value.AsString();
    if (value.IsInteger()) return value.AsLong();
    return value.AsDouble();
}

/// A non-empty array.
inline bool IsValidItems(const Json& value) {
    return value.IsArray() && value.Count() > 0;
}

}  // namespace EventCells
