#include "game/events/treasurehunt/TreasureHuntRules.h"

#include <algorithm>
#include <numeric>

#include "engine/core/Format.h"
#include "engine/core/Json.h"
#include "framework/foundation/random/nvWell512.h"
#include "framework/services/text/nvInteger.h"

namespace TreasureHuntRules {
namespace {

std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (true) {
        const size_t end = text.find(separator, start);
        parts.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) return parts;
        start = end + 1;
    }
}

bool IsNumber(const std::string& text) {
    return !text.empty() && text.size() <= 6 && std::ranges::all_of(text, [](char c) { return c >= '0' && c <= '9'; });
}

std::string SearchKey(int width, int height, int position) {
    return Format("{0}_{1}_{2}_", width, height, position);
}

}  // namespace

std::string ThemeKey(int n) {
    return Format("hunt_event_{0}", n);
}

int NextTheme(int current, bool repeat) {
    return repeat ? current : current + 1;
}

int RowOfTheme(int theme, int rows) {
    if (rows <= 0 || theme - 1 < 0) return 1;
    return (theme - 1) % rows + 1;
}

std::vector<ItemEntry> ParseItemProgress(const std::string& text) {
    std::vector<ItemEntry> entries;
    if (text.empty()) return entries;
    for (const std::string& entry : Split(text, '/')) {
        const std::vector<std::string> parts = Split(entry, '_');
        if (parts.size() <= 3) continue;
        entries.push_back({.width = nvInteger::Parse(parts[0]),
                           .height = nvInteger::Parse(parts[1]),
                           .position = nvInteger::Parse(parts[2]),
                           .found = parts[3] == "o"});
    }
    return entries;
}

std::string AddItemProgress(const std::string& text, int width, int height, int position, bool found) {
    const std::string key = SearchKey(width, height, position);
    const std::string entry = key + (found ? "o" : "x");
    if (text.empty()) return entry;
    // The key must start an entry: "1_1_7_" is also the tail of "11_1_7_".
    size_t at = std::string::npos;
    for (size_t from = 0; (from = text.find(key, from)) != std::string::npos; ++from)
        if (from == 0 || text[from - 1] == '/') {
            at = from;
            break;
        }
    if (at == std::string::npos) return text + "/" + entry;
    if (!found || at + key.size() >= text.size()) return text;
    std::string changed = text;
    changed[at + key.size()] = 'o';
    return changed;
}

bool ExistItemByPosIndex(const std::string& text, int position) {
    if (text.empty()) return false;
    const std::string wanted = std::to_string(position);
    for (const std::string& entry : Split(text, '/')) {
        const std::vector<std::string> parts = Split(entry, '_');
        if (parts.size() >= 4 && parts[2] == wanted) return true;
    }
    return false;
}

std::vector<Cell> ParseBlockProgress(const std::string& text) {
    std::vector<Cell> cells;
    if (text.empty()) return cells;
    for (const std::string& entry : Split(text, '_')) {
        const std::vector<std::string> parts = Split(entry, ':');
        if (parts.size() != 2 || !IsNumber(parts[0]) || !IsNumber(parts[1])) continue;
        cells.push_back({nvInteger::Parse(parts[0]), nvInteger::Parse(parts[1])});
    }
    return cells;
}

std::string AddBlockProgress(const std::string& text, int x, int y) {
    const std::string entry = Format("{0}:{1}", x, y);
    return text.empty() ? entry : text + "_" + entry;
}

std::string UnpaidText(const nvItem& reward) {
    const auto text = [](const nvEncrypt& cell) { return cell.IsNull() ? std::string() : cell.AsString(); };
    const int count = reward.xNum.IsNull() ? 0 : reward.xNum.AsInt();
    Json row = Json::Array({text(reward.xID), count, text(reward.xRate), text(reward.xAttr)});
    return Json::Array({std::move(row)}).ToString();
}

