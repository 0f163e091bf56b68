#include "game/shops/uiBuyConfirm2.h"

#include <array>

#include "engine/core/Format.h"
#include "engine/core/Strings.h"
#include "engine/ui/Label.h"
#include "framework/foundation/containers/nvEncryptDictionary.h"
#include "framework/foundation/nvTransform.h"
#include "framework/foundation/time/nvDateTime.h"
#include "framework/services/language/nvLangMng.h"
#include "framework/services/sound/GameSnd.h"
#include "framework/services/text/nvInteger.h"
#include "game/events/common/nvUIEventCenter.h"
#include "game/player/Player/Player.h"
#include "game/player/money/MoneyPanel.h"
#include "game/rewards/CardAlbumCalls.h"
#include "game/shell/Main/Main.h"
#include "game/shops/ShopPurchases.h"
#include "game/shops/packages/PackageEtcShop.h"
#include "game/shops/prefabRepairItem.h"
#include "game/shops/uiDiamondShop.h"
#include "game/tables/GameDataManager.h"
#include "game/tables/events/CParadeManager.h"
#include "game/tables/shops/BankTables.h"
#include "game/tables/shops/ProductTables.h"
#include "game/town/uiLobby/uiLobby.h"

REGISTER_COMPONENT(uiBuyConfirm2, GamePopup);

namespace {

constexpr std::string_view kDoubled = "diamond_1p1_";
constexpr float kNextOfferDelay = 2.2f;

GameDataManager& Tables() {
    return *GameDataManager::inst();
}

/// What a bank product holds now: its savings, between its first and second step, while it is the step on offer.
int BankAmount(const BankRow& row, int saved, int savedStep) {
    const bool current = savedStep + 1 == nvInteger::Parse(row.ID);
    if (current && saved >= row.xStep1.AsInt()) return std::min(saved, row.xStep2.AsInt());
    return row.xStep1.AsInt();
}

bool SameItems(const std::vector<nvItemPtr>& a, const std::vector<nvItemPtr>& b) {
    return std::ranges::equal(a, b, [](const nvItemPtr& x, const nvItemPtr& y) {
        return x->xID.AsString() == y->xID.AsString() && x->xNum.AsInt() == y->xNum.AsInt();
    });
}

void StepParade(const std::string& code, const std::string& productId) {
    Player& player = *Player::inst();
    if (code.starts_with("season_")) {
        const CParade* running = player.EventMerge_GetParade();
        if (running && running->ID == code) player.SeasonParade_NextStep(code, productId);
    } else if (code.starts_with("parade_shop")) {
        if (player.xShopParade->GetString("ID") == code) player.ShopParade_NextStep(code, productId);
    } else if (code == "cardalbum_parade") {
        if (player.xCardAlbumParade->GetString("ID") == code) player.CardAlbumParade_NextStep(code, productId);
    } else if (player.xParade->GetString("ID") == code) {
        player.Parade_NextStep(code, productId);
    }
}

/// The parade that sells this product, first in the table's order.
void SearchParade(const std::string& productId) {
    CParadeManager& parades = *Tables().ParadeManager;
    for (const auto& [code, parade] : parades.GetParadeList())
        if (parades.GetParadeItemFromIAP(code, productId)) return StepParade(code, productId);
}

constexpr std::array kSeasons{"anniversary", "autumn",       "carnival",     "chuseok",   "earthday", "easter",
                              "halloween",   "hotsummer",    "lunarnewyear", "picnic",    "roseday",  "sportsday",
                              "tanghulu",    "thanksgiving", "vacation",     "valentine", "whiteday", "woodwork"};

/// "pack_parade_" + a season + "_01" to "_05" names that season's parade.
std::optional<std::string> SeasonOf(std::string_view productId) {
    constexpr std::string_view head = "pack_parade_";
    if (!productId.starts_with(head)) return std::nullopt;
    for (const char* season : kSeasons) {
        const std::string prefix = std::string(head) + season + "_0";
        if (productId.size() == prefix.size() + 1 && productId.starts_with(prefix) && productId.back() >= '1' &&
            productId.back() <= '5')
            return std::string("season_") + season;
    }
    for (const char* season : {"newyear", "xmas"}) {
        const std::string prefix = std::string(head) + season + "0";
        if (productId.size() == prefix.size() + 1 && productId.starts_with(prefix) && productId.back() >= '1' &&
            productId.back() <= '5')
            return std::string("season_") + season;
    }
    return std::nullopt;
}

}  // namespace

void uiBuyConfirm2::Describe(Schema<uiBuyConfirm2>& schema) {
    schema.Field("ContentText", &uiBuyConfirm2::ContentText)
        .Field("ItemList", &uiBuyConfirm2::ItemList)
        .Field("ItemPrefab", &uiBuyConfirm2::ItemPrefab)
        .Field("DisableLoadingImage", &uiBuyConfirm2::DisableLoadingImage)
        .Optional("Money", &uiBuyConfirm2::Money)
        .Handler("OnClickRepairItem", &uiBuyConfirm2::OnClickRepairItem);
}

