#include <algorithm>

#include "driver/Driver.h"
#include "engine/core/Format.h"
#include "game/events/treasurehunt/UITreasureHunt.h"
#include "game/events/treasurehunt/ui_TreasureHunt_Main.h"

namespace {

ui_TreasureHunt_Main& HuntMain() {
    const Ref<ui_TreasureHunt_Main> main = ui_TreasureHunt_Main::inst;
    if (!main) throw DriverError("the treasure hunt has no live main");
    return *main;
}

/// The next covered block over a hidden item: the one a player who knew would tap.
std::optional<TreasureHuntRules::Cell> NextBlock(const TreasureHuntGate& gate, bool overItem) {
    for (const TreasureHuntGateItem& item : gate.Items()) {
        if (!overItem || item.found) continue;
        for (int i = 0; i < item.size.width; ++i)
            for (int j = 0; j < item.size.height; ++j) {
                const int x = item.X(gate.Columns()) + i, y = item.Y(gate.Columns()) + j;
                if (gate.IsCovered(x, y)) return TreasureHuntRules::Cell{x, y};
            }
    }
    if (overItem) return std::nullopt;
    // A block with nothing under it.
    for (const TreasureHuntRules::Cell& cell : gate.CoveredCells()) {
        const bool under = std::ranges::any_of(gate.Items(), [&](const TreasureHuntGateItem& item) {
            const int x = item.X(gate.Columns()), y = item.Y(gate.Columns());
            return item.position >= 0 && cell.x >= x && cell.x < x + item.size.width && cell.y >= y &&
                   cell.y < y + item.size.height;
        });
        if (!under) return cell;
    }
    return std::nullopt;
}

}  // namespace

// Taps N blocks of the open gate (1 by default) that cover hidden items, as a player who knew where they lie would,
// waiting after each until the finds have flown; "empty" taps a block that covers nothing.
DRIVER_COMMAND(TreasureDig, "treasure-dig [N|empty]") {
    const bool empty = !arguments.empty() && arguments[0] == "empty";
    const int taps = arguments.empty() || empty ? 1 : static_cast<int>(NumberArgument(arguments[0]));
    for (int tap = 0; tap < taps; ++tap) {
        const TreasureHuntGate* gate = HuntMain().CurrentGate();
        if (!gate) throw DriverError("no gate is open");
        const std::optional<TreasureHuntRules::Cell> cell = NextBlock(*gate, !empty);
        if (!cell) throw DriverError(empty ? "every covered block hides something" : "every item is found");
        driver.Tap(Format("TreasureHunt/Blocks/block_{0}_{1}", cell->x, cell->y));
        driver.WaitUntil([] { return !UITreasureHunt::inst || !UITreasureHunt::inst->IsEarning(); }, 5);
    }
}

// Digs out every item of the open gate left hidden, and waits for it to open ("nowait": returns at the last find).
DRIVER_COMMAND(TreasureClear, "treasure-clear [nowait]") {
    while (true) {
        const TreasureHuntGate* gate = HuntMain().CurrentGate();
        if (!gate) throw DriverError("no gate is open");
        const std::optional<TreasureHuntRules::Cell> cell = NextBlock(*gate, true);
        if (!cell) break;
        driver.Tap(Format("TreasureHunt/Blocks/block_{0}_{1}", cell->x, cell->y));
        driver.WaitUntil([] { return !UITreasureHunt::inst || !UITreasureHunt::inst->IsEarning(); }, 5);
    }
    if (!arguments.empty() && arguments[0] == "nowait") return;
    if (!driver.WaitUntil([] { return UITreasureHunt::inst && UITreasureHunt::inst->IsWaitingToCollect(); }, 10))
        throw DriverError("the gate did not open");
}
