#include "game/events/common/prefabEventItemEffect.h"

#include "engine/scene/Schema.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "framework/ui/effects/nvFlyEffect.h"
#include "game/events/common/nvUIEventCenter.h"

REGISTER_COMPONENT(prefabEventItemEffect, Component);
REGISTER_COMPONENT(prefabKeepItem, Component);

void prefabEventItemEffect::Describe(Schema<prefabEventItemEffect>& schema) {
    schema.Field("ItemImage", &prefabEventItemEffect::ItemImage)
        .Optional("FlyEffect", &prefabEventItemEffect::FlyEffect);
}

void prefabEventItemEffect::Init(std::shared_ptr<const Sprite> sprite) {
    SetActive(true);
    ItemImage->SetSprite(std::move(sprite));
    ItemImage->SetColor(Color::White());
    GetNode()->SetScale(1);
}

void prefabKeepItem::Describe(Schema<prefabKeepItem>& schema) {
    schema.Field("ItemImage", &prefabKeepItem::ItemImage).Field("ItemText", &prefabKeepItem::ItemText);
}

void prefabKeepItem::SetItem(const nvItemPtr& item) {
    const std::string id = item->xID.AsString();
    GetNode()->SetName(id);
    ItemImage->SetActive(true);
    const auto centre = nvUIEventCenter::inst();
    ItemImage->SetSprite(centre ? centre->GetSprite(id) : nullptr);
    ItemText->SetText(item->xNum.AsString());
}
