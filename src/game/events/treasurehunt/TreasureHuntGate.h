#pragma once

#include <string>
#include <vector>

#include "game/events/treasurehunt/TreasureHuntRules.h"

class nvWell512;
struct CTreasureHuntGate;
class CTreasureHuntEventManager;

/// One hidden item of a gate.
struct TreasureHuntGateItem {
    std::string id;
    TreasureHuntRules::Footprint size;
    /// The kind of silhouette on the cat that the item flies to.
    int kind = 0;
    /// The grid index of its lower-left cell; -1 until placed.
    int position = -1;
    bool found = false;
    int X(int columns) const { return position % columns; }
    int Y(int columns) const { return position / columns; }
};

/// The grid of one gate: its covered blocks, their pictures and the items under them. Built from the gate's record and
/// the saved texts; the place of each item is drawn once and then kept in "ItemProgress".
class TreasureHuntGate {
public:
    /// Restores the saved state and hides the items that have no valid place yet. `itemProgress` comes back with the
    /// valid saved entries and the new ones; `logs` gets what was skipped or could not be placed.
    bool Build(const CTreasureHuntEventManager& tables, const CTreasureHuntGate& record, std::string& itemProgress,
               const std::string& blockProgress, uint32_t blockSeed, nvWell512& random, std::vector<std::string>& logs);

    int Columns() const { return m_columns; }
    int Rows() const { return m_rows; }
    bool InGrid(int x, int y) const { return x >= 0 && y >= 0 && x < m_columns && y < m_rows; }
    bool IsCovered(int x, int y) const { return InGrid(x, y) && m_covered[x + y * m_columns]; }
    const std::string& Picture(int x, int y) const { return m_pictures[x + y * m_columns]; }
    /// Breaks a block; false when it was broken already or lies off the grid.
    bool Uncover(int x, int y);
    /// Whether the item under these cells has no covered block left.
    bool CanEarn(const TreasureHuntGateItem& item) const;
    /// The items that are not found yet but have no covered block left, in the gate's order.
    std::vector<int> Findable() const;
    std::vector<TreasureHuntGateItem>& Items() { return m_items; }
    const std::vector<TreasureHuntGateItem>& Items() const { return m_items; }
    bool AllFound() const;
    float FoundFraction() const;
    /// The covered cells, column by column from the lower left.
    std::vector<TreasureHuntRules::Cell> CoveredCells() const;

private:
    int m_columns = 0, m_rows = 0;
    std::vector<bool> m_covered;
    std::vector<std::string> m_pictures;
    std::vector<TreasureHuntGateItem> m_items;
};
