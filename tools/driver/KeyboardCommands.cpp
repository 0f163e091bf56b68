// The phone's on-screen keyboard, as the desktop stands in for it with the setting keyboard.onscreen.

#include <fmt/ranges.h>

#include "driver/Driver.h"
#include "platform/Platform.h"
#include "platform/desktop/DesktopKeyboard.h"

namespace {

DesktopKeyboard& OnScreenKeyboard() {
    auto* keyboard = dynamic_cast<DesktopKeyboard*>(&Platform::Get<Keyboard>());
    if (!keyboard) throw std::runtime_error("the keyboard is not the desktop's");
    return *keyboard;
}

}  // namespace

// Presses the keys of the on-screen keyboard, one character each, into the field being edited: Korean letters are
// composed into syllables as a phone's keyboard does.
DRIVER_COMMAND(KeyboardType, "keyboard-type TEXT...") {
    OnScreenKeyboard().Type(fmt::format("{}", fmt::join(arguments, " ")));
    driver.Step();
}

// The player puts the keyboard away, as with a phone's back key.
DRIVER_COMMAND(KeyboardHide, "keyboard-hide") {
    OnScreenKeyboard().Dismiss();
    driver.Step();
}

// A bar of suggestions, or another layout, changes the keyboard's height (in pixels).
DRIVER_COMMAND(KeyboardHeight, "keyboard-height PIXELS") {
    OnScreenKeyboard().Resize(static_cast<float>(NumberArgument(arguments[0])));
    driver.Step();
}
