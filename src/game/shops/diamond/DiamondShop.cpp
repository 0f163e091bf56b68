#include "game/shops/diamond/DiamondShop.h"

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "framework/foundation/containers/nvEncryptDictionary.h"
#include "framework/foundation/nvTransform.h"
#include "framework/online/server/nvRivetMng.h"
#include "framework/services/language/nvLangMng.h"
#include "framework/services/sound/GameSnd.h"
#include "framework/services/text/nvInteger.h"
#include "framework/ui/widgets/nvHourTimer.h"
#include "game/player/ItemEnergy.h"
#include "game/player/Player/Player.h"
#include "game/player/money/MoneyPanel.h"
#include "game/shell/Main/Main.h"
#include "game/shops/ShopPurchases.h"
#include "game/shops/diamond/ShopSpecialSlotItem.h"
#include "game/shops/uiDiamondShop.h"
#include "game/tables/GameDataManager.h"
#include "game/tables/shops/ProductTables.h"

REGISTER_COMPONENT(DiamondShop, Component);

namespace {

constexpr std::string_view kDoubled = "diamond_1p1_";

bool IsBooster(std::string_view shopId) {
    return shopId.starts_with("booster_");
}

}  // namespace

void DiamondShop::Describe(Schema<DiamondShop>& schema) {
    schema.Field("ShopID", &DiamondShop::ShopID)
        .Field("OnePlusOneItem", &DiamondShop::OnePlusOneItem)
        .Optional("PriceText", &DiamondShop::PriceText)
        .Optional("BonusText", &DiamondShop::BonusText)
        .Optional("BonusGroup", &DiamondShop::BonusGroup)
        .Field("BuyText", &DiamondShop::BuyText)
        .Optional("BuyNumText", &DiamondShop::BuyNumText)
        .Optional("DiamondPosition", &DiamondShop::DiamondPosition)
        .Optional("Loading", &DiamondShop::Loading)
        .Optional("Bundle", &DiamondShop::Bundle)
        .Optional("ItemList", &DiamondShop::ItemList)
        .Optional("ItemList2", &DiamondShop::ItemList2)
        .Optional("SoldOutTag", &DiamondShop::SoldOutTag)
        .Optional("BoxImage", &DiamondShop::BoxImage)
        .Optional("OnePlusOneGroup", &DiamondShop::OnePlusOneGroup)
        .Optional("OnePlusOneText1", &DiamondShop::OnePlusOneText1)
        .Optional("OnePlusOneText2", &DiamondShop::OnePlusOneText2)
        .Handler("OnClickBuy", &DiamondShop::OnClickBuy)
        .Handler("OnClickBuyBundle", &DiamondShop::OnClickBuyBundle)
        .Handler("OnClickOpenCollection", &DiamondShop::OnClickOpenCollection)
        .Handler("OnClickOpenCollectionID", &DiamondShop::OnClickOpenCollectionID)
        .Handler("OnClickDetailInfo", &DiamondShop::OnClickDetailInfo);
}

int DiamondShop::GetRemainBuyNum(const CShopItem* row) {
    if (!row) return 0;
    Player& player = *Player::inst();
    if (row->BuyType == "limited" && player.InApp_isBuy(row->xInApp.AsString())) return 0;
    return player.CShop_checkNum(row);
}

void DiamondShop::SetShop(uiDiamondShop* shop) {
    m_uiDiamondShop = shop;
    m_bSoldOutHidden = false;
    SetLoading(false);
    m_shop = GameDataManager::inst()->ShopItemManager->GetShop(ShopID);
    if (SoldOutTag) SoldOutTag->SetActive(false);
    if (!m_shop) {
        if (SoldOutTag) SoldOutTag->SetActive(true);
        return;
    }
    m_nBuyNum = GetRemainBuyNum(m_shop);
    if (m_nBuyNum < 1 && m_shop->BuyType == "limited") {
        GetNode()->SetActive(false);
        m_bSoldOutHidden = true;
        return;
    }
    if (BonusText) {
        SetActiveIfAny(BonusGroup ? BonusGroup.Get() : BonusText->GetNode(), m_shop->Bonus.size() > 1);
        BonusText->SetText(nvInteger::ToShare(m_shop->Bonus));
    }
    if (PriceText) PriceText->SetText(nvInteger::ToComma(m_shop->xDiamond.AsString()));
    m_sPrice = Main::IAPGetPrice(m_shop->xInApp.AsString());
    BuyText->SetText(m_sPrice);
    onChangeBuyNum();
    if (m_nBuyNum < 1) {
        RefreshBoosterTimer();
        if (SoldOutTag) SoldOutTag->SetActive(true);
    }
    if (!m_shop->xItems.empty())
        m_cItems.Set(m_shop->xItems, [this] { setShopItems(); }, true, false);
    else if (ItemList)
        nvTransform::AllHideChilds(ItemList);
}

