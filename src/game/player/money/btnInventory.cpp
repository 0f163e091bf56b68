#include "game/player/money/btnInventory.h"

#include "engine/scene/Schema.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "framework/services/text/nvInteger.h"
#include "game/orders/mgQuestReward.h"
#include "game/player/Player/Player.h"
#include "game/shell/Main/Main.h"

REGISTER_COMPONENT(btnInventory, ItemButton);

namespace {

nvEncryptItemList& Waiting() {
    return *Player::inst()->xQInven;
}

int CountToShow() {
    return RewardHold::Display(RewardHold::KEY_INVEN, Waiting().Count());
}

}  // namespace

void btnInventory::Describe(Schema<btnInventory>& schema) {
    schema.Field("NumText", &btnInventory::NumText)
        .Optional("NumBadge", &btnInventory::NumBadge)
        .Field("ItemImage", &btnInventory::ItemImage);
}

void btnInventory::OnEnable() {
    ItemButton::OnEnable();
    if (!Player::inst()) return;
    Listen(Waiting().OnChangeData, &btnInventory::onCheckItem);
    Listen(RewardHold::OnChanged, &btnInventory::onHoldChanged);
}

void btnInventory::onCheckItem() {
    m_nShowNum = CountToShow();
    NumText->SetText(nvInteger::ToComma(m_nShowNum));
    // An empty plate is a landing place for pieces on their way, not a count of nothing.
    if (NumBadge) NumBadge->SetActive(m_nShowNum > 0);
    ItemImage->SetActive(m_nShowNum > 0);
    ItemImage->SetAlpha(1);
    if (m_nShowNum > 0) ItemImage->SetSprite(SpriteOf(Waiting().GetItem()));
}

/// Until the first piece lands, an empty plate shows the shadow of the piece that is coming.
void btnInventory::ShowComing(const std::string& id) {
    constexpr float kShadow = 0.35f;
    if (m_nShowNum > 0) return;
    ItemImage->SetSprite(SpriteOf(id));
    ItemImage->SetAlpha(kShadow);
    ItemImage->SetActive(true);
}

void btnInventory::onHoldChanged() {
    if (CountToShow() != m_nShowNum) onCheckItem();
}

RewardHold::HandlePtr btnInventory::Receive(const std::string& id, int count, bool bInsert, bool bPaid) {
    for (int added = 0; !bPaid && added < count; ++added) mgQuestReward::QInven_Add(id, bInsert);
    RewardHold::HandlePtr hold = RewardHold::Hold(RewardHold::KEY_INVEN, count);
    ShowComing(id);
    return hold;
}

SpritePtr btnInventory::SpriteOf(const std::string& id) const {
    return Main::GetSprite(id);
}

void btnInventory::OnAllLanded() {
    Waiting().Invoke();
}
