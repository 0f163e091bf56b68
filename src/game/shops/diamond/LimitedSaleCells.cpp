#include "game/shops/diamond/LimitedSaleCells.h"

#include <functional>

#include "engine/core/Format.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "framework/foundation/codecs/nvColor.h"
#include "framework/services/sound/GameSnd.h"
#include "framework/services/text/nvInteger.h"
#include "game/board/uiMerge/uiMerge.h"
#include "game/player/ItemEnergy.h"
#include "game/player/Player/Player.h"
#include "game/player/money/MoneyPanel.h"
#include "game/shell/Main/Main.h"
#include "game/shops/uiDiamondShop.h"
#include "game/tables/GameDataManager.h"
#include "game/tables/shops/CShopLimitedSaleManager.h"

REGISTER_COMPONENT(ShopLimitedItem, Component);
REGISTER_COMPONENT(EnergyLimitedItem, Component);

namespace {

constexpr uint32_t kAskedColor = 0xAFD95F;
constexpr uint32_t kPlainColor = 0xE9CA97;

void TintForOrders(Image* slot, const CLimitedSaleItem& item) {
    if (!slot) return;
    const auto board = Main::MergeUI();
    const bool asked = board && board->IsExistQuestItem(item.xItem.AsString());
    slot->SetColor(nvColor::Hex(asked ? kAskedColor : kPlainColor, 255));
}

void DrawRemaining(const CLimitedSaleItem* item, Node* soldOut, Label* remain) {
    if (!item || item->xNum.IsNull()) return;
    const int bought = item->xNum.AsInt(), most = item->xMaxNum.AsInt();
    if (soldOut) soldOut->SetActive(bought >= most);
    if (remain) remain->SetText(Format("{0}/{1}", most - bought, most));
}

/// Gives one of the slot's item once it is paid for, flying from `from` while the shop's money panel is there, logs
/// the purchase with `log`, counts it, redraws the slot and tells the sale.
void Deliver(CLimitedSaleItem& slot, uiDiamondShop* shop, const Image& from,
             void (Player::*log)(Player::Text, Player::Text, int), int price, const std::function<void()>& redraw) {
    Player& player = *Player::inst();
    const std::string item = slot.xItem.AsString();
    if (MoneyPanel* money = shop ? shop->GetMoney() : nullptr)
        money->Add(item, Main::Num1(), from.GetNode()->Position());
    else
        MoneyPanel::Grant(item, Main::Num1());
    (player.*log)("shop", item, price);
    slot.xNum.SetInt(slot.xNum.AsInt() + 1);
    redraw();
    player.OnChangeLimitedSale.Raise();
}

void OpenDetail(const CLimitedSaleItem* item) {
    if (!item) return;
    GameSnd::Play("click");
    if (const auto board = Main::MergeUI()) board->OpenItemInfo(item->xItem.AsString());
}

}  // namespace

std::string MakeSaleFormat(std::string_view text) {
    std::string format;
    int placeholder = 0;
    for (size_t i = 0; i < text.size();) {
        if (text[i] == '<') {
            const size_t end = text.find('>', i);
            const size_t stop = end == std::string_view::npos ? text.size() : end + 1;
            format.append(text.substr(i, stop - i));
            i = stop;
            continue;
        }
        if (std::isdigit(static_cast<unsigned char>(text[i]))) {
            while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) ++i;
            format += "{" + std::to_string(placeholder++) + "}";
            continue;
        }
        format += text[i++];
    }
    return format;
}

// ---- The diamond group

void ShopLimitedItem::Describe(Schema<ShopLimitedItem>& schema) {
    schema.Optional("SlotImage", &ShopLimitedItem::SlotImage)
        .Field("ItemImage", &ShopLimitedItem::ItemImage)
        .Field("DiamondText", &ShopLimitedItem::DiamondText)
        .Field("RemainNumText", &ShopLimitedItem::RemainNumText)
        .Field("SoldOutImage", &ShopLimitedItem::SoldOutImage)
        .Optional("SaleGroup", &ShopLimitedItem::SaleGroup)
        .Optional("SaleText", &ShopLimitedItem::SaleText)
        .Optional("SalePriceText", &ShopLimitedItem::SalePriceText)
        .Optional("BuyButton", &ShopLimitedItem::BuyButton)
        .Handler("OnClickBuyItem", &ShopLimitedItem::OnClickBuyItem)
        .Handler("OnClickItemDetail", &ShopLimitedItem::OnClickItemDetail);
}

