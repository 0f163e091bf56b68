#pragma once

#include "game/orders/BarTile.h"

/// Counts down to the end of the level-up event, on that event's board.
class mgQuestLvUpEvent : public BarTile {
public:
    void CheckEvent();
};
