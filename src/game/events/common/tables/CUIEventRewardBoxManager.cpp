#include "game/events/common/tables/CUIEventRewardBoxManager.h"

#include "engine/core/Log.h"
#include "game/tables/TableRow.h"

std::string CUIEventRewarBox::GetLinkRate() const {
    std::string table = xLinkRate.AsString();
    return table.size() < 2 ? std::string() : table;
}

CUIEventRewardBoxManager::CUIEventRewardBoxManager(const std::vector<TableRow>& rows) {
    for (const TableRow& row : rows) {
        std::string key = row.Text("event") + "/" + row.Text("item");
        CUIEventRewarBox box{.Key = key,
                             .xType = row.Cell("type"),
                             .xNum = row.Int("num"),
                             .xItems = row.Items("items"),
                             .xLinkRate = row.Text("linkRate"),
                             .xLinkRateLv = row.Int("linkRateLv")};
        if (!m_dicBox.TryAdd(key, std::move(box))) {
            Log::Warning("[{}] Row {} repeats the box {}; the first row stays", kTable, row.Id, key);
        }
    }
}

const CUIEventRewarBox* CUIEventRewardBoxManager::GetRewardItem(std::string_view key) const {
    return key.empty() ? nullptr : m_dicBox.Find(key);
}
