#pragma once

#include <vector>

#include "framework/foundation/cells/nvItem.h"

/// A reward list sorted into three lists of one length. An entry tagged "UIE" replaces the plain entry before it while
/// a timed event runs, and one tagged "UIE+" is added to it; both are null where a plain entry has none.
struct EventRewards {
    static EventRewards Split(const std::vector<nvItemPtr>& items);

    std::vector<nvItemPtr> Bases, Alternates, Bonuses;
};