std::optional<CRepairInApp> uiBuyConfirm2::GetOffer(const std::string& productId) {
    const CRepairInApp* row = Tables().RepairInAppList()->GetInApp(productId);
    if (!row) return std::nullopt;
    CRepairInApp offer = *row;

    Player& player = *Player::inst();
    if (!offer.xItems.empty()) {
        std::optional<int> amount;
        if (const CPigBank* bank = Tables().PigBankManager->GetPigBankFromIAP(productId)) {
            amount = BankAmount(*bank, player.xPigBank->GetInt("Diamond"), player.xPigBank->GetInt("Step"));
        } else if (const CCopyBank* copy = Tables().CopyBankManager->GetCopyBankFromIAP(productId)) {
            amount =
                copy->GetLvToNum(BankAmount(*copy, player.xCopyBank->GetInt("Copy"), player.xCopyBank->GetInt("Step")));
        }
        if (amount) {
            offer.xItems = CRepairInAppList::copyItems(offer.xItems, 1);
            offer.xItems.front() = nvItem::Make(offer.xItems.front()->xID.AsString(), *amount);
        }
    }
    if (const auto center = nvUIEventCenter::inst()) {
        auto filtered = center->FilterEventItems(offer.xItems, true);
        if (!SameItems(filtered, offer.xItems)) offer.xItems = std::move(filtered);
    }
    return offer;
}

std::optional<CRepairInApp> uiBuyConfirm2::FindOffer() {
    const Player& player = *Player::inst();
    for (const auto& [productId, count] : *player.xInAppBuy) {
        if (player.InAppBuy_Cnt(productId) < 1) continue;
        if (auto offer = GetOffer(productId)) return offer;
    }
    return std::nullopt;
}

void uiBuyConfirm2::Open(const std::string& location) {
    if (isVisible()) return;
    x_RepairInApp = FindOffer();
    if (!x_RepairInApp) return Main::SetRepairInApp(false);
    m_sLocation.clear();
    show();
    checkRepairInApp();
    SetLocation(location);
}

void uiBuyConfirm2::checkRepairInApp() {
    DisableLoadingImage->SetActive(false);
    x_RepairInApp = FindOffer();
    if (!x_RepairInApp) return Close();
    DrawItems();
    GameSnd::Play("alert");

    const std::string productId = x_RepairInApp->xInApp.AsString();
    const std::string base =
        nvLangMng::GetText(Strings::Contains(productId, "g_point") ? "SHOP_BUY_GPOINT" : "SHOP_BUY_REPAIR");
    ContentText->SetText(Strings::Contains(productId, "playgamesreward") ? nvLangMng::GetText("SHOP_BUY_PGREWARD", base)
                                                                         : base);
}

void uiBuyConfirm2::DrawItems() {
    nvTransform::AllHideChilds(ItemList);
    // A product that gives time and no items, such as a booster, shows what it is.
    if (x_RepairInApp->xItems.empty()) {
        if (const auto cell = nvTransform::GetOrNewComponent<prefabRepairItem>(ItemList, 0, ItemPrefab)) {
            cell->GetNode()->SetActive(true);
            cell->Set(nvItem::Make("shop_booster", 1));
        }
        return;
    }
    for (int i = 0; i < std::ssize(x_RepairInApp->xItems); ++i)
        if (const auto cell = nvTransform::GetOrNewComponent<prefabRepairItem>(ItemList, i, ItemPrefab)) {
            cell->GetNode()->SetActive(true);
            cell->Set(x_RepairInApp->xItems[i]);
        }
}

