#include "game/tables/shops/CRepairInAppList.h"

#include "engine/core/Strings.h"
#include "game/tables/GameDataManager.h"
#include "game/tables/TableRow.h"
#include "game/tables/events/CParadeManager.h"
#include "game/tables/shops/BankTables.h"
#include "game/tables/shops/ProductTables.h"

namespace {

/// Rows that may be free mark it with an empty or a short product id.
bool IsProduct(const nvEncrypt& id) {
    return id.AsString().size() >= 5;
}

std::vector<nvItemPtr> FullBank(const BankRow& bank, nvItemPtr savings) {
    std::vector<nvItemPtr> items = bank.xItems;
    items.insert(items.begin(), std::move(savings));
    return items;
}

}  // namespace

CRepairInAppList::CRepairInAppList(GameDataManager& tables) {
    AddShopItems(*tables.ShopItemManager);
    for (const auto& [id, package] : *tables.PackageShopList)
        if (!package.xItems.empty()) AddProduct(package.xInApp, package.xItems);
    for (const auto& [id, steps] : tables.ParadeManager->GetAllParadeItems())
        for (const CParadeItem& step : steps)
            if (IsProduct(step.xInApp)) AddProduct(step.xInApp, step.xItems);
    for (const auto& [id, bank] : *tables.PigBankManager)
        if (IsProduct(bank.xInApp)) AddProduct(bank.xInApp, FullBank(bank, nvItem::Make("diamond0", bank.xStep2)));
    for (const auto& [id, bank] : *tables.CopyBankManager)
        if (IsProduct(bank.xInApp))
            AddProduct(bank.xInApp, FullBank(bank, nvItem::Make(bank.xReward->xID.AsString(), bank.GetStep2Num())));
    AddEventPackages();
}

void CRepairInAppList::AddShopItems(CShopItemManager& shop) {
    constexpr std::string_view kDoubled = "diamond_1p1_";
    for (const auto& [id, row] : shop) {
        const std::string product = row.xInApp.AsString();
        // A booster grants time and no items, and must be deliverable all the same.
        const bool booster = row.BuyType == "d7" || row.BuyType == "d30";
        if ((row.xDiamond.AsInt() < 1 && row.xItems.empty() && !booster) || Contains(product)) continue;

        int purchases = 0;
        const CShopItem* twin = product.starts_with(kDoubled)
                                    ? shop.GetShopFromInApp(Strings::Replace(product, kDoubled, "diamond_"), purchases)
                                    : nullptr;
        std::vector<nvItemPtr> items = twin && !twin->xItems.empty() ? copyItems(twin->xItems, 2) : row.xItems;
        // A package gives its diamonds besides its items.
        if (!id.starts_with("diamond_") && row.xDiamond.AsInt() > 0)
            items.insert(items.begin(), nvItem::Make("diamond", row.xDiamond.AsInt()));
        AddProduct(row.xInApp, std::move(items));
        if (row.xInAppBundle.AsString().size() >= 3 && row.xBuyNum.AsInt() >= 1)
            AddProduct(row.xInAppBundle, copyItems(row.xItems, row.xBuyNum.AsInt()));
    }
}

void CRepairInAppList::AddEventPackages() {
    for (const TableRow& row : TableRow::Read("uie_package")) {
        std::vector<nvItemPtr> items;
        for (const char* column : {"eventitem", "gameitem", "free1item", "free2item"})
            std::ranges::copy(row.Items(column), std::back_inserter(items));
        if (const nvEncrypt product = row.Text("inapp"); IsProduct(product)) AddProduct(product, items, row.Id);
    }
}

void CRepairInAppList::AddProduct(const nvEncrypt& product, std::vector<nvItemPtr> items, std::string eventName) {
    TryAdd(product.AsString(), {product, std::move(items), std::move(eventName)});
}

std::vector<nvItemPtr> CRepairInAppList::copyItems(const std::vector<nvItemPtr>& items, int multiplier) {
    std::vector<nvItemPtr> copies;
    for (const nvItemPtr& item : items)
        copies.push_back(nvItem::Make(item->xID, multiplier * std::max(item->xNum.AsInt(), 1), nullptr, item->xAttr));
    return copies;
}
