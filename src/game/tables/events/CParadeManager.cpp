#include "game/tables/events/CParadeManager.h"

#include "engine/core/Strings.h"
#include "framework/online/server/nvRivetMng.h"
#include "framework/services/text/nvInteger.h"
#include "game/tables/TableRow.h"

CParadeManager::CParadeManager() {
    for (const TableRow& row : TableRow::Take("parade")) {
        m_dicParade.Set(row.Id, {.ID = row.Id,
                                 .xWeek = row.Cell("week"),
                                 .xWeek2 = row.Cell("week2"),
                                 .xLimitLv = row.Cell("limitLv"),
                                 .xIAPLimitLv = row.Cell("IAPlimitLv"),
                                 .xBuyTime = row.Cell("buyTime"),
                                 .BgColor = row.Hex("bcol"),
                                 .ItemBgColor = row.Hex("icol")});
    }
}

void CParadeManager::parseItems(const std::string* id) {
    const nvRivetArray steps = nvRivetMng::inst()->JSONSource("parade_list");
    for (int index = 0; index < steps.ValueList.Count(); ++index) {
        const auto parts = Strings::Split(steps.ValueList[index][steps.ID].AsString(), '-');
        if (parts.size() < 2 || (id ? parts[0] != *id : m_parsed.contains(parts[0]))) continue;
        const TableRow row("parade_list", steps, index);
        m_dicItems[parts[0]].push_back({nvInteger::Parse(parts[1]), row.Cell("inapp"), row.Items("items")});
    }
}

const std::vector<CParadeItem>& CParadeManager::GetParadeItems(const std::string& id) {
    if (!m_bParseAll && m_parsed.insert(id).second) parseItems(&id);
    return ListAt(m_dicItems, id);
}

const Table<std::vector<CParadeItem>>& CParadeManager::GetAllParadeItems() {
    if (!std::exchange(m_bParseAll, true)) parseItems(nullptr);
    return m_dicItems;
}

const CParadeItem* CParadeManager::GetParadeItemFromIAP(const std::string& id, std::string_view product) {
    for (const CParadeItem& step : GetParadeItems(id))
        if (step.xInApp.AsString() == product) return &step;
    return nullptr;
}
