#include "game/events/coffeetalk/uie_CoffeeTalkItem.h"

#include "engine/animation/Tween.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/layout/Fitters.h"
#include "game/events/coffeetalk/ReadyToPopEffect.h"
#include "game/events/common/nvUIEventCenter.h"
#include "game/events/common/uie_btn_detail.h"
#include "game/events/common/windows/nvUIEventPlay.h"

REGISTER_COMPONENT(uie_CoffeeTalkItem, Component);

void uie_CoffeeTalkItem::Describe(Schema<uie_CoffeeTalkItem>& schema) {
    schema.Field("_itemImage", &uie_CoffeeTalkItem::_itemImage)
        .Field("_itemCountText", &uie_CoffeeTalkItem::_itemCountText)
        .Optional("shinyEffect", &uie_CoffeeTalkItem::shinyEffect)
        .Optional("_aspectRatioFitter", &uie_CoffeeTalkItem::_aspectRatioFitter)
        .Optional("_readyToPopEffect", &uie_CoffeeTalkItem::_readyToPopEffect)
        .Optional("_detailButton", &uie_CoffeeTalkItem::_detailButton);
}

void uie_CoffeeTalkItem::SetItem(const nvItemPtr& item, const std::string& eventName) {
    m_item = item;
    if (!item) return;
    const std::string id = item->ToString();
    if (_detailButton) _detailButton->Check(eventName.empty() ? id : eventName + "/" + id);
    const Ref<nvUIEventPlay> window = GetComponentInParent<nvUIEventPlay>();
    std::shared_ptr<const Sprite> sprite = window ? window->GetSprite(id, true) : nullptr;
    if (!sprite)
        if (const auto center = nvUIEventCenter::inst()) sprite = center->GetCommonSprite(id);
    _itemImage->SetSprite(sprite);
    if (_aspectRatioFitter && sprite && sprite->size.y > 0)
        _aspectRatioFitter->SetRatio(sprite->size.x / sprite->size.y);
    _itemCountText->SetActive(item->xNum.AsInt() > 1);
    _itemCountText->SetText(item->xNum.AsString());
    if (shinyEffect) {
        Tween::KillAll(shinyEffect);
        shinyEffect->SetActive(false);
    }
    initPos = GetNode()->Position();
    initSize = GetNode()->Scale();
}

void uie_CoffeeTalkItem::ActiveReadyToOpenEffect(bool active) {
    if (!_readyToPopEffect) return;
    _readyToPopEffect->SetEnabled(active);
    if (active) return;
    GetNode()->SetPosition(initPos);
    GetNode()->SetScale(initSize);
}

void uie_CoffeeTalkItem::ScaleEffect(std::function<void()> callback) {
    Tween::CompleteAll(GetNode());
    if (callback) callback();
}

void uie_CoffeeTalkItem::ShinyEffect() {
    if (!shinyEffect) return;
    shinyEffect->SetActive(false);
    shinyEffect->SetActive(true);
    Tween::CompleteAll(shinyEffect);
}
