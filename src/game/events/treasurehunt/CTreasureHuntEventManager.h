#pragma once

#include <string>
#include <vector>

#include "engine/core/OrderedMap.h"
#include "framework/foundation/cells/nvItem.h"

class Json;

/// A gate of the treasure hunt: its template, block pictures and hidden items.
struct CTreasureHuntGate {
    std::string xID;
    int xPrefabIndex = 0;
    std::vector<nvItemPtr> xBlock;
    int xCol = 0, xRow = 0;
    std::vector<nvItemPtr> xNeedItem;
};

/// A theme: its gates in play order and a reward for each.
struct CTreasureHuntEvent {
    std::string xID;
    int xWeekIndex = 0;
    int xUnlockStage = 0;
    std::vector<CTreasureHuntGate> xGateList;
    nvItemPtr xNeedItem;
    std::vector<nvItemPtr> xReward;
};

/// The template of a gate: its grid.
struct CTreasureHuntBoard {
    int columns = 0, rows = 0;
};

/// A treasure item: its size in cells and the kind of silhouette it fills.
struct CTreasureHuntItem {
    int width = 1, height = 1, kind = 0;
};

/// A cat: its picture and the items that its silhouettes stand for, in order.
struct CTreasureHuntCat {
    std::string id;
    std::vector<std::string> items;
};

/// The treasure hunt's tables, read once.
class CTreasureHuntEventManager {
public:
    /// From the server's tables.
    void Load();
    /// From tables given as JSON objects keyed by row id, for tests.
    void Load(const Json& events, const Json& gates, const Json& boards, const Json& items, const Json& cats);

    /// The theme that "Theme" = theme plays.
    const CTreasureHuntEvent* GetCurEvent(int theme) const;
    const CTreasureHuntEvent* GetEventByWeekIndex(int week) const;
    const CTreasureHuntEvent* GetEvent(const std::string& id) const;
    int EventCount() const { return static_cast<int>(m_events.size()); }
    const CTreasureHuntBoard* Board(int prefabIndex) const;
    const CTreasureHuntItem* Item(const std::string& id) const;
    /// The first cat with exactly one silhouette for each item that the gate hides; null for none.
    const CTreasureHuntCat* FindCurCat(const CTreasureHuntGate& gate) const;
    const std::vector<CTreasureHuntCat>& Cats() const { return m_cats; }
    /// The largest gate of any theme, by cells.
    const CTreasureHuntGate* LargestGate() const;

private:
    OrderedMap<std::string, CTreasureHuntEvent> m_events;
    OrderedMap<std::string, CTreasureHuntGate> m_dicTreasureHuntGate;
    OrderedMap<int, CTreasureHuntBoard> m_boards;
    OrderedMap<std::string, CTreasureHuntItem> m_items;
    std::vector<CTreasureHuntCat> m_cats;
};
