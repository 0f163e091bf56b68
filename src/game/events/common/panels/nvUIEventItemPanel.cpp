#include "game/events/common/panels/nvUIEventItemPanel.h"

#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "framework/services/text/nvInteger.h"
#include "framework/ui/effects/nvFlyEffect.h"
#include "game/events/common/nvUIEvent.h"
#include "game/events/common/nvUIEventCenter.h"
#include "game/events/common/nvUIEventMain.h"

REGISTER_COMPONENT(nvUIEventItemPanel, Component);

void nvUIEventItemPanel::Describe(Schema<nvUIEventItemPanel>& schema) {
    schema.Field("ItemPosition", &nvUIEventItemPanel::ItemPosition)
        .Field("ItemImage", &nvUIEventItemPanel::ItemImage)
        .Field("EffectList", &nvUIEventItemPanel::EffectList)
        .Field("ItemFlyPerfab", &nvUIEventItemPanel::ItemFlyPerfab)
        .Field("NumText", &nvUIEventItemPanel::NumText);
}

void nvUIEventItemPanel::Init(nvUIEventMain* main) {
    m_poolItemFlyEffect.init(EffectList, "", ItemFlyPerfab, 0);
    const auto center = nvUIEventCenter::inst();
    nvUIEvent* event = center ? center->GetEvent(main->EventName) : nullptr;
    m_nNum = event ? event->GetItemNum() : main->GetItem();
    ShowCount();
    if (center && event) ItemImage->SetSprite(center->GetRewardSprite(event->GetItem()));
}

void nvUIEventItemPanel::AddItem(int n, Vec2 position, std::shared_ptr<const Sprite> sprite) {
    for (int i = 0; i < n; ++i) {
        const Ref<Node> icon = m_poolItemFlyEffect.NewPrefab(position.x, position.y);
        const Ref<nvFlyEffect> fly = icon ? icon->GetComponent<nvFlyEffect>() : nullptr;
        if (!fly) continue;
        fly->SetSprite(sprite);
        fly->SetFly(ItemPosition, Owned(this, [this] {
                        ++m_nNum;
                        ShowCount();
                    }));
    }
}

void nvUIEventItemPanel::ShowCount() {
    NumText->SetText(nvInteger::ToComma(m_nNum));
}
