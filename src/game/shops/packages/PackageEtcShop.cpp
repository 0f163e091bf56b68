#include "game/shops/packages/PackageEtcShop.h"

#include <algorithm>

#include "engine/animation/Tween.h"
#include "engine/core/Format.h"
#include "engine/core/Strings.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "framework/foundation/containers/nvEncryptDictionary.h"
#include "framework/foundation/nvTransform.h"
#include "framework/foundation/stores/nvEncryptDB.h"
#include "framework/services/language/nvLangMng.h"
#include "framework/services/sound/GameSnd.h"
#include "framework/services/text/nvInteger.h"
#include "framework/ui/widgets/nvHourTimer.h"
#include "game/events/common/nvUIEventCenter.h"
#include "game/player/Player/Player.h"
#include "game/player/money/MoneyPanel.h"
#include "game/shell/Main/Main.h"
#include "game/tables/GameDataManager.h"
#include "game/tables/shops/ProductTables.h"
#include "game/town/uiLobby/uiLobby.h"

REGISTER_COMPONENT(PackageEtcSlotItem, Component);
REGISTER_COMPONENT(PackageEtcShop, Component);

namespace {

constexpr float kSoldOutDelay = 2;

bool IsWeekendPack(std::string_view shopId) {
    return shopId == "weekly_pack_pop01" || shopId == "weekly_pack_pop02";
}

std::string CountText(std::string_view format, std::string_view label, int left, int max) {
    return Format(format, label, left, max);
}

}  // namespace

// ---- An item

void PackageEtcSlotItem::Describe(Schema<PackageEtcSlotItem>& schema) {
    schema.Field("ItemImage", &PackageEtcSlotItem::ItemImage)
        .Field("NumText", &PackageEtcSlotItem::NumText)
        .Optional("DetailInfo", &PackageEtcSlotItem::DetailInfo)
        .Optional("CheckImage", &PackageEtcSlotItem::CheckImage)
        .Handler("OnClickOpenCollection", &PackageEtcSlotItem::OnClickOpenCollection);
}

void PackageEtcSlotItem::Set(const nvItemPtr& item) {
    SetActive(true);
    m_sID = item->xID.AsString();
    const auto center = nvUIEventCenter::inst();
    ItemImage->SetSprite(center ? center->GetSprite(m_sID) : Main::GetSprite(m_sID));
    NumText->SetActive(item->xNum.AsInt() > 1);
    NumText->SetText(item->xNum.AsString());
    if (DetailInfo)
        DetailInfo->SetActive(Main::IsBookItem(m_sID) || item->EqualAttr("S") ||
                              nvUIEventCenter::IsCardPackInfo(m_sID));
    SetCheck(false);
}

Vec2 PackageEtcSlotItem::GetItemPosition() const {
    return ItemImage->Position();
}

void PackageEtcSlotItem::SetCheck(bool checked) {
    if (CheckImage) CheckImage->SetActive(checked);
}

void PackageEtcSlotItem::OnClickOpenCollection() {
    if (!DetailInfo || !DetailInfo->ActiveSelf()) return;
    GameSnd::Play("click");
    if (const auto center = nvUIEventCenter::inst()) center->OpenItemInfo(m_sID);
}

// ---- An offer

