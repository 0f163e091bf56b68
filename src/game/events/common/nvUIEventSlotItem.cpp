#include "game/events/common/nvUIEventSlotItem.h"

#include "engine/animation/Tween.h"
#include "engine/scene/Schema.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/events/common/nvUIEventCenter.h"
#include "game/events/common/uie_btn_detail.h"

REGISTER_COMPONENT(nvUIEventSlotItem, Component);

void nvUIEventSlotItem::Describe(Schema<nvUIEventSlotItem>& schema) {
    schema.Field("ItemImage", &nvUIEventSlotItem::ItemImage)
        .Field("NumText", &nvUIEventSlotItem::NumText)
        .Optional("CheckImage", &nvUIEventSlotItem::CheckImage)
        .Optional("ItemInfo", &nvUIEventSlotItem::ItemInfo);
}

void nvUIEventSlotItem::Init(const nvItemPtr& item) {
    SetActive(true);
    m_cItem = item;
    const std::string id = item->ToString();
    const auto center = nvUIEventCenter::inst();
    ItemImage->SetSprite(center ? center->GetSprite(id) : Sprite::Find(id));
    NumText->SetActive(item->xNum.AsInt() > 1);
    NumText->SetText(item->xNum.AsString());
    SetCheck(false);
    if (ItemInfo) ItemInfo->Check(id);
}

void nvUIEventSlotItem::SetCheck(bool checked) {
    if (!CheckImage) return;
    CheckImage->SetActive(checked);
    ItemImage->SetColor(checked ? Color{0.5f, 0.5f, 0.5f, 1} : Color::White());
}

void nvUIEventSlotItem::PlayCheck(float from, float seconds) {
    SetCheck(true);
    if (!CheckImage) return;
    Tween::CompleteAll(CheckImage);
    const Vec2 scale = CheckImage->Scale();
    CheckImage->SetScale(scale * from);
    Tween::Scale(CheckImage, scale, seconds).SetEase(Ease::OutQuad);
}
