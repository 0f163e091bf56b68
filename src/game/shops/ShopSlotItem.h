#pragma once

#include <functional>
#include <string>

#include "engine/scene/Component.h"

class Image;
class Label;

/// A fixed item place of a shop's offer: the picture and its count. The picture's parent is the place's button, with
/// the detail mark "btn_detail" under it.
struct ShopSlotItem {
    static void Describe(Schema<ShopSlotItem>& schema);

    /// Shows the item, its count when above 1, and the detail mark when `detail`; the place's button then opens
    /// `onDetail`, and is not clickable otherwise.
    void Set(const std::string& id, int count, bool detail, const Object* owner, std::function<void()> onDetail) const;
    void Hide() const;
    /// Where a granted item flies from; none for a place without a picture.
    const Node* From() const;

    Ref<Image> ItemImage;
    Ref<Label> ItemNumText;
};
