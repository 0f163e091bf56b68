#pragma once

#include <gtest/gtest.h>

#include "driver/Driver.h"
#include "engine/core/Format.h"
#include "game/player/Player/Player.h"
#include "game/shell/Main/Main.h"
#include "game/town/uiLobby/uiLobby.h"

/// A game with its stories behind it, about to visit the town.
class TownTest : public testing::Test {
protected:
    TownTest() { driver.Run("skip-intro"); }

    /// Opens the town after those commands.
    void Visit(std::string_view setUp = {}) {
        driver.Run(setUp);
        driver.Run("town");
    }
    void Buy(int count = 1) {
        for (int i = 0; i < count; ++i) driver.Run("tap Tower/Buy\nwait 2.5");
    }
    bool Shows(std::string_view node) const { return !driver.FindAll(node).empty(); }
    int Count(std::string_view node) const { return static_cast<int>(driver.FindAll(node).size()); }
    static Player& Me() { return *Player::inst(); }
    static uiLobby& Town() { return *Main::LobbyUI(); }

    Driver driver;
};
