#pragma once

#include "engine/scene/Component.h"
#include "framework/foundation/cells/nvItem.h"

class Image;
class Label;
class uie_btn_detail;

/// One icon in the bubble.
class Panel_ItemSlot : public Component {
public:
    static void Describe(Schema<Panel_ItemSlot>& schema);

    void SetItem(const nvItemPtr& item);

private:
    Ref<Image> ItemImage;
    Ref<Label> NumText;
    Ref<uie_btn_detail> ItemInfo;
};
