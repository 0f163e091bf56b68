#pragma once

#include "game/shell/GamePopup.h"

class ui_InterAdToast : public GamePopup {
public:
    void Open(std::function<void()> callback);
    void CloseNow();
};
