#include "game/shops/diamond/ShopSpecialSlotItem.h"

#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "framework/services/sound/GameSnd.h"
#include "framework/services/text/nvInteger.h"
#include "game/events/common/nvUIEventCenter.h"
#include "game/shell/Main/Main.h"

REGISTER_COMPONENT(ShopSpecialSlotItem, Component);

void ShopSpecialSlotItem::Describe(Schema<ShopSpecialSlotItem>& schema) {
    schema.Field("ItemImage", &ShopSpecialSlotItem::ItemImage)
        .Field("NumText", &ShopSpecialSlotItem::NumText)
        .Optional("InfinityImage", &ShopSpecialSlotItem::InfinityImage)
        .Optional("DetailInfo", &ShopSpecialSlotItem::DetailInfo)
        .Optional("SlotImage", &ShopSpecialSlotItem::SlotImage)
        .Handler("OnClickOpenCollection", &ShopSpecialSlotItem::OnClickOpenCollection);
}

void ShopSpecialSlotItem::Set(const nvItemPtr& item, bool nativeSize, int multiplier) {
    GetNode()->SetActive(true);
    m_sItem = item->xID.AsString();
    const int shown = multiplier * std::max(item->xNum.AsInt(), 1);
    const auto center = nvUIEventCenter::inst();
    ItemImage->SetSprite(center ? center->GetSprite(m_sItem) : Main::GetSprite(m_sItem));
    if (DetailInfo)
        DetailInfo->SetActive(Main::IsBookItem(m_sItem) || Main::IsItemInfo(m_sItem) ||
                              nvUIEventCenter::IsCardPackInfo(m_sItem));
    if (nativeSize) ItemImage->SetNativeSize();
    NumText->GetNode()->SetActive(shown > 1);
    NumText->SetText(nvInteger::ToComma(shown));
    if (InfinityImage) InfinityImage->SetActive(false);
}

void ShopSpecialSlotItem::SetSlotColor(Color color) {
    if (SlotImage) SlotImage->SetColor(color);
}

std::function<void(ShopSpecialSlotItem&, const nvItemPtr&)> ShopSpecialSlotItem::Binder(Color color) {
    return [color](ShopSpecialSlotItem& cell, const nvItemPtr& item) {
        cell.Set(item, false, 1);
        cell.SetSlotColor(color);
    };
}

Vec2 ShopSpecialSlotItem::GetItemPosition() const {
    return ItemImage->GetNode()->Position();
}

void ShopSpecialSlotItem::OnClickOpenCollection() {
    if (m_sItem.find('_') == std::string::npos) return;
    GameSnd::Play("click");
    if (const auto center = nvUIEventCenter::inst()) center->OpenItemInfo(m_sItem);
}
