#include "game/tables/system/MessageTables.h"

#include "engine/core/Strings.h"
#include "game/tables/TableRow.h"

CEffectTextManager::CEffectTextManager() {
    for (const TableRow& row : TableRow::Take("effect_text")) {
        const std::string start = row.Text("scol"), end = row.Text("ecol");
        Set(row.Id, {.ID = row.Id,
                     .Style = row.Text("style"),
                     .Size = row.Int("fsize"),
                     .StartColor = start.size() < 2 ? end : start,
                     .EndColor = end.size() < 2 ? start : end,
                     .LimitLevel = row.Int("lv"),
                     .IsApply = row.Bool("apply")});
    }
}

CLocalPushManager::CLocalPushManager() {
    for (const TableRow& row : TableRow::Take("localpush"))
        push_back({row.Id, row.FirstId("smallicon"), row.FirstId("largeicon")});
}

CSNSRewardManager::CSNSRewardManager() {
    for (const TableRow& row : TableRow::Take("sns_reward"))
        if (const std::string link = Strings::Trim(row.Text("link")); link.size() > 9 && link.starts_with("https"))
            Set(row.Id, {link, row.Cell("diamond")});
}
