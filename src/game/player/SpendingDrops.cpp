#include "game/player/SpendingDrops.h"

#include "framework/services/G.h"
#include "game/events/common/nvUIEventCenter.h"

void EarnDropsForSpending(const std::string& place, int units) {
    const auto events = nvUIEventCenter::inst();
    if (!events) return;
    for (int unit = 0; unit < units; ++unit) events->EarnWhereItems(place, Vec2{G::_CX, G::_CY}, false);
}
