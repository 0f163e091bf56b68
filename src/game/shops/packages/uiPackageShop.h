#pragma once

#include <string>

#include "game/shell/GamePopup.h"

/// The popup "PackageShop", which sells the package that a new level brings.
class uiPackageShop : public GamePopup {
public:
    void Open(const std::string& packageId);
};
