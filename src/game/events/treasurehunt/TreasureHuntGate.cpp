#include "game/events/treasurehunt/TreasureHuntGate.h"

#include <algorithm>

#include "engine/core/Format.h"
#include "game/events/treasurehunt/CTreasureHuntEventManager.h"

using namespace TreasureHuntRules;

bool TreasureHuntGate::Build(const CTreasureHuntEventManager& tables, const CTreasureHuntGate& record,
                             std::string& itemProgress, const std::string& blockProgress, uint32_t blockSeed,
                             nvWell512& random, std::vector<std::string>& logs) {
    *this = {};
    const CTreasureHuntBoard* board = tables.Board(record.xPrefabIndex);
    if (!board || board->columns < 1 || board->rows < 1 || board->columns > kMaxSide || board->rows > kMaxSide) {
        logs.push_back(Format("treasurehunt : no board {0} for gate {1}", record.xPrefabIndex, record.xID));
        return false;
    }
    m_columns = board->columns;
    m_rows = board->rows;
    const int cells = m_columns * m_rows;
    m_covered.assign(static_cast<size_t>(cells), true);
    // The pictures follow the fixed order of the blocks, row by row from the lower left, so one seed always gives the
    // same gate; the draws take nothing from any other generator.
    m_pictures = DrawBlockPictures(record.xBlock, cells, blockSeed);

    for (const nvItemPtr& need : record.xNeedItem) {
        const std::string id = need->xID.AsString();
        const CTreasureHuntItem* item = tables.Item(id);
        if (!item) {
            logs.push_back(Format("treasurehunt : no item {0}", id));
            continue;
        }
        for (int n = 0; n < need->xNum.AsInt(); ++n)
            m_items.push_back({.id = id, .size = {item->width, item->height}, .kind = item->kind});
    }

    for (const Cell& cell : ParseBlockProgress(blockProgress))
        if (InGrid(cell.x, cell.y)) m_covered[cell.x + cell.y * m_columns] = false;

    // The saved places: an entry is taken only when it names an unplaced item of its size whose footprint lies on the
    // grid and on no other item; anything else is skipped, and its item is hidden again below.
    std::vector<bool> taken(static_cast<size_t>(cells), false);
    std::string kept;
    for (const ItemEntry& entry : ParseItemProgress(itemProgress)) {
        const auto item = std::ranges::find_if(m_items, [&](const TreasureHuntGateItem& candidate) {
            return candidate.position < 0 && candidate.size.width == entry.width &&
                   candidate.size.height == entry.height;
        });
        const int x = entry.position % m_columns, y = entry.position / m_columns;
        bool fits = item != m_items.end() && entry.position >= 0 && entry.position < cells &&
                    x + entry.width <= m_columns && y + entry.height <= m_rows;
        for (int i = 0; fits && i < entry.width; ++i)
            for (int j = 0; fits && j < entry.height; ++j) fits = !taken[x + i + (y + j) * m_columns];
        if (!fits) {
            logs.emplace_back("checkItem == null");
            continue;
        }
        for (int i = 0; i < entry.width; ++i)
            for (int j = 0; j < entry.height; ++j) taken[x + i + (y + j) * m_columns] = true;
        item->position = entry.position;
        item->found = entry.found;
        kept = AddItemProgress(kept, entry.width, entry.height, entry.position, entry.found);
    }
    itemProgress = kept;

    // The rest, largest first (a stable order among equals, so the gate's order decides).
    std::vector<int> unplaced;
    for (int n = 0; n < static_cast<int>(m_items.size()); ++n)
        if (m_items[n].position < 0) unplaced.push_back(n);
    if (unplaced.empty()) return true;
    std::ranges::stable_sort(unplaced, [&](int a, int b) {
        return m_items[a].size.width * m_items[a].size.height > m_items[b].size.width * m_items[b].size.height;
    });
    std::vector<Footprint> sizes;
    for (const int n : unplaced) sizes.push_back(m_items[n].size);
    const PlaceResult result = PlaceItems(m_columns, m_rows, taken, sizes, random);
    if (result.placed) {
        for (size_t k = 0; k < unplaced.size(); ++k) {
            TreasureHuntGateItem& item = m_items[unplaced[k]];
            item.position = result.positions[k];
            itemProgress = AddItemProgress(itemProgress, item.size.width, item.size.height, item.position, false);
        }
        return true;
    }
    // No arrangement of them all: each item, largest first, goes where it still fits, and one with no room left
    // counts as found at once, so the gate can still be cleared. Only the placed ones are saved; a later build
    // restores them and finds no room again for the rest.
    logs.emplace_back("배치할 수 없는 아이템이 존재합니다!");
    for (const int n : unplaced) {
        TreasureHuntGateItem& item = m_items[n];
        const PlaceResult one = PlaceItems(m_columns, m_rows, taken, {item.size}, random);
        if (!one.placed) {
            item.found = true;
            logs.push_back(Format("treasurehunt : no room for {0} in gate {1}", item.id, record.xID));
            continue;
        }
        item.position = one.positions[0];
        const int x = item.X(m_columns), y = item.Y(m_columns);
        for (int i = 0; i < item.size.width; ++i)
            for (int j = 0; j < item.size.height; ++j) taken[x + i + (y + j) * m_columns] = true;
        itemProgress = AddItemProgress(itemProgress, item.size.width, item.size.height, item.position, false);
    }
    return true;
}

bool TreasureHuntGate::Uncover(int x, int y) {
    if (!IsCovered(x, y)) return false;
    m_covered[x + y * m_columns] = false;
    return true;
}

bool TreasureHuntGate::CanEarn(const TreasureHuntGateItem& item) const {
    if (item.position < 0) return false;
    const int x = item.X(m_columns), y = item.Y(m_columns);
    for (int i = 0; i < item.size.width; ++i)
        for (int j = 0; j < item.size.height; ++j)
            if (IsCovered(x + i, y + j)) return false;
    return true;
}

std::vector<int> TreasureHuntGate::Findable() const {
    std::vector<int> findable;
    for (int n = 0; n < static_cast<int>(m_items.size()); ++n)
        if (!m_items[n].found && CanEarn(m_items[n])) findable.push_back(n);
    return findable;
}

bool TreasureHuntGate::AllFound() const {
    return !m_items.empty() && std::ranges::all_of(m_items, &TreasureHuntGateItem::found);
}

float TreasureHuntGate::FoundFraction() const {
    if (m_items.empty()) return 0;
    const auto found = std::ranges::count_if(m_items, &TreasureHuntGateItem::found);
    return static_cast<float>(found) / static_cast<float>(m_items.size());
}

std::vector<Cell> TreasureHuntGate::CoveredCells() const {
    std::vector<Cell> cells;
    for (int x = 0; x < m_columns; ++x)
        for (int y = 0; y < m_rows; ++y)
            if (IsCovered(x, y)) cells.push_back({x, y});
    return cells;
}
