#include "game/events/common/tables/nvUIEventGetItemWhere.h"

#include "engine/core/Format.h"
#include "framework/foundation/random/nvRandom.h"
#include "framework/online/server/nvRivetMng.h"
#include "game/tables/TableRow.h"

nvUIEventGetItemWhereList::nvUIEventGetItemWhereList(int level, const std::vector<nvItemPtr>& entries) {
    for (const nvItemPtr& entry : entries) {
        m_entries.Set(Format("{0}_{1}", entry->xID.AsString(), level), {.xNum = entry->xNum, .xProb = entry->xRate});
        if (level > 0) ++level;
    }
}

float nvUIEventGetItemWhereList::GetPoint(std::string_view key) const {
    const nvUIEventGetItemWhere* where = m_entries.Find(key);
    if (!where || !nvRandom::IsProbability(where->xProb.AsFloat())) return 0;
    return where->xNum.AsFloat();
}

nvUIEventGetItemWhereManager::nvUIEventGetItemWhereManager(const std::vector<TableRow>& rows) {
    for (const TableRow& row : rows) {
        m_lists.Set(row.Id, std::make_shared<nvUIEventGetItemWhereList>(
                                row.Int("lv"), nvRivetMng::JSONToItemArray(row["where"], false)));
    }
}

nvUIEventGetItemWhereListPtr nvUIEventGetItemWhereManager::AddWhere(const std::string& name, const Json& items) {
    auto list = std::make_shared<nvUIEventGetItemWhereList>(0, nvRivetMng::JSONToItemArray(items, false));
    m_lists.Set(name, list);
    return list;
}
