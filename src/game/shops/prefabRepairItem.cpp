#include "game/shops/prefabRepairItem.h"

#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "framework/services/text/nvInteger.h"
#include "game/events/common/nvUIEventCenter.h"
#include "game/shell/Main/Main.h"

REGISTER_COMPONENT(prefabRepairItem, Component);

void prefabRepairItem::Describe(Schema<prefabRepairItem>& schema) {
    schema.Field("ItemImage", &prefabRepairItem::ItemImage)
        .Field("NumText", &prefabRepairItem::NumText)
        .Optional("CheckImage", &prefabRepairItem::CheckImage);
}

void prefabRepairItem::Set(const nvItemPtr& item) {
    m_sID = item->xID.AsString();
    if (m_sID == "energy2") m_sID = "energy1";
    const auto center = nvUIEventCenter::inst();
    ItemImage->SetSprite(center ? center->GetSprite(m_sID) : Main::GetSprite(m_sID));
    NumText->SetText(nvInteger::ToComma(item->xNum.AsInt()));
    SetCheck(false);
}

Vec2 prefabRepairItem::GetPosition() const {
    return ItemImage->GetNode()->Position();
}

void prefabRepairItem::SetCheck(bool check) {
    if (CheckImage) CheckImage->SetActive(check);
}
