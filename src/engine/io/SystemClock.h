#pragma once

#include "engine/core/DateTime.h"

/// The device's two clocks: the wall clock, which its owner can set, and the time since boot, which counts through
/// sleep and never goes back. In manual mode both move only when told to. Safe on any thread.
namespace SystemClock {

DateTime UtcNow();
/// The wall clock in the device's zone.
DateTime Now();
double SecondsSinceBoot();
/// The true time, for a server in this process: `UtcNow` without what `ShiftWallClock` has added.
DateTime TrueUtcNow();

/// Stops both clocks, with the wall clock at `utc`. The stage then advances them by each of its steps.
void UseManual(DateTime utc);
void UseReal();
bool IsManual();

/// Lets time pass on both clocks: a frame, or an absence. Does nothing unless the clock is manual.
void Advance(double seconds);
/// Moves the wall clock alone, as a player who changes the device's date does.
void ShiftWallClock(double seconds);

}  // namespace SystemClock
