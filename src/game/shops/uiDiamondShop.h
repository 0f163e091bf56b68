#pragma once

#include "game/shell/GamePopup.h"

class uiDiamondShop : public GamePopup {
public:
    void OpenShop();
    void OpenLimitedSaleShop();
};
