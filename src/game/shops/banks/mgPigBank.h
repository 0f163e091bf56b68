#pragma once

#include "game/orders/BarTile.h"

/// The piggy bank's tile on the order bar.
class mgPigBank : public BarTile {
public:
    void Check();
    /// Banks the diamonds of a served order, by the levels of its first two pieces.
    void AddDiamond(Vec2 position, int level1, int level2);
    bool IsActive() const { return m_bActive; }

private:
    bool m_bActive = false;
};
