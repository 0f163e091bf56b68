#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "framework/foundation/cells/nvEncrypt.h"

struct nvItem;
struct nvEncryptItem;
using nvItemPtr = std::shared_ptr<nvItem>;
using nvEncryptItemPtr = std::shared_ptr<nvEncryptItem>;

/// The record behind every reward, price and drop. Any field may be null.
struct nvItem {
    /// Takes plain values, which become new cells, or cells, which are shared: `nvItem::Make("gold", 30)`.
    static nvItemPtr Make(nvEncrypt id, nvEncrypt count = {}, nvEncrypt rate = {}, nvEncrypt attribute = {});

    std::string ToString() const { return xID.AsString(); }
    /// Whether the attribute, in upper case, is this text.
    bool EqualAttr(std::string_view upperCase) const;

    nvEncrypt xID;
    nvEncrypt xNum;
    /// A weight or a level; the holder knows which.
    nvEncrypt xRate;
    nvEncrypt xAttr;
};

/// An entry of an item list, or the prize of a weighted table's row.
struct nvEncryptItem {
    static nvEncryptItemPtr Make(nvEncrypt id, nvEncrypt count = {}, nvEncrypt attribute = {});

    /// A record that shares this entry's id and count cells, and has no attribute.
    nvItemPtr ToItem() const { return nvItem::Make(xID, xNum); }

    nvEncrypt xID;
    nvEncrypt xNum;
    nvEncrypt xAttr;
};
