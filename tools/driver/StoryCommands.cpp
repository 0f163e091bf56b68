// Commands for stories and dances.

#include "driver/Driver.h"
#include "game/board/uiMerge/uiMerge.h"
#include "game/events/dance/mgDanceTimeEvent.h"
#include "game/player/Player/Player.h"
#include "game/shell/Main/Main.h"

// Plays a story, seen or not.
DRIVER_COMMAND(Story, "story ID") {
    Player::inst()->xTutStory->RemoveItem(arguments[0]);
    if (!Main::StartStory(arguments[0])) throw DriverError("there is no such story");
    driver.Step();
}

// Taps through dialogues until none shows.
DRIVER_COMMAND(ReadStory, "read-story") {
    constexpr int kMostTaps = 400;
    for (int taps = 0; Main::IsUIVisible("StoryDialogue"); ++taps) {
        if (taps == kMostTaps) throw DriverError("the story does not end");
        driver.TapAt({});
        driver.Wait(0.3);
    }
}

// Runs dance time's check, as the board does when it opens.
DRIVER_COMMAND(CheckDance, "check-dance") {
    Main::MergeUI()->DanceTimeEvent->CheckEvent();
    driver.Step();
}

DRIVER_COMMAND(DanceNotes, "dance-notes N") {
    for (int note = 0; note < NumberArgument(arguments[0]); ++note)
        Main::MergeUI()->DanceTimeEvent->AddDanceTimeEventItem();
    driver.Step();
}

// Makes the regular guests of the first N floors the player's.
DRIVER_COMMAND(Regulars, "regulars N") {
    for (int guest = 1; guest <= NumberArgument(arguments[0]); ++guest)
        Player::inst()->CheckMergeFlag("make", "guest", guest);
}
