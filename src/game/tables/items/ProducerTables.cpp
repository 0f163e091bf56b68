#include "game/tables/items/ProducerTables.h"

#include "engine/core/Numbers.h"
#include "engine/core/Strings.h"
#include "framework/online/server/nvRivetMng.h"
#include "game/tables/TablePlayer.h"
#include "game/tables/TableRow.h"

CMakeLevelManager::CMakeLevelManager(const TablePlayer& player) {
    const bool newCauldron = player.CheckDateOrMore("2023-12-11");
    const char* priceColumn = player.CheckDateOrMore("2023-12-13") ? "diamond2" : "diamond";
    if (newCauldron) nvRivetMng::inst()->ChangeProbabilityID("cauldron2", "cauldron");

    for (const TableRow& row : TableRow::Take("make_lv")) {
        if (row.Id.starts_with(newCauldron ? "cauldron" : "ncauldron")) continue;
        Set(row.Id.starts_with("ncauldron") ? row.Id.substr(1) : row.Id,
            {.xBonusHP = row.Cell("bonus_hp"),
             .xMaxHP = row.Cell("max_hp"),
             .xMinHP = row.Cell("min_hp"),
             .xUseHP = row.Cell("use_hp"),
             .xUseRatio = row.Cell("use_ratio"),
             .xCTime = row.Cell("ctime"),
             .xDiamond = row.Cell(priceColumn),
             .Items = row.ItemIds("level"),
             .m_eitemDownItem = row["downItem"].Count() > 0 ? row.Item("downItem") : nullptr});
    }
}

CRepairItemList::CRepairItemList() {
    for (const TableRow& row : TableRow::Take("repair")) {
        if (!Strings::Contains(row.Id, '_')) continue;
        const int level = LevelOf(row.Id);
        push_back({.ID = row.Id,
                   .Name = ChainOf(row.Id),
                   .Level = level,
                   .RepairLevel = row.Int("level"),
                   .RepiarPowLevel = Numbers::ToInt(std::exp2(level - 1)),
                   .LvUP = row.Int("lvup"),
                   .Code = row.Text("code")});
    }
}
