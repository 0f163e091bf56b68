#pragma once

#include <functional>

#include "game/shell/GamePopup.h"

/// Asks whether to keep a card pack for the next album or to cash it in. Not there yet: no screen is registered as
/// "CardPackWait".
class uiCardPackWait : public GamePopup {
public:
    void Open(std::function<void()> receive, std::function<void()> wait) {}
};
