#pragma once

#include <optional>
#include <vector>

#include "engine/core/Json.h"
#include "framework/foundation/cells/nvItem.h"

/// A free column of the event tables, read as one value or as a list. The value of an item list is its first id.
class nvEtcVal {
public:
    nvEtcVal(Json column = {});

    int AsInt() const { return m_xVal.AsInt(); }
    float AsFloat() const { return m_xVal.AsFloat(); }
    bool AsBool() const { return m_xVal.AsBool(); }
    std::string AsString() const { return m_xVal.AsString(); }
    /// Counts below 1 become 1.
    const std::vector<nvItemPtr>& ToItemList() const;
    /// The first value of each element; an element that is no list stands for itself.
    const std::vector<nvEncrypt>& ToList() const;

    /// Whether the column is there at all.
    explicit operator bool() const { return !m_jsonVal.IsNull(); }

private:
    Json m_jsonVal;
    nvEncrypt m_xVal;
    mutable std::optional<std::vector<nvItemPtr>> m_listItem;
    mutable std::optional<std::vector<nvEncrypt>> m_list;
};
