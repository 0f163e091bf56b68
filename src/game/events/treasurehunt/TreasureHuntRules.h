#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "framework/foundation/cells/nvItem.h"

class Json;
class nvWell512;

/// The treasure hunt's rules that need no screen: the texts of its save keys, the choice of a theme, the block
/// pictures of a gate and the search that hides a gate's items.
namespace TreasureHuntRules {

inline constexpr const char* kEventTable = "treasure_hunt_event";
inline constexpr const char* kGateTable = "treasure_hunt_gate";
/// The grid of each gate template, by "prefab_index".
inline constexpr const char* kBoardTable = "treasure_hunt_board";
/// The size in cells and the silhouette kind of each treasure item.
inline constexpr const char* kItemTable = "treasure_hunt_item";
/// The cats and the items that their silhouettes stand for.
inline constexpr const char* kCatTable = "treasure_hunt_cat";
/// The marker of a gate reward that the event's settlement has paid.
inline constexpr const char* kSettled = "settled";
/// The picture of a block whose gate lists none.
inline constexpr const char* kDefaultBlock = "tr_block01";
/// The most cells a side that a gate may have; saved cells beyond it are refused.
inline constexpr int kMaxSide = 12;
/// The steps the item search may take before it gives up on a gate.
inline constexpr int kSearchBudget = 200'000;

/// The row key of theme number n: "hunt_event_n".
std::string ThemeKey(int n);
/// The theme number of a new run (current + 1) or of a repeat (current).
int NextTheme(int current, bool repeat);
/// The table row (1-based) that theme number `theme` plays, with `rows` rows: the numbers wrap after the last row.
int RowOfTheme(int theme, int rows);

/// One entry of "ItemProgress": an item's size in cells, the grid index of its lower-left cell and whether it is found.
struct ItemEntry {
    int width = 0, height = 0, position = 0;
    bool found = false;
};
/// The entries with at least four parts, in the order written; the others are ignored.
std::vector<ItemEntry> ParseItemProgress(const std::string& text);
/// Appends a new entry, or turns the state of an existing one to found; a hidden entry is never written twice.
std::string AddItemProgress(const std::string& text, int width, int height, int position, bool found);
bool ExistItemByPosIndex(const std::string& text, int position);

struct Cell {
    int x = 0, y = 0;
    bool operator==(const Cell&) const = default;
};
/// The cells of "BlockProgress" ("x:y" parted by "_"), in breaking order. Entries that are not two numbers are dropped.
std::vector<Cell> ParseBlockProgress(const std::string& text);
std::string AddBlockProgress(const std::string& text, int x, int y);

/// The JSON text of "Unpaid": one row [id, count, rate, attribute].
std::string UnpaidText(const nvItem& reward);
/// The reward of an "Unpaid" text; empty for an empty, settled or broken one.
std::vector<nvItemPtr> ParseUnpaid(const std::string& text);

/// The pictures of `count` blocks drawn from a gate's "block" list (weights in the rate, 0 counting as 100) with a
/// generator of their own seeded by `seed`, so a gate shows the same blocks whenever it is built with that seed.
std::vector<std::string> DrawBlockPictures(const std::vector<nvItemPtr>& blocks, int count, uint32_t seed);

/// An item to hide: its footprint in cells.
struct Footprint {
    int width = 1, height = 1;
};
struct PlaceResult {
    /// The grid index of each item's lower-left cell, in the order given; empty when the search failed.
    std::vector<int> positions;
    bool placed = false;
    /// The candidate cells tried.
    int steps = 0;
};
/// Hides the items on a grid of `columns` by `rows` whose `taken` cells (by grid index) hold other items already.
/// The items are tried in the order given, each on the free cells in a shuffled order, going back when the rest do not
/// fit; the search gives up after `budget` tries.
PlaceResult PlaceItems(int columns, int rows, std::vector<bool> taken, const std::vector<Footprint>& items,
                       nvWell512& random, int budget = kSearchBudget);

}  // namespace TreasureHuntRules
