#pragma once

#include "game/shell/GamePopup.h"

class uiCollection : public GamePopup {
public:
    void Open(const std::string& itemId);
    std::string GetHelpList() const;
};
