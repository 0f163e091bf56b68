#pragma once

#include <functional>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "framework/foundation/cells/nvItem.h"

class Image;
class Label;

/// One item of a shop's reward list: its picture, its count, and a mark when it has a page in the item book.
class ShopSpecialSlotItem : public Component {
public:
    static void Describe(Schema<ShopSpecialSlotItem>& schema);

    /// Shows the count times `multiplier`, when that is above 1.
    void Set(const nvItemPtr& item, bool nativeSize, int multiplier);
    void SetSlotColor(Color color);
    static std::function<void(ShopSpecialSlotItem&, const nvItemPtr&)> Binder(Color color);
    Vec2 GetItemPosition() const;

private:
    void OnClickOpenCollection();

    Ref<Image> ItemImage;
    Ref<Label> NumText;
    Ref<Node> InfinityImage;
    Ref<Node> DetailInfo;
    Ref<Image> SlotImage;
    std::string m_sItem;
};