void uiBuyConfirm2::OnClickRepairItem() {
    GameSnd::Play("click");
    if (!x_RepairInApp || DisableLoadingImage->ActiveSelf()) return;
    DisableLoadingImage->SetActive(true);
    Player& player = *Player::inst();
    const std::string productId = x_RepairInApp->xInApp.AsString();
    if (player.InAppBuy_Cnt(productId) < 1) return checkRepairInApp();

    auto fresh = GetOffer(productId);
    if (!fresh) return checkRepairInApp();
    if (!SameItems(fresh->xItems, x_RepairInApp->xItems)) {
        x_RepairInApp = std::move(fresh);
        DrawItems();
    }

    std::string reward;
    std::vector<Vec2> positions;
    for (int i = 0; i < std::ssize(x_RepairInApp->xItems); ++i) {
        const nvItemPtr& item = x_RepairInApp->xItems[i];
        const auto cell = ItemList->Child(i)->GetComponent<prefabRepairItem>();
        if (item->EqualAttr("S")) cell->SetCheck(true);
        reward += Format("{0}:{1},", cell->GetItemID(), item->xNum.AsInt());
        positions.push_back(cell->GetPosition());
    }

    CardAlbumCalls::RecordPackGains(x_RepairInApp->xItems, "iap");

    const auto center = nvUIEventCenter::inst();
    if (!x_RepairInApp->xEventName.empty() && center) {
        const std::string event = x_RepairInApp->xEventName;
        const auto items = x_RepairInApp->xItems;
        center->PackageBuyOK(event);
        player.RepairIAP_log(productId, reward, m_sLocation);
        Close();
        // The ceremony grants at once; the owed entry goes in the same step and both are saved together.
        center->OpenUIEventRewardListCeremonyWithPositions(event, items, positions, [] {
            if (const auto delivery = Main::GetUI<uiBuyConfirm2>("BuyConfirm2")) delivery->Open("");
        });
        player.InAppBuy_Pop(productId, true);
        return;
    }

    for (int i = 0; i < std::ssize(x_RepairInApp->xItems); ++i) {
        if (Money)
            Money->Add(x_RepairInApp->xItems[i], positions[i], 1, false);
        else
            MoneyPanel::Grant(x_RepairInApp->xItems[i]);
    }
    ApplyProductEffects(productId);
    player.InAppBuy_Pop(productId, true);
    player.RepairIAP_log(productId, reward, m_sLocation);
    Invoke(kNextOfferDelay, [this] { checkRepairInApp(); });
}

void uiBuyConfirm2::ApplyProductEffects(const std::string& productId) {
    Player& player = *Player::inst();
    GameDataManager& tables = Tables();

    if (const CPackageShop* offer = tables.PackageShopList->GetPackage(player.xPackShop_id.AsString());
        offer && offer->xInApp.AsString() == productId &&
        Player::DB2->GetString("PShop_payId") == player.xPackShop_id.AsString()) {
        player.xPackShop_buyNum.SetInt(player.xPackShop_buyNum.AsInt() + 1);
        Player::DB2->SetString("PShop_payId", "");
        if (player.xPackShop_buyNum.AsInt() >= offer->xBuyNum.AsInt() && Main::IsLobby())
            Main::LobbyUI()->OnEndTimerPackShop();
    }

    const bool doubled = productId.starts_with(kDoubled);
    int purchases = 0;
    if (const CShopItem* row = tables.ShopItemManager->GetShopFromInApp(
            doubled ? Strings::Replace(productId, std::string(kDoubled), "diamond_") : productId, purchases)) {
        int left = 0;
        for (int i = 0; i < purchases; ++i) left = player.CShop_buy(row);
        const std::string shopId = row->xShopID.AsString();
        PackageEtcShop::ApplyBuyState(shopId, left, true);
        if (doubled && player.xOnePlusOne->GetInt(shopId) != 1) {
            player.xOnePlusOne->Update(shopId, 1);
            player.xOnePlusOne->Add("BuyNum", Main::Num1());
        }
        if (Main::IsUIVisible("DiamondShop")) {
            const auto shop = Main::GetUI<uiDiamondShop>("DiamondShop");
            shop->RefreshShopSlot(shopId);
            if (doubled) shop->RefreshOnePlusOne();
        }
    }

    if (const auto season = SeasonOf(productId)) return player.SeasonParade_NextStep(*season, productId);
    const auto stepOf = [&](std::string_view head, const char* code, auto step) {
        if (!productId.starts_with(head)) return false;
        (player.*step)(code, productId);
        return true;
    };
    if (stepOf("pack_parade_shop1_", "parade_shop1", &Player::ShopParade_NextStep) ||
        stepOf("pack_parade_shop2_", "parade_shop2", &Player::ShopParade_NextStep) ||
        stepOf("pack_parade_dart", "parade_dart", &Player::Parade_NextStep) ||
        stepOf("pack_parade1_", "parade1", &Player::Parade_NextStep))
        return;
    if (productId == "pigbank1" || productId == "pigbank2" || productId == "pigbank3")
        return player.PigBank_NextStep(productId, true);
    if (productId == "greenchest01" || productId == "greenchest02" || productId == "greenchest03")
        return player.CopyBank_NextStep(productId, true);
    if (const int64_t seconds = ShopPurchases::BoosterSeconds(productId == "booster_7d"    ? "d7"
                                                              : productId == "booster_30d" ? "d30"
                                                                                           : "");
        seconds > 0) {
        player.xCShop->Update(productId + "_date", nvDateTime::GetUnixTimeStamp(seconds));
        return ShopPurchases::ExtendBooster(seconds);
    }
    if (productId == "pack_getall") {
        Main::SetClearTutorialMask(TutorialMask::AllGet_Cat);
        Main::SetClearTutorialMask(TutorialMask::AllGet_Cat_Buy);
        return;
    }
    SearchParade(productId);
}

void uiBuyConfirm2::Close() {
    if (!isVisible()) return;
    CancelInvoke();
    m_sLocation.clear();
    Main::SetRepairInApp(false);
    GamePopup::Close();
}
