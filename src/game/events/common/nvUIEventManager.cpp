#include "game/events/common/nvUIEventManager.h"

#include "game/tables/TableRow.h"

nvUIEventManager::nvUIEventManager(
    nvUIEventGetItemWhereManager& sources, const std::function<bool(const std::string&)>& isRegistered,
    const std::function<std::shared_ptr<nvEncryptDictionary>(const std::string&)>& dataOf, bool testSchedule) {
    for (const TableRow& row : TableRow::Take(kTable)) {
        if (!isRegistered(row.Id)) continue;
        m_dicEvent.Set(row.Id, std::make_unique<nvUIEvent>(row, dataOf(row.Id), sources));
    }
    for (const TableRow& row : TableRow::Take(testSchedule ? kTestScheduleTable : kScheduleTable)) {
        if (nvUIEvent* event = GetEvent(row.Text("event"))) event->AddSchedule(row);
    }
}

nvUIEvent* nvUIEventManager::GetEvent(std::string_view name) const {
    const auto* found = m_dicEvent.Find(name);
    return found ? found->get() : nullptr;
}

std::string nvUIEventManager::GetEventNameByNeedItem(std::string_view itemId) const {
    for (const auto& [name, event] : m_dicEvent) {
        if (event->GetItem() == itemId) return name;
    }
    return {};
}

std::vector<nvUIEvent*> nvUIEventManager::All() const {
    std::vector<nvUIEvent*> all;
    for (const auto& [name, event] : m_dicEvent) all.push_back(event.get());
    return all;
}
