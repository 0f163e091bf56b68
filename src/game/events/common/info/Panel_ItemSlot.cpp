#include "game/events/common/info/Panel_ItemSlot.h"

#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/events/common/nvUIEventCenter.h"
#include "game/events/common/uie_btn_detail.h"

REGISTER_COMPONENT(Panel_ItemSlot, Component);

void Panel_ItemSlot::Describe(Schema<Panel_ItemSlot>& schema) {
    schema.Field("ItemImage", &Panel_ItemSlot::ItemImage)
        .Field("NumText", &Panel_ItemSlot::NumText)
        .Optional("ItemInfo", &Panel_ItemSlot::ItemInfo);
}

void Panel_ItemSlot::SetItem(const nvItemPtr& item) {
    const auto center = nvUIEventCenter::inst();
    const std::string id = item->ToString();
    ItemImage->SetSprite(center ? center->GetSprite(id) : nullptr);
    NumText->SetActive(item->xNum.AsInt() > 1);
    NumText->SetText(item->xNum.AsString());
    if (ItemInfo) ItemInfo->Check(id);
}
