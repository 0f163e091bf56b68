#pragma once

#include "game/shell/GamePopup.h"

class uiPackage : public GamePopup {
public:
    bool Open(const std::string& productId);
};

class uiPackageEtc : public uiPackage {};