void PackageEtcShop::Describe(Schema<PackageEtcShop>& schema) {
    schema.Field("ShopID", &PackageEtcShop::ShopID)
        .Optional("TitleText", &PackageEtcShop::TitleText)
        .Optional("PriceText", &PackageEtcShop::PriceText)
        .Optional("BonusText", &PackageEtcShop::BonusText)
        .Optional("BuyText", &PackageEtcShop::BuyText)
        .Optional("BuyNumText", &PackageEtcShop::BuyNumText)
        .Optional("LimitedSaleText", &PackageEtcShop::LimitedSaleText)
        .Optional("LimitedSaleNumText", &PackageEtcShop::LimitedSaleNumText)
        .Optional("EndTimer", &PackageEtcShop::EndTimer)
        .Optional("DiamondPosition", &PackageEtcShop::DiamondPosition)
        .Optional("Loading", &PackageEtcShop::Loading)
        .Optional("BuyLock", &PackageEtcShop::BuyLock)
        .Optional("BuyOK", &PackageEtcShop::BuyOK)
        .Optional("Bundle", &PackageEtcShop::Bundle)
        .Optional("ItemList", &PackageEtcShop::ItemList)
        .Optional("ItemList2", &PackageEtcShop::ItemList2)
        .Optional("BonusGroup", &PackageEtcShop::BonusGroup)
        .Handler("OnClickBuy", &PackageEtcShop::OnClickBuy)
        .Handler("OnClickBuyBundle", &PackageEtcShop::OnClickBuyBundle)
        .Handler("OnClickOpenCollectionID", &PackageEtcShop::OnClickOpenCollectionID);
}

void PackageEtcShop::SetShop(uiPackage* popup, int64_t endTime, uiPackage::Result onResult) {
    SetLoading(false);
    m_popup = popup;
    m_actResult = std::move(onResult);
    m_cShop = GameDataManager::inst()->ShopItemManager->GetShop(ShopID);
    Player& player = *Player::inst();
    m_nBuyNum = m_cShop ? player.CShop_checkNum(m_cShop) : 0;

    if (!m_cShop || m_nBuyNum <= 0) {
        if (m_cShop && m_cShop->BuyType == "limited") SetActive(false);
        if (popup->IsRefDecreaseSoldOut()) {
            popup->Close();
            if (m_actResult) m_actResult("SoldOut");
        }
        if (m_nBuyNum < 1) SetActive(false);
        return;
    }

    m_nDrawBuyTotal = player.xCShop->GetInt(ShopID + "_t");
    if (BonusText) {
        BonusText->SetActive(m_cShop->Bonus.size() > 1);
        if (BonusGroup) BonusGroup->SetActive(m_cShop->Bonus.size() > 1);
        if (!m_sBonusFormat) m_sBonusFormat = BonusText->Text();
        std::string bonus = m_cShop->Bonus;
        std::erase(bonus, '%');
        BonusText->SetText(Format(*m_sBonusFormat, bonus));
    }
    if (PriceText) PriceText->SetText(nvInteger::ToComma(m_cShop->xDiamond.AsString()));
    if (BuyText) BuyText->SetText(Main::IAPGetPrice(m_cShop->xInApp.AsString()));
    onChangeBuyNum();
    if (EndTimer) {
        const int64_t end = EndTimeOf(endTime);
        EndTimer->SetActive(end > 0);
        if (end > 0) EndTimer->SetTimer(end);
    }
    SetBuyLock(IsBuyLock);
    SetBuyOK(IsBuyOK);
    if (!m_cShop->xItems.empty()) m_cItems.Set(m_cShop->xItems, [this] { setShopItems(); }, true, true);
}

int64_t PackageEtcShop::EndTimeOf(int64_t fallback) {
    const Player& player = *Player::inst();
    if (ShopID == "pack_musthave") return player.BlackFriday_GetEndTimer();
    if (IsWeekendPack(ShopID)) return player.WeekendPack_GetTimer();
    if (ShopID == "pack_musthave02") return player.MusthavePkg_GetEndTimer();
    if (ShopID == "pack_opo") return player.OnePlusOnePkg_GetTimer();
    if (ShopID == "pack_1anniv01") return player.xAnniversary1Pkg->GetLong("Timer");
    if (ShopID == "pack_1anniv02") return player.xAnniversary2Pkg->GetLong("Timer");
    if (ShopID == "pack_vip01") return player.VipPkg_GetEndTimer();
    if (!IsSeason()) return fallback;
    if (TitleText) {
        TitleText->SetText(nvLangMng::GetText("BOOK_" + player.xEventMerge->GetString("Event")) + " " +
                           nvLangMng::GetText("PACKAGE"));
    }
    return player.EventMerge_GetTimer();
}

