#include "game/events/treasurehunt/CTreasureHuntEventManager.h"

#include <algorithm>

#include "engine/core/Json.h"
#include "framework/online/server/nvRivetMng.h"
#include "framework/services/text/nvInteger.h"
#include "game/events/treasurehunt/TreasureHuntRules.h"

namespace {

std::string Trim(std::string text) {
    const auto blank = [](unsigned char c) { return std::isspace(c) != 0; };
    while (!text.empty() && blank(text.back())) text.pop_back();
    while (!text.empty() && blank(text.front())) text.erase(text.begin());
    return text;
}

std::vector<nvItemPtr> Items(const Json& list, bool atLeastOne) {
    std::vector<nvItemPtr> items = nvRivetMng::JSONToItemArray(list, atLeastOne);
    std::erase(items, nullptr);
    return items;
}

}  // namespace

void CTreasureHuntEventManager::Load() {
    const auto rivet = nvRivetMng::inst();
    if (!rivet) return;
    Load(rivet->GetObjectArray(TreasureHuntRules::kEventTable), rivet->GetObjectArray(TreasureHuntRules::kGateTable),
         rivet->GetObjectArray(TreasureHuntRules::kBoardTable), rivet->GetObjectArray(TreasureHuntRules::kItemTable),
         rivet->GetObjectArray(TreasureHuntRules::kCatTable));
}

void CTreasureHuntEventManager::Load(const Json& events, const Json& gates, const Json& boards, const Json& items,
                                     const Json& cats) {
    *this = {};
    for (const auto& [key, row] : gates.Members()) {
        CTreasureHuntGate gate{.xID = Trim(key),
                               .xPrefabIndex = row["prefab_index"].AsInt(),
                               .xBlock = Items(row["block"], false),
                               .xCol = row["gate_col"].AsInt(),
                               .xRow = row["gate_row"].AsInt(),
                               .xNeedItem = Items(row["needItem"], true)};
        const std::string id = gate.xID;  // The key must outlive the move of the record.
        m_dicTreasureHuntGate.Set(id, std::move(gate));
    }
    for (const auto& [key, row] : events.Members()) {
        CTreasureHuntEvent event{.xID = Trim(key),
                                 .xWeekIndex = row["weekIndex"].AsInt(),
                                 .xUnlockStage = row["unlockStage"].AsInt(),
                                 .xNeedItem = nvRivetMng::JSONToItem(row["needItem"], 0, true),
                                 .xReward = Items(row["reward"], true)};
        // Gates that the gate table lacks are left out; the rest keep their order.
        for (const nvItemPtr& id : Items(row["gateList"], true))
            if (const CTreasureHuntGate* gate = m_dicTreasureHuntGate.Find(id->xID.AsString()))
                event.xGateList.push_back(*gate);
        const std::string id = event.xID;
        m_events.Set(id, std::move(event));
    }
    for (const auto& [key, row] : boards.Members())
        m_boards.Set(nvInteger::Parse(key), {.columns = row["col"].AsInt(), .rows = row["row"].AsInt()});
    for (const auto& [key, row] : items.Members())
        m_items.Set(Trim(key), {.width = std::max(1, row["width"].AsInt()),
                                .height = std::max(1, row["height"].AsInt()),
                                .kind = row["kind"].AsInt()});
    for (const auto& [key, row] : cats.Members()) {
        CTreasureHuntCat cat{.id = Trim(key)};
        for (const nvItemPtr& item : Items(row["items"], true))
            for (int n = 0; n < item->xNum.AsInt(); ++n) cat.items.push_back(item->xID.AsString());
        m_cats.push_back(std::move(cat));
    }
}

const CTreasureHuntEvent* CTreasureHuntEventManager::GetCurEvent(int theme) const {
    if (m_events.empty()) return nullptr;
    return GetEventByWeekIndex(TreasureHuntRules::RowOfTheme(theme, EventCount()));
}

const CTreasureHuntEvent* CTreasureHuntEventManager::GetEventByWeekIndex(int week) const {
    for (const auto& [key, event] : m_events)
        if (event.xWeekIndex == week) return &event;
    return nullptr;
}

const CTreasureHuntEvent* CTreasureHuntEventManager::GetEvent(const std::string& id) const {
    return m_events.Find(Trim(id));
}

const CTreasureHuntBoard* CTreasureHuntEventManager::Board(int prefabIndex) const {
    return m_boards.Find(prefabIndex);
}

const CTreasureHuntItem* CTreasureHuntEventManager::Item(const std::string& id) const {
    return m_items.Find(id);
}

const CTreasureHuntCat* CTreasureHuntEventManager::FindCurCat(const CTreasureHuntGate& gate) const {
    std::vector<std::string> hidden;
    for (const nvItemPtr& need : gate.xNeedItem)
        for (int n = 0; n < need->xNum.AsInt(); ++n) hidden.push_back(need->xID.AsString());
    std::ranges::sort(hidden);
    for (const CTreasureHuntCat& cat : m_cats) {
        std::vector<std::string> silhouettes = cat.items;
        std::ranges::sort(silhouettes);
        if (!hidden.empty() && silhouettes == hidden) return &cat;
    }
    return nullptr;
}

const CTreasureHuntGate* CTreasureHuntEventManager::LargestGate() const {
    const CTreasureHuntGate* largest = nullptr;
    int cells = -1;
    for (const auto& [key, gate] : m_dicTreasureHuntGate) {
        const CTreasureHuntBoard* board = Board(gate.xPrefabIndex);
        const int size = board ? board->columns * board->rows : 0;
        if (size > cells) largest = &gate, cells = size;
    }
    return largest;
}
