#pragma once

class Driver;

/// The collect events' start popups, while their event waits to start, and their end screens take no back key: a
/// player leaves them by their one button. Taps it when one of them is on top; false when none is.
bool LeaveCollectEventPopup(Driver& driver);