void PackageEtcShop::onChangeBuyNum() {
    const int max = m_cShop->xBuyNum.AsInt();
    if (BuyNumText) {
        BuyNumText->SetText(
            CountText("{0}{1}/<color=#ffff00>{2}</color>", nvLangMng::GetText("SHOP_BUY_AVAILABLE"), m_nBuyNum, max));
    }
    if (LimitedSaleText) {
        LimitedSaleText->SetText(
            CountText("{0}: {1}/<color=#ffff00>{2}</color>", nvLangMng::GetText("SHOP_BUY_AVAILABLE"), m_nBuyNum, max));
    }
    if (LimitedSaleNumText) LimitedSaleNumText->SetText(Format("{0}/<color=#ffff00>{1}</color>", m_nBuyNum, max));
    if (Bundle) Bundle->SetActive(m_cShop->xInAppBundle.AsString().size() > 2 && m_nBuyNum == max);
}

size_t PackageEtcShop::FixedCount() const {
    return std::min(ItemList2.size(), m_cItems.Items.size());
}

void PackageEtcShop::setShopItems() {
    const size_t fixed = FixedCount();
    for (size_t slot = 0; slot < ItemList2.size(); ++slot) {
        if (slot >= fixed) {
            ItemList2[slot].Hide();
            continue;
        }
        const nvItemPtr& item = m_cItems.Items[slot];
        const std::string id = item->xID.AsString();
        ItemList2[slot].Set(id, item->xNum.AsInt(), Main::IsBookItem(id), this,
                            [this, id] { OnClickOpenCollectionID(id); });
    }
    const std::vector<nvItemPtr> rest(m_cItems.Items.begin() + static_cast<std::ptrdiff_t>(fixed),
                                      m_cItems.Items.end());
    nvTransform::RecycleChilds<PackageEtcSlotItem>(
        ItemList ? ItemList.Get() : GetNode(), rest,
        [](PackageEtcSlotItem& cell, const nvItemPtr& item) { cell.Set(item); });
}

void PackageEtcShop::OnClickBuy() {
    if (!m_cShop || !m_popup) return;
    SetLoading(true);
    m_popup->BuyItem(*this);
}

void PackageEtcShop::BuyItemOk(const std::string& productId) {
    Main::LockScreen();
    Player& player = *Player::inst();
    m_nBuyNum = player.CShop_buy(m_cShop);
    m_nDrawBuyTotal = player.xCShop->GetInt(ShopID + "_t");

    const Ref<MoneyPanel> money = m_popup->Money;
    if (m_cShop->xDiamond.AsInt() > 0) {
        const Node* from = DiamondPosition ? DiamondPosition.Get() : GetNode();
        money->Add("diamond", m_cShop->xDiamond.AsInt(), from->Position());
    }
    OnBuySoldOut(kSoldOutDelay);
    ApplyBuyState(ShopID, m_nBuyNum, false);

    const Node* list = ItemList ? ItemList.Get() : GetNode();
    const int fixed = static_cast<int>(FixedCount());
    for (int i = 0; i < m_cItems.Count(); ++i) {
        const nvItemPtr& item = m_cItems[i];
        if (i < fixed) {
            const Node* from = ItemList2[i].From();
            money->Add(item, (from ? from : GetNode())->Position());
            if (item->EqualAttr("S")) player.CheckMergeFlag("find", item->xID.AsString());
            continue;
        }
        const int row = i - fixed;
        const auto cell = row < static_cast<int>(list->Children().size())
                              ? list->Children()[row]->GetComponent<PackageEtcSlotItem>()
                              : nullptr;
        money->Add(item, cell ? cell->GetItemPosition() : list->Position());
        if (item->EqualAttr("S")) {
            player.CheckMergeFlag("find", item->xID.AsString());
            if (cell) cell->SetCheck(true);
        }
    }
    // Saves what was granted with the delivery, in one write.
    player.InAppBuy_Pop(productId);
    onChangeBuyNum();
}

