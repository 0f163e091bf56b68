#include "game/orders/mgQuestItem.h"

#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/board/inventory/uiMergeInventory.h"
#include "game/board/uiMerge/uiMerge.h"
#include "game/player/Player/Player.h"
#include "game/tables/GameDataManager.h"
#include "game/tables/Table.h"
#include "game/tables/shops/CShopLimitedSaleManager.h"

REGISTER_COMPONENT(mgQuestItem, Component);

void mgQuestItem::Describe(Schema<mgQuestItem>& schema) {
    schema.Field("ItemImage", &mgQuestItem::ItemImage)
        .Field("NumText", &mgQuestItem::NumText)
        .Field("CheckImage", &mgQuestItem::CheckImage)
        .Field("SaleTag", &mgQuestItem::SaleTag)
        .Optional("NewTag", &mgQuestItem::NewTag)
        .Field("InvenImage", &mgQuestItem::InvenImage)
        .Field("MaxLvImage", &mgQuestItem::MaxLvImage)
        .Handler("OnClickItemInfo", &mgQuestItem::OnClickItemInfo);
}

void mgQuestItem::OnEnable() {
    const Ref<Player> player = Player::inst();
    if (!player) return;
    Listen(player->OnChangeLimitedSale, &mgQuestItem::refreshLimitedSale);
    Listen(player->OnChangeRewardItem, &mgQuestItem::refreshLimitedSale);
    refreshLimitedSale();
}

void mgQuestItem::SetQuest(nvItemPtr item) {
    m_cQuestItem = std::move(item);
    m_sID = m_cQuestItem->xID.AsString();
    m_nLevel = LevelOf(m_sID);
    Player::inst()->CheckMergeFindFlag(m_sID);

    SetActive(true);
    ItemImage->SetSprite(Board().GetSprite(m_sID));
    MaxLvImage->SetActive(m_nLevel >= Board().GetMaxLevel(ChainOf(m_sID)));
    m_ticked = false;
    CheckImage->SetActive(false);
    refreshLimitedSale();

    Board().AddCntQuestItem(m_sID);
    CheckQuest();
}

int mgQuestItem::GetQuestNum() const {
    return m_cQuestItem ? std::max(m_cQuestItem->xNum.AsInt(), 1) : 0;
}

bool mgQuestItem::CheckQuest() {
    if (!IsQuest()) return false;
    const int have = Board().GetCountBoardItem(m_sID);
    const int need = GetQuestNum();
    NumText->SetActive(need > 1);
    NumText->SetText(fmt::format("{}/{}", std::min(have, need), need));

    const bool inInventory = have < need && Player::inst()->Inven_IsFindItem(m_sID);
    const bool newlyInInventory = inInventory && !InvenImage->ActiveSelf();
    InvenImage->SetActive(inInventory);
    if (newlyInInventory) {
        if (const Ref<uiMergeInventory> inventory = Board().MergeInventoryUI()) inventory->RefreshItem();
    }

    ShowTick(have >= need);
    return have >= need;
}

void mgQuestItem::ShowTick(bool show) {
    if (std::exchange(m_ticked, show) == show) return;
    if (show) {
        Appear(CheckImage, 0.6f, 0.5f);
    } else {
        Vanish(CheckImage, 0.2f);
    }
}

void mgQuestItem::refreshLimitedSale() {
    if (m_sID.empty()) return;
    const bool isNew = NewTag && !Player::inst()->IsNewMergeItemRewarded(m_sID);
    SetActiveIfAny(NewTag, isNew);
    SaleTag->SetActive(!isNew && GameDataManager::inst()->ShopLimitedSaleManager->IsLimitedSale(m_sID));
}

void mgQuestItem::OnClickItemInfo() {
    Board().OpenItemInfo(m_sID);
}
