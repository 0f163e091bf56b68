#pragma once

#include "game/shell/GamePopup.h"

/// The player's storage beside the board.
class uiMergeInventory : public GamePopup {
public:
    void RefreshItem();
};