void PackageEtcShop::OnBuySoldOut(float delay) {
    if (!ActiveSelf()) return;
    Tween::Scale(GetNode(), 1.f, 0.7f).SetDelay(delay).SetEase(Ease::InBack, 0.75f).OnComplete(this, [this] {
        SetLoading(false);
        Main::UnLockScreen();
        if (IsSoldOut()) {
            SetActive(false);
            if (m_actResult) m_actResult("SoldOut");
        }
        if (m_popup && m_popup->CanClose()) m_popup->Close();
        if (m_cShop && m_cShop->BuyType == "season" && Player::inst()->EventMerge_IsAlive()) Main::OpenUI("EventMerge");
    });
}

void PackageEtcShop::SetLoading(bool busy) const {
    if (Loading) Loading->SetActive(busy);
}

void PackageEtcShop::SetBuyLock(bool locked) const {
    if (BuyLock) BuyLock->SetActive(locked);
}

void PackageEtcShop::SetBuyOK(bool bought) const {
    if (BuyOK) BuyOK->SetActive(bought);
}

bool PackageEtcShop::IsSeason() const {
    return m_cShop && m_cShop->BuyType == "season";
}

bool PackageEtcShop::IsSoldOut() const {
    return Player::inst()->CShop_checkNum(m_cShop) < 1;
}

bool PackageEtcShop::IsBoughtAfterDraw() const {
    return Player::inst()->xCShop->GetInt(ShopID + "_t") != m_nDrawBuyTotal;
}

void PackageEtcShop::OnClickBuyBundle() {
    SetLoading(true);
}

void PackageEtcShop::OnClickOpenCollectionID(const std::string& itemId) {
    GameSnd::Play("click");
    if (const auto center = nvUIEventCenter::inst()) center->OpenItemInfo(itemId);
}

void PackageEtcShop::ApplyBuyState(const std::string& shopId, int buyNum, bool repair) {
    Player& player = *Player::inst();
    const Ref<uiLobby> lobby = Main::LobbyUI();
    if (shopId == "pack_musthave") {
        player.BlackFriday_SetState(3);
        if (lobby) lobby->CheckBlackFridayEvent();
    } else if (shopId == "weekly_pack_pop01") {
        if (repair && !(player.WeekendPack_IsPayRound() && player.WeekendPack_CheckState() == 1)) return;
        player.WeekendPack_SetState(2);
        if (lobby) lobby->CheckPackageEvent();
        player.WeekendPack_SetPopup2(Main::IsLobby() ? 1 : 2);
    } else if (shopId == "weekly_pack_pop02") {
        if (repair && !(player.WeekendPack_IsPayRound() && player.WeekendPack_CheckState() == 2)) return;
        player.WeekendPack_SetState(9);
        if (lobby) lobby->CheckPackageEvent();
    } else if (shopId == "pack_musthave02") {
        if (lobby) lobby->CheckPackageMusthave();
    } else if (shopId == "pack_opo") {
        if (buyNum > 0) return;
        player.OnePlusOnePkg_SetState(3);
        if (lobby) lobby->CheckOnePlusOnePkg();
    } else if (shopId == "pack_vip01") {
        player.VipPkg_SetState(3);
        if (lobby) lobby->CheckVipPkg();
    } else if (shopId == "pack_1anniv01" || shopId == "pack_1anniv02") {
        const bool first = shopId == "pack_1anniv01";
        (first ? player.xAnniversary1Pkg : player.xAnniversary2Pkg)->Update("State", 3);
        if (lobby) first ? lobby->CheckAnniversaryPkg1() : lobby->CheckAnniversaryPkg2();
    }
}