void ShopLimitedItem::Set(uiDiamondShop* shop, int slot) {
    m_uiDiamondShop = shop;
    x_nNo = slot;
    m_cItem = GameDataManager::inst()->ShopLimitedSaleManager->GetLimitedSaleItem(slot);
    if (!m_cItem || m_cItem->xItem.IsNull()) return;
    ItemImage->SetSprite(Main::GetSprite(m_cItem->xItem.AsString()));
    GetNode()->SetActive(true);
    // The button shows what a tap charges; on a sale, the base price stands struck out above it.
    DiamondText->SetText(nvInteger::ToComma(m_cItem->GetSalePrice()));
    if (SaleGroup && SaleText) {
        if (!std::exchange(m_bSaleFmt, true)) m_sSaleFmt = MakeSaleFormat(SaleText->Text());
        SaleGroup->SetActive(m_cItem->SaleRate >= 1);
        if (m_cItem->SaleRate >= 1) {
            SaleText->SetText(nvInteger::ToShare(Format(m_sSaleFmt, m_cItem->SaleRate)));
            if (SalePriceText) SalePriceText->SetText(m_cItem->xSale.AsString());
        }
    }
    UpdateRemainNum();
    GetNode()->SetActive(m_cItem->xMaxNum.AsInt() > 0);
    TintForOrders(SlotImage, *m_cItem);
}

void ShopLimitedItem::UpdateRemainNum() {
    DrawRemaining(m_cItem, SoldOutImage, RemainNumText);
}

void ShopLimitedItem::OnClickBuyItem() {
    GameSnd::Play("check_2");
    if (!m_cItem || !m_cItem->IsSale() || !m_cItem->HasSellPrice()) return;
    const int price = m_cItem->GetSalePrice();
    if (Player::inst()->Diamond() < price) {
        Main::Alert("#SHOP_DIAMOND_CHARGE", [](const std::string&) { Main::OpenDiamondShop(true); });
        return;
    }
    if (price < Main::RvIntCfg("limitedsale_diamond_confirm", 100)) return BuyNow();
    Main::BuyConfirm("#SHOP_BUY_DIAMOND_CONFIRM", price, Owned(this, [this] { BuyNow(); }), BuyPay::Use);
}

void ShopLimitedItem::BuyNow() {
    if (!m_cItem || !m_cItem->IsSale()) return;
    const int price = m_cItem->GetSalePrice();
    Player& player = *Player::inst();
    if (!player.UseDiamond(price)) return;
    Main::BuyItemLog("limitedsale", price);
    Deliver(*m_cItem, m_uiDiamondShop, *ItemImage, &Player::LimitedSale_log, price, [this] { UpdateRemainNum(); });
}

void ShopLimitedItem::OnClickItemDetail() {
    OpenDetail(m_cItem);
}

// ---- The energy group

void EnergyLimitedItem::Describe(Schema<EnergyLimitedItem>& schema) {
    schema.Optional("SlotImage", &EnergyLimitedItem::SlotImage)
        .Field("ItemImage", &EnergyLimitedItem::ItemImage)
        .Field("DiamondText", &EnergyLimitedItem::DiamondText)
        .Field("RemainNumText", &EnergyLimitedItem::RemainNumText)
        .Field("SoldOutImage", &EnergyLimitedItem::SoldOutImage)
        .Optional("BuyButton", &EnergyLimitedItem::BuyButton)
        .Handler("OnClickBuyItem", &EnergyLimitedItem::OnClickBuyItem)
        .Handler("OnClickItemDetail", &EnergyLimitedItem::OnClickItemDetail);
}

int EnergyLimitedItem::EnergyPrice(const CLimitedSaleItem& slot) {
    return static_cast<int>(slot.xSale.AsInt() * Main::RvFloatCfg("limitedsale_energyRate", 5));
}

void EnergyLimitedItem::Set(uiDiamondShop* shop, int slot) {
    m_uiDiamondShop = shop;
    x_nNo = slot;
    m_cItem = GameDataManager::inst()->EnergyLimitedSaleManager->GetLimitedSaleItem(slot);
    if (!m_cItem || m_cItem->xItem.IsNull()) return;
    ItemImage->SetSprite(Main::GetSprite(m_cItem->xItem.AsString()));
    GetNode()->SetActive(true);
    x_nEnergyPrice = EnergyPrice(*m_cItem);
    DiamondText->SetText(nvInteger::ToComma(x_nEnergyPrice));
    UpdateRemainNum();
    GetNode()->SetActive(m_cItem->xMaxNum.AsInt() > 0);
    TintForOrders(SlotImage, *m_cItem);
}

void EnergyLimitedItem::UpdateRemainNum() {
    DrawRemaining(m_cItem, SoldOutImage, RemainNumText);
}

void EnergyLimitedItem::OnClickBuyItem() {
    GameSnd::Play("check_2");
    if (!m_cItem || !m_cItem->IsSale()) return;
    Player& player = *Player::inst();
    if (player.Energy->Energy() < x_nEnergyPrice) return Main::Alert("#SHOP_ENERGY_CHARGE");
    if (!player.Energy->UseEnergy(x_nEnergyPrice)) return;
    Deliver(*m_cItem, m_uiDiamondShop, *ItemImage, &Player::LimitedSaleE_log, x_nEnergyPrice,
            [this] { UpdateRemainNum(); });
}

void EnergyLimitedItem::OnClickItemDetail() {
    OpenDetail(m_cItem);
}
