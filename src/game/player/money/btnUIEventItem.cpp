#include "game/player/money/btnUIEventItem.h"

#include "engine/scene/Schema.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "framework/services/text/nvInteger.h"
#include "game/events/common/nvUIEventCenter.h"
#include "game/player/Player/Player.h"
#include "game/shell/Main/Main.h"

REGISTER_COMPONENT(btnUIEventItem_slot, Component);
REGISTER_COMPONENT(btnUIEventItem, ItemButton);

namespace {

SpritePtr IconOf(const std::string& item) {
    return nvUIEventCenter::inst() ? nvUIEventCenter::inst()->GetSprite(item) : Main::GetSprite(item);
}

std::string EventOf(const std::string& item) {
    return nvUIEventCenter::inst() ? nvUIEventCenter::inst()->GetEventNameByItem(item) : "";
}

/// Nothing for an item of no event.
std::optional<int> UIEvent_DisplayNum(const std::string& item) {
    const std::string name = EventOf(item);
    if (name.empty()) return std::nullopt;
    const auto event = nvUIEventCenter::inst()->GetEvent(name);
    if (!event) return std::nullopt;
    return RewardHold::Display(RewardHold::KeyOfEvent(name), event->GetItemNum());
}

}  // namespace

void btnUIEventItem_slot::Describe(Schema<btnUIEventItem_slot>& schema) {
    schema.Field("ItemImage", &btnUIEventItem_slot::ItemImage).Field("NumText", &btnUIEventItem_slot::NumText);
}

void btnUIEventItem_slot::Set(const std::string& id, int n) {
    SetActive(true);
    GetNode()->SetName(id);
    ItemImage->SetSprite(IconOf(id));
    AddNum(n - m_nNum);
}

void btnUIEventItem_slot::AddNum(int n) {
    m_nNum += n;
    NumText->SetText(nvInteger::ToComma(m_nNum));
}

void btnUIEventItem::onCreate() {
    ItemButton::onCreate();
    m_prefabUIEvent.init(ItemGroup, {}, nullptr, 0, true);
}

void btnUIEventItem::OnEnable() {
    ItemButton::OnEnable();
    RewardHold::OnChanged.Subscribe(this, &btnUIEventItem::UIEvent_RefreshSlotNums);
}

void btnUIEventItem::OnDisable() {
    ItemButton::OnDisable();
    m_prefabUIEvent.allHide();
}

void btnUIEventItem::onCheckUIEvent() {
    m_prefabUIEvent.allHide();
    const auto events = nvUIEventCenter::inst();
    if (!events) return;

    for (const auto& item : events->GetKeepItems()) {
        const auto event = events->GetEvent(EventOf(item->ToString()));
        if (event && event->IsPlay()) UIEvent_ShowSlot(item->ToString());
    }
}

Ref<btnUIEventItem_slot> btnUIEventItem::UIEvent_FindSlot(const std::string& id) const {
    for (const Node* child : ItemGroup->Children()) {
        if (child->ActiveSelf() && child->Name() == id) return child->GetComponent<btnUIEventItem_slot>();
    }
    return nullptr;
}

Ref<btnUIEventItem_slot> btnUIEventItem::UIEvent_GetOrCreateSlot(const std::string& id) {
    if (const Ref<btnUIEventItem_slot> slot = UIEvent_FindSlot(id)) return slot;
    if (!m_bCreate) onCreate();
    return m_prefabUIEvent.NewPrefab()->GetComponent<btnUIEventItem_slot>();
}

void btnUIEventItem::UIEvent_ShowSlot(const std::string& id) {
    UIEvent_GetOrCreateSlot(id)->Set(id, UIEvent_DisplayNum(id).value_or(0));
}

void btnUIEventItem::UIEvent_RefreshSlotNums() {
    for (const Ref<btnUIEventItem_slot>& slot : ItemGroup->GetComponentsInChildren<btnUIEventItem_slot>()) {
        const std::string id = slot->GetNode()->Name();
        if (const auto shown = UIEvent_DisplayNum(id); shown && *shown != slot->Num()) slot->Set(id, *shown);
    }
}

RewardHold::HandlePtr btnUIEventItem::Receive(const std::string& id, int count, bool, bool bPaid) {
    const RewardHold::Batch unseenUntilGranted;
    RewardHold::HandlePtr hold;
    if (const std::string event = EventOf(id); !event.empty()) {
        hold = RewardHold::Hold(RewardHold::KeyOfEvent(event), count);
        if (!bPaid) nvUIEventCenter::inst()->BuyEventItem(nvItem::Make(id, count), true);
    }
    UIEvent_ShowSlot(id);
    return hold;
}

SpritePtr btnUIEventItem::SpriteOf(const std::string& id) const {
    return IconOf(id);
}

Node* btnUIEventItem::TargetOf(const std::string& id, Node* given) const {
    const Ref<btnUIEventItem_slot> slot = UIEvent_FindSlot(id);
    return slot ? slot->GetNode() : given;
}
