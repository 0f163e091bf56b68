#include "game/orders/book/BookCell.h"

#include "engine/core/Event.h"
#include "engine/core/Format.h"
#include "engine/core/Strings.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "framework/services/language/nvLangMng.h"
#include "framework/services/text/nvInteger.h"
#include "game/player/Player/Player.h"
#include "game/shell/Main/Main.h"
#include "game/tables/GameDataManager.h"
#include "game/tables/shops/CShopLimitedSaleManager.h"

namespace {

/// Chains whose levels are not steps of one another.
constexpr std::string_view kNoArrows = "zodiac|cbadge|scapsule1";
constexpr float kUnmadeAlpha = 0x88 / 255.f;

}  // namespace

Discovery Discovery::Of(const std::string& chain, int level) {
    const Ref<Player> player = Player::inst();
    Discovery known;
    known.found = player->IsMergeFlag("find", chain, level);
    known.rewarded = player->IsMergeFlag("reward", chain, level);
    known.made = known.rewarded || player->IsMergeFlag("make", chain, level);
    return known;
}

void BookCell::Describe(Schema<BookCell>& schema) {
    schema.Field("ItemImage", &BookCell::ItemImage)
        .Field("LevelText", &BookCell::LevelText)
        .Field("CurrentImage", &BookCell::CurrentImage)
        .Field("BlankImage", &BookCell::BlankImage)
        .Field("ArrowImage", &BookCell::ArrowImage)
        .Field("RewardButton", &BookCell::RewardButton)
        .Field("SaleTag", &BookCell::SaleTag)
        .Field("SaleDiamond", &BookCell::SaleDiamond);
}

bool BookCell::HasArrows(const std::string& chain) {
    return !Strings::Contains(kNoArrows, chain);
}

std::string BookCell::TitleOf(const std::string& chain) {
    return !chain.empty() && Player::inst()->GetMergeFlag("find", chain) != 0 ? FoundTitleOf(chain) : "???";
}

std::string BookCell::FoundTitleOf(const std::string& chain) {
    return nvLangMng::GetText("BOOK_" + chain);
}

void BookCell::Buy(Component* cell, const std::string& piece, std::function<void()> deliver) {
    CShopLimitedSaleManager& sales = *GameDataManager::inst()->ShopLimitedSaleManager;
    const CLimitedSaleItem* sale = sales.GetLimitedSale(piece);
    if (!sale || !sale->HasSellPrice()) return;
    const int price = sale->GetSalePrice();
    if (Player::inst()->Diamond() < price) return Main::Alert(nvLangMng::GetText("SHOP_DIAMOND_CHARGE"));
    Main::BuyConfirm(nvLangMng::GetText("ITEM_BUY_CONFIRM"), price,
                     Owned(cell,
                           [piece, price, deliver = std::move(deliver)] {
                               CLimitedSaleItem* again =
                                   GameDataManager::inst()->ShopLimitedSaleManager->GetLimitedSale(piece);
                               if (!again) return Main::SendLog("@세일", piece);
                               // The price is the one that the player agreed to, even if the offer changed meanwhile.
                               if (!again->HasSellPrice() || !Player::inst()->UseDiamond(price)) return;
                               Main::BuyItemLog("limitedsale", price);
                               Player::inst()->LimitedSale_log("book", again->xItem.AsString(), price);
                               again->xNum.SetInt(again->xNum.AsInt() + 1);
                               deliver();
                               Player::inst()->OnChangeLimitedSale.Raise();
                           }),
                     BuyPay::Diamond);
}

void BookCell::Show(int level, Discovery discovery, bool arrow) const {
    ItemImage->SetActive(discovery.found);
    ItemImage->SetColor(Color::White().WithAlpha(discovery.made ? 1.f : kUnmadeAlpha));
    BlankImage->SetActive(!discovery.made);
    LevelText->SetText(std::to_string(level));
    RewardButton->SetActive(discovery.IsRewardWaiting());
    ArrowImage->SetActive(arrow);
}

const CLimitedSaleItem* BookCell::ShowSaleTag(const std::string& piece) const {
    SaleTag->SetActive(false);
    if (RewardButton->ActiveSelf() || !ItemImage->ActiveSelf()) return nullptr;
    const CLimitedSaleItem* sale = GameDataManager::inst()->ShopLimitedSaleManager->GetLimitedSale(piece);
    if (!sale || !sale->HasSellPrice()) return nullptr;
    SaleTag->SetActive(true);
    SaleDiamond->SetText(nvInteger::ToComma(sale->xDiamond.AsInt()));
    return sale;
}
