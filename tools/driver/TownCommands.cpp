#include "driver/Driver.h"
#include "game/player/Player/Player.h"
#include "game/shell/Main/Main.h"
#include "game/town/Floors.h"

// Gives the first N floors their managers and their regular guests. Give it before the town is first opened.
DRIVER_COMMAND(Staff, "staff N") {
    for (int floor = 1; floor <= static_cast<int>(NumberArgument(arguments[0])); ++floor) {
        Player::inst()->Manager_SetLevel(Floors::Id(floor), 1);
        Player::inst()->CheckMergeFlag("make", "guest", floor);
    }
}

DRIVER_COMMAND(Profile, "profile CHARACTER") {
    Main::OpenRegularCustomerDetail(arguments[0]);
    driver.Step();
}
