#pragma once

#include "game/passes/btnParade.h"

/// The town's button for a floor's parade: each finished floor whose shop names a parade offers it once, in the order
/// of the floors. Opens the screen "ParadeShop".
class btnShopParade : public btnParade {
public:
    void Check() override;
    void OnClickParade() override;

private:
    bool isActive();
};
