#include "game/tables/town/TownTables.h"

#include "game/tables/TablePlayer.h"
#include "game/tables/TableRow.h"

CShopManager::CShopManager() {
    for (const TableRow& row : TableRow::Read("shop_reward")) {
        Set(row.Id, {.xDecoPrice = row.Cell("decoPrice"),
                     .ManagerItem = row.FirstId("managerItem"),
                     .ManagerCostWeight = row.Float("managerCostWeight"),
                     .Guest = row.FirstId("guest"),
                     .xManagerEmploy = row.Cell("managerEmploy"),
                     .xParade = row.Cell("parade"),
                     .xDanceDiamond = row.Cell("danceDiamond"),
                     .xRewardItems = row.Items("reward")});
    }
}

std::string CShopManager::GetManagerItem(std::string_view floor) const {
    const CShop* shop = Find(floor);
    return shop && shop->ManagerItem.size() >= 2 ? shop->ManagerItem : "";
}

CShopUpgradeManager::CShopUpgradeManager(const TablePlayer& player) {
    for (const TableRow& row : TableRow::Take(player.CheckDateOrMore("2023-11-01") ? "shop_upgrade2" : "shop_upgrade"))
        Set(row.Id,
            {row.Cell("start"), row.Cell("step"), row.Cell("cost"), row.Cell("cost_step"), row.Cell("max_step")});
}

CManagerLevelManager::CManagerLevelManager() {
    for (const TableRow& row : TableRow::Take("manager_level"))
        Set(row.Id, {row.Id, row.Int("cost"), row.Float("bonus"), row.Float("cereTime"), row.Int("guest")});
}

CRankItemManager::CRankItemManager() {
    for (const TableRow& row : TableRow::Take("rank_item"))
        Set(row.Id, {row.Id, row.Cell("lockLv"), row.Items("payunit")});
}

int CRankItemManager::GetActiveItemNum(std::string_view tab, int level) const {
    int unlocked = 0;
    for (const auto& [id, item] : *this) unlocked += id.starts_with(tab) && item.xLockLv.AsInt() <= level;
    return unlocked;
}
