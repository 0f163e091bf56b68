#pragma once

#include <functional>

#include "game/shell/GamePopup.h"

class mgItem;
class nvEncrypt;

/// The popup "SelectBox", in which the player picks one of a choice box's pieces.
class ui_SelectBox : public GamePopup {
public:
    /// The callback hears the id that was picked, and nothing if the popup is closed.
    void Open(mgItem* box, std::function<void(const nvEncrypt&)> onPick);
};
