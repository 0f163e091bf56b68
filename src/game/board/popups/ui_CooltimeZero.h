#pragma once

#include <functional>

#include "game/shell/GamePopup.h"

/// The popup of the no-cooldown boost, registered as "CooltimeZero".
class ui_CooltimeZero : public GamePopup {
public:
    /// Offers the boost, or with `started` counts it down.
    void Open(std::function<void()> onClose, bool started);
};
