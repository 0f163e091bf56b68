#include "driver/Driver.h"
#include "game/board/uiMerge/uiMerge.h"
#include "game/player/Player/Player.h"
#include "game/shell/Main/Main.h"
#include "game/town/Floors.h"
#include "game/town/uiLobby/uiLobby.h"

namespace {

const bool kAddedState =
    Driver::AddState([](Json& state) { state.Set("decorations", Player::inst() ? Player::inst()->GetExp() : 0); });

}  // namespace

// Goes from the board to the town, with no offer opening by itself.
DRIVER_COMMAND(Town, "town") {
    if (Main::IsUIVisible("Merge")) Main::MergeUI()->Close();
    const Ref<uiLobby> town = Main::LobbyUI();
    town->show();
    // Offers wait while another screen is open.
    Main::LockScreen();
    town->Open();
    Main::UnLockScreen();
    driver.Wait(1.5);
}

// Gives the first N floors their managers and their regular guests. Give it before the town is first opened.
DRIVER_COMMAND(Staff, "staff N") {
    for (int floor = 1; floor <= static_cast<int>(NumberArgument(arguments[0])); ++floor) {
        Player::inst()->Manager_SetLevel(Floors::Id(floor), 1);
        Player::inst()->CheckMergeFlag("make", "guest", floor);
    }
}

// Makes the managers and the regulars of the first N floors known to the item book, as hiring a manager and serving
// a regular do: each waits there with its discovery's reward.
DRIVER_COMMAND(People, "people N") {
    for (int floor = 1; floor <= static_cast<int>(NumberArgument(arguments[0])); ++floor) {
        for (const char* chain : {"manager", "guest"}) {
            Player::inst()->CheckMergeFlag("find", chain, floor);
            Player::inst()->CheckMergeFlag("make", chain, floor);
        }
    }
}

DRIVER_COMMAND(Profile, "profile CHARACTER") {
    Main::OpenRegularCustomerDetail(arguments[0]);
    driver.Step();
}