void DiamondShop::RefreshFill(uiDiamondShop* shop, bool all) {
    if (!all && !IsBuyNumChanged()) return;
    if (m_bSoldOutHidden && GetRemainBuyNum(m_shop) > 0) GetNode()->SetActive(true);
    SetShop(shop);
}

void DiamondShop::RefreshPrice() {
    if (!m_shop || m_bSoldOutHidden) return;
    std::string price = Main::IAPGetPrice(m_shop->xInApp.AsString());
    if (price == m_sPrice) return;
    m_sPrice = std::move(price);
    BuyText->SetText(m_sPrice);
}

void DiamondShop::onChangeBuyNum() {
    if (!m_shop) return;
    if (BuyNumText) {
        const std::string head = nvLangMng::GetText("SHOP_BUY_AVAILABLE", "");
        BuyNumText->SetText(Format("{0}{1}/<color=#ffff00>{2}</color>", head, m_nBuyNum, m_shop->xBuyNum.AsInt()));
    }
    if (Bundle) {
        Bundle->SetActive(m_shop->xInAppBundle.AsString().size() > 2 && m_nBuyNum == m_shop->xBuyNum.AsInt() &&
                          !nvRivetMng::inst()->IsOneStore());
    }
}

bool DiamondShop::IsKept(const nvItemPtr& item) const {
    return !(PriceText && item->xID.AsString().starts_with("diamond"));
}

void DiamondShop::setShopItems() {
    const int multiplier = IsOnePlusOneItem() ? 2 : 1;
    if (!ItemList2.empty()) return setSlotItems(multiplier);
    if (!ItemList) return;
    nvTransform::AllHideChilds(ItemList);
    int index = 0;
    for (const nvItemPtr& item : m_cItems.Items) {
        if (!IsKept(item)) continue;
        if (const auto cell = nvTransform::GetOrNewComponent<ShopSpecialSlotItem>(ItemList, index++))
            cell->Set(item, !PriceText, multiplier);
    }
}

void DiamondShop::setSlotItems(int multiplier) {
    std::vector<nvItemPtr> kept;
    for (const nvItemPtr& item : m_cItems.Items)
        if (IsKept(item)) kept.push_back(item);
    size_t slot = 0;
    for (; slot < ItemList2.size() && slot < kept.size(); ++slot) {
        const std::string id = kept[slot]->xID.AsString();
        ItemList2[slot].Set(id, kept[slot]->xNum.AsInt() * multiplier, Main::IsBookItem(id) || Main::IsItemInfo(id),
                            this, [this, id] {
                                GameSnd::Play("click");
                                OnClickOpenCollectionID(id);
                            });
    }
    if (kept.size() > ItemList2.size())
        Log::Error("{}: the shop has too few slots, {} for {}", ShopID, ItemList2.size(), kept.size());
    for (; slot < ItemList2.size(); ++slot) ItemList2[slot].Hide();
}

bool DiamondShop::IsBuyNumChanged() const {
    return m_shop && GetRemainBuyNum(m_shop) != m_nBuyNum;
}

bool DiamondShop::IsOnePlusOneItem() const {
    return OnePlusOneItem && OnePlusOneGroup && OnePlusOneGroup->ActiveSelf();
}

void DiamondShop::SetOnePlusOne(bool running) {
    if (!OnePlusOneItem || !OnePlusOneGroup || !m_shop) return;
    if (!std::exchange(m_bOnePlusOneInit, true)) {
        const int amount = m_shop->xDiamond.AsInt();
        if (OnePlusOneText1) OnePlusOneText1->SetText(nvInteger::ToComma(amount));
        if (OnePlusOneText2) OnePlusOneText2->SetText(nvInteger::ToComma(amount * 2));
    }
    const bool shown = running && Player::inst()->xOnePlusOne->GetInt(ShopID) != 1;
    const bool changed = OnePlusOneGroup->ActiveSelf() != shown;
    OnePlusOneGroup->SetActive(shown);
    if (PriceText) PriceText->GetNode()->SetActive(!shown);
    if (changed && !m_shop->xItems.empty()) m_cItems.Rebuild();
}

void DiamondShop::SetLoading(bool loading) {
    if (Loading) Loading->SetActive(loading);
}

