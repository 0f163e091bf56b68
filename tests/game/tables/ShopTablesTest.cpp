#include "TablesTest.h"
#include "engine/core/DateTime.h"
#include "game/tables/shops/BankTables.h"
#include "game/tables/shops/CRepairInAppList.h"
#include "game/tables/shops/CShopLimitedSaleManager.h"
#include "game/tables/shops/ProductTables.h"

namespace {

using testing::ElementsAre;
using testing::UnorderedElementsAre;

using ShopTables = TablesTest;

constexpr std::string_view kProducts = R"({
    "shop_inapp": [["id", "items", "inapp", "inapp_bundle", "buyNum", "limitLv", "event_date"],
                   ["diamond_s", [["diamond", 120]], "diamond_10", "", 0, 0, "2024-05-01 ~ 2024/5/7"],
                   ["double", [["diamond", 1]], "diamond_1p1_10", "", 0, 0, "2024-05-01"],
                   ["lonely", [["diamond", 7]], "diamond_1p1_99"],
                   ["daily", [["energy", 5], ["chest_01", 0]], "daily_one", "daily_all", 3, 4]],
    "inapp_package": [["id", "lv", "items", "inapp"],
                      ["pack_lv5", 5, [["gold", 5]], "daily_one"], ["pack_lv10", 10, [["gold", 10]], "pack_ten"], ["pack_lv15", 15, [], "empty_pack"]],
    "parade_list": [["id", "inapp", "items"], ["p1-1", "free", [["star", 1]]], ["p1-2", "parade_two", [["star", 2]]]],
    "pigbank": [["id", "step2", "items", "inapp"], ["pig1", 300, [["gold", 9]], "piggy1"], ["pig2", 400, [], "pig2"]],
    "copybank": [["id", "step1", "step2", "lvRate", "reward", "inapp"], ["copy1", 3, 10, 2.5, [["copy_01"]], "copies1"]],
    "uie_package": [["id", "inapp", "eventitem", "free2item"], ["race", "race_pack", [["item_fuel", 4]], [["gold", 0]]]]})";

TEST_F(ShopTables, RowsAreFoundByLevelAndByProduct) {
    Load(kProducts);
    CShopItemManager& shop = *tables->ShopItemManager;
    EXPECT_EQ(shop.GetShop("diamond_s")->xDiamond.AsInt(), 120);
    EXPECT_EQ(shop.GetShop("diamond_s")->xExpiredTime.AsLong(), DateTime(2024, 5, 7, 23, 59, 59).EpochSeconds());
    EXPECT_EQ(shop.GetShop("double")->xExpiredTime.AsLong(), 0);
    EXPECT_TRUE(shop.GetCheckDateLvShop("daily", 4) && !shop.GetCheckDateLvShop("daily", 3));
    for (const auto& [product, worth] : {std::pair("daily_one", 1), {"daily_all", 3}, {"absent", 0}}) {
        int count = -1;
        EXPECT_EQ(shop.GetShopFromInApp(product, count), worth ? shop.GetShop("daily") : nullptr);
        EXPECT_EQ(count, worth);
    }

    EXPECT_EQ(tables->PackageShopList->CheckGetPackage("pack", 5)->xLv.AsInt(), 10);
    playerLevel = 9;
    EXPECT_EQ(tables->PackageShopList->CheckGetPackage("pack", 5), nullptr);

    const CCopyBank* bank = tables->CopyBankManager->GetCopyBankFromIAP("copies1");
    EXPECT_THAT((std::array{bank->xStep1.AsInt(), bank->xStep2.AsInt(), bank->GetStep1Num(), bank->GetLvToNum(7)}),
                ElementsAre(6, 20, 2, 2));
}

TEST_F(ShopTables, EveryProductKnowsWhatToDeliverAgain) {
    Load(kProducts);
    std::vector<std::string> grants;
    for (const auto& [product, grant] : *tables->RepairInAppList())
        grants.push_back(product + ": " + Describe(grant.xItems));
    EXPECT_THAT(grants,
                ElementsAre("diamond_10: diamond x120", "diamond_1p1_10: diamond x240", "diamond_1p1_99: diamond x7",
                            "daily_one: energy x5 chest_01 x1", "daily_all: energy x15 chest_01 x3",
                            "pack_ten: gold x10", "parade_two: star x2", "piggy1: diamond0 x300 gold x9",
                            "copies1: copy_01 x8", "race_pack: item_fuel x4 gold x1"));
    EXPECT_EQ(tables->RepairInAppList()->GetInApp("race_pack")->xEventName, "race");
}

