#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/foundation/cells/nvItem.h"
#include "framework/foundation/containers/nvEncryptContainer.h"

/// Items in order, saved as "diamond_01=5;coin_02=0;", without their attributes. It serves as a stack (`Push`, `Pop`)
/// and as a queue that can be jumped (`Insert`, `Shift`). What it inherits from the vector neither marks it as changed
/// nor notifies.
class nvEncryptItemList : public nvEncryptContainer, public std::vector<nvEncryptItemPtr> {
public:
    explicit nvEncryptItemList(nvEncrypt cell);

    int Count() const { return static_cast<int>(size()); }

    /// Adds at the end.
    void Push(nvEncryptItemPtr item, bool notify = true);
    void Push(std::string_view id, int count = 0, bool notify = true) { Push(nvEncryptItem::Make(id, count), notify); }
    /// Adds at the front.
    void Insert(nvEncryptItemPtr item, bool notify = true);
    void Insert(std::string_view id, int count = 0, bool notify = true) {
        Insert(nvEncryptItem::Make(id, count), notify);
    }

    // Removing does not notify. An empty list gives null.
    nvEncryptItemPtr Pop() { return empty() ? nullptr : Remove(Count() - 1); }
    nvEncryptItemPtr Shift() { return empty() ? nullptr : Remove(0); }
    /// Throws std::out_of_range for an index outside the list.
    nvEncryptItemPtr Remove(int index);

    /// The last entry, or null.
    nvEncryptItemPtr GetEncryptItem() const { return empty() ? nullptr : back(); }
    /// The last entry's id, or the empty text.
    std::string GetItem() const { return empty() ? "" : back()->xID.AsString(); }

    /// Notifies, after silent changes.
    void Invoke() const { OnChangeData.Raise(); }
    Event<> OnChangeData;

private:
    void AddAt(const_iterator place, nvEncryptItemPtr item, bool notify);
    void ReadText(std::string_view text) override;
    std::string WriteText() const override;
};

using nvEncryptItemListPtr = std::shared_ptr<nvEncryptItemList>;
