#include "game/events/common/panels/nvUIEventItemPanelPackage.h"

#include <cmath>

#include "engine/core/Format.h"
#include "engine/core/Numbers.h"
#include "engine/ui/Label.h"
#include "framework/services/text/nvInteger.h"
#include "game/events/common/nvUIEventCenter.h"
#include "game/events/common/nvUIEventItemNotifier.h"
#include "game/events/common/nvUIEventMain.h"

REGISTER_COMPONENT(nvUIEventItemPanelPackage, Component);

void nvUIEventItemPanelPackage::Describe(Schema<nvUIEventItemPanelPackage>& schema) {
    schema.Optional("MoreButton", &nvUIEventItemPanelPackage::MoreButton)
        .Optional("NewPackage", &nvUIEventItemPanelPackage::NewPackage)
        .Optional("ItemPos", &nvUIEventItemPanelPackage::ItemPos)
        .Optional("NumText", &nvUIEventItemPanelPackage::NumText)
        .Field("IsTweenItem", &nvUIEventItemPanelPackage::IsTweenItem)
        .Field("TweenTime", &nvUIEventItemPanelPackage::TweenTime)
        .Field("TweenEase", &nvUIEventItemPanelPackage::TweenEase)
        .Handler("OnClickOpenPackage", &nvUIEventItemPanelPackage::OnClickOpenPackage);
}

int nvUIEventItemPanelPackage::displayItem(int count) const {
    const auto center = nvUIEventCenter::inst();
    const int hold = center && emain ? center->GetItemDisplayHold(emain->EventName) : 0;
    return std::max(0, count - hold);
}

void nvUIEventItemPanelPackage::SetItemText(float value) {
    m_fItemNum = std::max(value, 0.f);
    if (NumText) NumText->SetText(nvInteger::ToComma(Numbers::RoundToInt(m_fItemNum)));
}

void nvUIEventItemPanelPackage::killTween() {
    if (m_tweenerItem) m_tweenerItem.Kill();
    m_tweenerItem = {};
}

void nvUIEventItemPanelPackage::RefreshItem(int count, bool notify) {
    if (!emain) return;
    if (count == kSaved) count = emain->GetItem();
    const auto target = static_cast<float>(displayItem(count));
    if (NumText) {
        killTween();
        if (IsTweenItem && std::abs(m_fItemNum - target) > kRollBeyond) {
            m_tweenerItem = Tween::Value(this, m_fItemNum, target, TweenTime, [this](float v) { SetItemText(v); })
                                .SetEase(TweenEase)
                                .OnComplete(this, [this] { m_tweenerItem = {}; });
        } else {
            SetItemText(target);
        }
    }
    if (notify) emain->SendAction(nvUIEventAction::Item, count);
}

void nvUIEventItemPanelPackage::Check(nvUIEventMain* main) {
    emain = main;
    m_fItemNum = static_cast<float>(displayItem(main->GetItem()));
    main->OnChangeItem.Unsubscribe(this);
    main->OnChangeItem.Subscribe(this, &nvUIEventItemPanelPackage::OnChangeItem);
    const auto center = nvUIEventCenter::inst();
    if (center) {
        center->OnItemDisplayHoldChanged.Unsubscribe(this);
        center->OnItemDisplayHoldChanged.Subscribe(this, [this] { OnItemDisplayHoldChanged(); });
    }
    // Written at once, whatever the roll settings, so that an opening screen never counts up from nothing.
    SetItemText(m_fItemNum);
    RefreshItem(kSaved, false);
    nvUIEventItemNotifier::Register(main->EventName, this, ItemPos ? ItemPos.Get() : GetNode(),
                                    Owned(this, [this](int change) {
                                        if (change == -1)
                                            killTween();
                                        else
                                            RefreshItem(kSaved, false);
                                    }));
    if (!MoreButton) return;
    const bool onSale = center && center->IsBuyPackage(main->EventName);
    MoreButton->SetActive(onSale);
    if (onSale && NewPackage) NewPackage->SetActive(main->GetIntDB(EventKey::PackageSeen) != 1);
}

void nvUIEventItemPanelPackage::OnChangeItem(int added, int total) {
    RefreshItem(total, false);
}

void nvUIEventItemPanelPackage::OnItemDisplayHoldChanged() {
    if (!emain) return;
    if (displayItem(emain->GetItem()) != Numbers::RoundToInt(m_fItemNum)) RefreshItem(kSaved, false);
}

void nvUIEventItemPanelPackage::OnClickOpenPackage() {
    if (MoreButton && !MoreButton->ActiveSelf()) return;
    if (NewPackage) NewPackage->SetActive(false);
    if (emain) emain->OnClickOpenPackage();
}

void nvUIEventItemPanelPackage::OnDisable() {
    if (!emain) return;
    emain->OnChangeItem.Unsubscribe(this);
    nvUIEventItemNotifier::UnRegister(emain->EventName, this);
    if (const auto center = nvUIEventCenter::inst()) center->OnItemDisplayHoldChanged.Unsubscribe(this);
}