constexpr std::string_view kSales = R"({
    "book": [["id", "make_get"], ["tea", [["pot"]]], ["photo", [["camera"]]], ["jam", []]],
    "bookitem": [["id", "diamond"], ["tea_03", 100], ["photo_02", 50], ["jam_01", 10]],
    "quest": [["id", "orderItem"], ["1-1-1", [["tea_03"], ["photo_02"]]], ["2-1-1", [["tea_03"], ["jam_01"]]], ["2-2-1", [["late_01"]]]],
    "shop_limitedsale": [["id", "limitLv", "probability", "saleItems"],
                         ["a", "5", 1, [["mitem", 2], ["mitem"], ["mitem"], ["mitem"], ["lsale_box"]]], ["b", "50", 99, []]],
    "shop_limitedsale_rate": [["id", "sale", "num", "xrate"], ["r", 20, 2, 100]],
    "energy_limitedsale": [["id", "limitLv", "probability", "sale", "saleItems"],
                           ["a", "1", 1, "-50", [["mmake", 1, 10], ["tea_03", 2], ["tea_03", 1, 0, -25], ["spare_01"]]]]})";

TEST_F(ShopTables, TheShopsSaleOffersWhatOrdersNeedAndSurvivesARestart) {
    Load(kSales, R"({"lsale_box": [["chest_01", 1, 1, "40"]]})");
    const auto slots = [&] {
        std::vector<std::tuple<std::string, int, int, int>> lines;
        for (int no = 0; no < 5; ++no) {
            const CLimitedSaleItem* slot = tables->ShopLimitedSaleManager->GetLimitedSaleItem(no);
            lines.emplace_back(slot->xItem.AsString(), slot->xMaxNum.AsInt() - slot->xNum.AsInt(), slot->SaleRate,
                               slot->GetSalePrice());
        }
        return lines;
    };
    CShopLimitedSaleManager& sale = *tables->ShopLimitedSaleManager;
    sale.Load();

    std::vector<std::string> pieces;
    int discounted = 0;
    for (const auto& [piece, left, rate, price] : slots()) {
        pieces.push_back(piece);
        discounted += rate == 20;
        EXPECT_EQ(left == 0, piece == "mitem");
        EXPECT_EQ(price, std::max(1, tables->GetPrice(piece).AsInt() * (100 - rate) / 100));
    }
    EXPECT_THAT(pieces, UnorderedElementsAre("tea_03", "photo_02", "jam_01", "mitem", "chest_01"));
    EXPECT_EQ(discounted, 2);

    sale.GetLimitedSale("chest_01")->xNum.AddInt(1);
    EXPECT_FALSE(sale.IsLimitedSale("chest_01"));
    const auto before = slots();
    Load(kSales);
    tables->ShopLimitedSaleManager->Load();
    EXPECT_EQ(slots(), before);

    tables->ShopLimitedSaleManager->Refresh();
    EXPECT_EQ(store->GetInt("LSale_4"), 0);
}

TEST_F(ShopTables, TheEnergySaleNamesProducersInTwoDigitsAndDiscountsByRow) {
    Load(kSales);
    tables->EnergyLimitedSaleManager->Refresh();
    EXPECT_EQ(store->GetString("LSaleE"), "pot_10,1,1,0;tea_03,2,50,0;tea_03,1,75,0;");
    EXPECT_EQ(tables->EnergyLimitedSaleManager->GetLimitedSale("tea_03")->No, 1);

    store->SetString("LSaleE", "cut,1;jam_01,1,8;a,1,1,0;b,1,1,0;");
    tables->EnergyLimitedSaleManager->Load();
    EXPECT_EQ(tables->EnergyLimitedSaleManager->GetLimitedSaleItem(0)->xItem.AsString(), "pot_10");
    EXPECT_EQ(tables->EnergyLimitedSaleManager->GetLimitedSale("jam_01")->No, 1);
    EXPECT_FALSE(tables->EnergyLimitedSaleManager->IsLimitedSale("b"));
}

}  // namespace
