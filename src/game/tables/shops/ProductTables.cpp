#include "game/tables/shops/ProductTables.h"

#include "engine/core/Strings.h"
#include "framework/foundation/time/nvDateTime.h"
#include "game/tables/TablePlayer.h"
#include "game/tables/TableRow.h"

CShopItemManager::CShopItemManager() {
    for (const TableRow& row : TableRow::Take("shop_inapp")) {
        const std::vector<nvItemPtr> items = row.Items("items");
        const bool sellsDiamonds = row.Id.starts_with("diamond_");
        if (sellsDiamonds && items.empty()) {
            row.Reject("it lists no diamonds");
            continue;
        }
        const auto period = row.Window("event_date");
        Set(row.Id, {.xShopID = row.Id,
                     .xDiamond = sellsDiamonds ? items.front()->xNum : row.Cell("diamond"),
                     .Bonus = row.Text("bonus"),
                     .xItems = items,
                     .xBuyNum = row.Cell("buyNum"),
                     .xLv = row.Cell("limitLv"),
                     .xEventDate = row.Cell("event_date"),
                     .xEventDay = row.Cell("event_day"),
                     .xEventRCode = row.Cell("event_rcode"),
                     .xExpiredTime = nvLong(period ? nvDateTime::GetUnixTimestamp(period->End, true) : 0),
                     .xInApp = row.Cell("inapp"),
                     .xInAppBundle = row.Cell("inapp_bundle"),
                     .BuyType = row.Text("buyType"),
                     .StageLog = row.Text("slog"),
                     .EventLog = row.Text("eventlog")});
    }
}

CShopItem* CShopItemManager::GetCheckDateLvShop(std::string_view shopId, int level) {
    CShopItem* item = Find(shopId);
    return item && level >= item->xLv.AsInt() ? item : nullptr;
}

CShopItem* CShopItemManager::GetShopFromInApp(std::string_view product, int& buyCount) {
    CShopItem* item = First([&](const CShopItem& row) {
        return row.xInApp.AsString() == product || row.xInAppBundle.AsString() == product;
    });
    buyCount = !item ? 0 : item->xInApp.AsString() == product ? 1 : item->xBuyNum.AsInt();
    return item;
}

CInAppItemManager::CInAppItemManager() {
    for (const TableRow& row : TableRow::Read("inapp")) {
        Set(row.Id, {.ID = row.Id,
                     .xPrice = row.Cell("price"),
                     .xIsConsumable = row.Cell("consumable"),
                     .xIsMain = row.Cell("main"),
                     .StageLog = row.Text("stagelog"),
                     .EventLog = row.Text("eventlog")});
    }
}

CPackageShopList::CPackageShopList(const TablePlayer& player) : m_player(player) {
    for (const TableRow& row : TableRow::Take("inapp_package")) {
        Set(row.Id, {.xPackageID = row.Id,
                     .xLv = row.Cell("lv"),
                     .xBuyTime = row.Cell("buyTime"),
                     .xBuyNum = row.Cell("buyNum"),
                     .BGColor = row.Text("bgcol"),
                     .TitleColor = row.Text("fcol"),
                     .Bonus = row.Text("bonus"),
                     .xItems = row.Items("items"),
                     .xInApp = row.Cell("inapp")});
    }
}

CPackageShop* CPackageShopList::CheckGetPackage(std::string_view group, int limitLevel) {
    const int playerLevel = m_player.GetLevel();
    return First([&](const CPackageShop& package) {
        const int level = package.xLv.AsInt();
        return Strings::Contains(package.xPackageID.Text(), group) && level > limitLevel && level <= playerLevel;
    });
}

CEnergyChargeManager::CEnergyChargeManager() {
    for (const TableRow& row : TableRow::Take("energy_charge"))
        for (const char* category : {"ad", "diamond", "energybox"})
            if (row.Id.starts_with(category))
                (*this)[category].push_back(
                    {row.Item("item"), row.Cell("energy"), row.Cell("diamond"), row.Text("slog")});
}

CAdCrossManager::CAdCrossManager() {
    for (const TableRow& row : TableRow::Take("ad_cross")) {
        CAdCross& offer = Set(row.Id, {.ID = row.Id,
                                       .xLv = row.Cell("lv"),
                                       .Hour = row.Text("hour"),
                                       .xItems = row.Items("items"),
                                       .OneLink = row.Text("onelink")});
        for (const std::string& line : Strings::Split(row.Text("app_identifier"), '\n'))
            if (!Strings::IsBlank(line)) offer.AppIdentifiers.push_back(Strings::Trim(line));
    }
}
