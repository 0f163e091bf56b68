#pragma once

#include <string>

#include "game/shell/GamePopup.h"

/// Introduces a producer that the player has made for the first time. Registered as "NewMakeItem".
class uiNewMakeItem : public GamePopup {
public:
    void Open(const std::string& producerId);
};
