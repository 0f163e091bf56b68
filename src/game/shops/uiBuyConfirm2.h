#pragma once

#include "game/shell/GamePopup.h"

class uiBuyConfirm2 : public GamePopup {
public:
    void Open(const std::string& location);
};