void DiamondShop::BuyItemOk(const std::string& productId, bool onePlusOne) {
    SetLoading(false);
    if (!m_shop) return;
    Player& player = *Player::inst();
    const bool bundle = productId == m_shop->xInAppBundle.AsString() && !m_shop->xInAppBundle.AsString().empty();
    const int repeats = bundle ? std::max(1, m_shop->xBuyNum.AsInt()) : 1;
    const int doubling = onePlusOne ? 1 : 0;
    MoneyPanel* money = m_uiDiamondShop ? m_uiDiamondShop->GetMoney() : nullptr;
    const Vec2 from = DiamondPosition ? DiamondPosition->Position() : GetNode()->Position();

    // The owed entry goes in the same frame as the grant, and both reach the save together.
    player.InAppBuy_Pop(bundle       ? productId
                        : onePlusOne ? Strings::Replace(m_shop->xInApp.AsString(), "diamond_", std::string(kDoubled))
                                     : m_shop->xInApp.AsString(),
                        false);
    for (int round = 0; round < repeats; ++round) {
        m_nBuyNum = player.CShop_buy(m_shop);
        const int diamonds = m_shop->xDiamond.AsInt();
        if (diamonds > 0) {
            const int amount = diamonds << doubling;
            if (money)
                money->Add("diamond", amount, from);
            else
                MoneyPanel::Grant("diamond", amount);
            if (onePlusOne) {
                player.xOnePlusOne->Update(ShopID, 1);
                player.xOnePlusOne->Add("BuyNum", Main::Num1());
                if (m_uiDiamondShop) m_uiDiamondShop->RefreshOnePlusOne();
            }
        }
        if (m_nBuyNum < 1) OnBuySoldOut(ShopID == "board_7extend" ? 0.5f : 1.5f);

        int index = 0;
        for (const nvItemPtr& item : m_shop->xItems) {
            if (!IsKept(item)) continue;
            Vec2 at = from;
            if (index < static_cast<int>(ItemList2.size()) && ItemList2[index].From())
                at = ItemList2[index].From()->Position();
            else if (ItemList && index < ItemList->ChildCount())
                if (const auto cell = ItemList->Child(index)->GetComponent<ShopSpecialSlotItem>())
                    at = cell->GetItemPosition();
            ++index;
            if (money)
                money->Add(item, at, 1 + doubling);
            else
                MoneyPanel::Grant(item, 1 + doubling);
        }
    }
    ShopPurchases::ApplyBoosterTime(*m_shop);
    RefreshBoosterTimer();
    player.Save(false);
    onChangeBuyNum();
}

void DiamondShop::OnBuySoldOut(float delay) {
    if (!GetNode()->ActiveInHierarchy()) return;
    if (m_shop && m_shop->BuyType == "limited") {
        Main::LockScreen();
        Tween::Scale(GetNode(), 0, 0.7f).SetDelay(delay).SetEase(Ease::InBack, 0.75f).OnComplete(this, [this] {
            Main::UnLockScreen();
            GetNode()->SetActive(false);
            GetNode()->SetScale(1);
            if (m_uiDiamondShop) m_uiDiamondShop->CheckBuyAvaliable();
        });
        return;
    }
    Invoke(delay, [this] {
        if (SoldOutTag) SoldOutTag->SetActive(true);
    });
}

void DiamondShop::RefreshBoosterTimer() {
    if (!m_shop || !SoldOutTag || !IsBooster(ShopID)) return;
    const bool running = !Player::inst()->Booster_IsEndTimer();
    SoldOutTag->SetActive(running);
    if (running)
        if (const auto timer = SoldOutTag->GetComponentInChildren<nvHourTimer>(Inactive::Include))
            timer->SetTimer(Player::inst()->xBooster.AsLong());
}

void DiamondShop::OnEnable() {
    // What the running events allow may have changed while it was hidden.
    m_cItems.Refilter();
    if (!IsBooster(ShopID)) return;
    if (Player::inst() && Player::inst()->Energy)
        Listen(Player::inst()->Energy->OnBoosterEnergy, [this] { RefreshBoosterTimer(); });
    RefreshBoosterTimer();
}

void DiamondShop::OnClickBuy() {
    SetLoading(true);
    if (m_uiDiamondShop) m_uiDiamondShop->BuyItem(*this);
}

void DiamondShop::OnClickBuyBundle() {
    SetLoading(true);
    if (m_uiDiamondShop) m_uiDiamondShop->BuyBundleItem(*this);
}

void DiamondShop::OnClickOpenCollection() {
    if (!BoxImage) return;
    const auto image = BoxImage->GetComponent<Image>();
    if (!image || !image->GetSprite()) return;
    Main::OpenCollection(Strings::Replace(image->GetSprite()->name, "(Clone)", ""), true);
}

void DiamondShop::OnClickOpenCollectionID(const std::string& itemId) {
    Main::OpenCollection(itemId, true);
}

void DiamondShop::OnClickDetailInfo() {
    if (m_shop && !m_shop->xItems.empty()) Main::OpenCollection(m_shop->xItems.front()->xID.AsString(), true);
}
