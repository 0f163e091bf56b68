#pragma once

#include <memory>
#include <string>

#include "engine/core/OrderedMap.h"
#include "game/events/common/nvUIEvent.h"

/// The definitions of the registered events, from "uie_list" and its schedule table, built once a process.
class nvUIEventManager {
public:
    static constexpr const char* kTable = "uie_list";
    static constexpr const char* kScheduleTable = "uie_list_schedule";
    static constexpr const char* kTestScheduleTable = "uie_list_schedule_test";

    /// `isRegistered` and `dataOf` are the centre's: whether a name has a main, and its save dictionary.
    nvUIEventManager(nvUIEventGetItemWhereManager& sources, const std::function<bool(const std::string&)>& isRegistered,
                     const std::function<std::shared_ptr<nvEncryptDictionary>(const std::string&)>& dataOf,
                     bool testSchedule);

    nvUIEvent* GetEvent(std::string_view name) const;
    bool IsEvent(std::string_view name) const { return GetEvent(name) != nullptr; }
    /// The first definition whose currency the item is; empty for none.
    std::string GetEventNameByNeedItem(std::string_view itemId) const;
    std::vector<nvUIEvent*> All() const;

private:
    OrderedMap<std::string, std::unique_ptr<nvUIEvent>> m_dicEvent;
};
