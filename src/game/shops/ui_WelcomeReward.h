#pragma once

#include "game/shell/GamePopup.h"

/// The gift for a player who comes back after a long time. Registered as "WelcomeReward".
class ui_WelcomeReward : public GamePopup {
public:
    /// Whether it has been offered and not yet claimed.
    static bool Pending_Is();
    static void Pending_Set(bool pending);
};
