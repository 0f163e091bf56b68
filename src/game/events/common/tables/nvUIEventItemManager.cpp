#include "game/events/common/tables/nvUIEventItemManager.h"

#include "game/tables/TableRow.h"

nvUIEventItemManager::nvUIEventItemManager(const std::vector<TableRow>& rows) {
    for (const TableRow& row : rows) {
        nvUIEventItem& item = m_dicItem.Set(row.Id, {.xType = row.Text("type"),
                                                     .xEvent = row.Text("event"),
                                                     .IsInfo = row.Bool("isInfo"),
                                                     .IsBuy = row.Bool("isBuy")});
        if (IsEventItemType(item.xType.AsString()) && !item.xEvent.AsString().empty()) {
            m_dicEventToItemID.Set(item.xEvent.AsString(), row.Id);
        }
    }
}

bool nvUIEventItemManager::IsEventItem(std::string_view id) const {
    const nvUIEventItem* item = GetEventItem(id);
    return item && IsEventItemType(item->xType.Text());
}

bool nvUIEventItemManager::IsBuyItem(std::string_view id) const {
    const nvUIEventItem* item = GetEventItem(id);
    return item && item->IsBuy;
}

std::string nvUIEventItemManager::GetEventName(std::string_view id) const {
    const nvUIEventItem* item = GetEventItem(id);
    return item ? item->xEvent.AsString() : std::string();
}

std::string nvUIEventItemManager::GetItemType(std::string_view id) const {
    const nvUIEventItem* item = GetEventItem(id);
    return item ? item->xType.AsString() : std::string();
}

std::string nvUIEventItemManager::GetEventItemIDByNeedItem(std::string_view event) const {
    return event.empty() ? std::string() : m_dicEventToItemID.Get(event);
}