std::vector<nvItemPtr> ParseUnpaid(const std::string& text) {
    std::vector<nvItemPtr> items;
    if (text.empty() || text == kSettled) return items;
    const std::optional<Json> json = Json::TryParse(text);
    if (!json || !json->IsArray()) return items;
    for (const Json& row : json->Items()) {
        if (!row.IsArray() || row.Count() < 1 || row[0].AsString().empty()) continue;
        items.push_back(nvItem::Make(row[0].AsString(), row[1].AsInt(), row[2].AsString(), row[3].AsString()));
    }
    return items;
}

std::vector<std::string> DrawBlockPictures(const std::vector<nvItemPtr>& blocks, int count, uint32_t seed) {
    std::vector<std::string> pictures;
    std::vector<const nvItem*> entries;
    for (const nvItemPtr& block : blocks)
        if (block && !block->xID.AsString().empty()) entries.push_back(block.get());
    const auto weight = [](const nvItem* entry) {
        const int rate = entry->xRate.IsNull() ? 0 : nvInteger::Parse(entry->xRate.AsString());
        return rate <= 0 ? 100 : rate;
    };
    const int total = std::accumulate(entries.begin(), entries.end(), 0,
                                      [&](int sum, const nvItem* entry) { return sum + weight(entry); });
    nvWell512 random(seed == 0 ? 1 : seed);
    for (int i = 0; i < count; ++i) {
        if (entries.empty()) {
            pictures.emplace_back(kDefaultBlock);
            continue;
        }
        if (entries.size() == 1) {
            pictures.push_back(entries.front()->xID.AsString());
            continue;
        }
        int r = random.Rand(1, total);
        const nvItem* chosen = entries.back();
        for (const nvItem* entry : entries) {
            r -= weight(entry);
            if (r < 1) {
                chosen = entry;
                break;
            }
        }
        pictures.push_back(chosen->xID.AsString());
    }
    return pictures;
}

namespace {

struct Search {
    int columns, rows;
    std::vector<bool>& taken;
    const std::vector<Footprint>& items;
    nvWell512& random;
    int budget;
    std::vector<int> positions;
    int steps = 0;

    bool Fits(int x, int y, const Footprint& item) const {
        if (x + item.width > columns || y + item.height > rows) return false;
        for (int i = 0; i < item.width; ++i)
            for (int j = 0; j < item.height; ++j)
                if (taken[x + i + (y + j) * columns]) return false;
        return true;
    }
    void Mark(int x, int y, const Footprint& item, bool value) {
        for (int i = 0; i < item.width; ++i)
            for (int j = 0; j < item.height; ++j) taken[x + i + (y + j) * columns] = value;
    }
    bool Run(size_t index) {
        if (index == items.size()) return true;
        const Footprint& item = items[index];
        std::vector<int> free;
        for (int cell = 0; cell < columns * rows; ++cell)
            if (!taken[cell]) free.push_back(cell);
        for (int n = static_cast<int>(free.size()); n >= 2; --n) std::swap(free[n - 1], free[random.Rand(n)]);
        for (const int cell : free) {
            if (++steps > budget) return false;
            const int x = cell % columns, y = cell / columns;
            if (!Fits(x, y, item)) continue;
            Mark(x, y, item, true);
            positions[index] = cell;
            if (Run(index + 1)) return true;
            Mark(x, y, item, false);
            if (steps > budget) return false;
        }
        return false;
    }
};

}  // namespace

PlaceResult PlaceItems(int columns, int rows, std::vector<bool> taken, const std::vector<Footprint>& items,
                       nvWell512& random, int budget) {
    PlaceResult result;
    if (columns <= 0 || rows <= 0 || columns > kMaxSide || rows > kMaxSide) return result;
    taken.resize(static_cast<size_t>(columns * rows), false);
    for (const Footprint& item : items)
        if (item.width < 1 || item.height < 1) return result;
    Search search{columns, rows, taken, items, random, budget, std::vector<int>(items.size(), -1)};
    result.placed = search.Run(0);
    result.steps = search.steps;
    if (result.placed) result.positions = std::move(search.positions);
    return result;
}

}  // namespace TreasureHuntRules
