#include "game/tables/events/EventRewards.h"

EventRewards EventRewards::Split(const std::vector<nvItemPtr>& items) {
    EventRewards rewards;
    for (const nvItemPtr& item : items) {
        if (!item || item->xID.IsNull()) continue;
        if (!item->EqualAttr("UIE") && !item->EqualAttr("UIE+")) {
            rewards.Bases.push_back(item);
            rewards.Alternates.emplace_back();
            rewards.Bonuses.emplace_back();
        } else if (!rewards.Bases.empty()) {
            (item->EqualAttr("UIE") ? rewards.Alternates : rewards.Bonuses).back() = item;
        }
    }
    return rewards;
}
