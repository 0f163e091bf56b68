#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "engine/core/DateTime.h"

/// The device's two clocks: the wall clock, which its owner can set, and the time since boot, which counts through
/// sleep and never goes back. In manual mode both move only when told to. Safe on any thread.
namespace SystemClock {

DateTime UtcNow();
/// The wall clock in the device's zone.
DateTime Now();
double SecondsSinceBoot();
/// What tells this boot of the device from every other, so that a time since boot is not compared with one of an
/// earlier boot. Empty where the device does not say.
std::string BootId();
/// Where `BootId` reads it: the kernel's boot id, unless a test puts another file in its place.
void SetBootIdFile(std::filesystem::path file);
/// The true time, for a server in this process: `UtcNow` without what `ShiftWallClock` has added.
DateTime TrueUtcNow();

/// Stops both clocks, with the wall clock at `utc`. The stage then advances them by each of its steps. Without
/// `secondsSinceBoot` the device never reboots: the time since boot is the time since 1970, so that a run which
/// starts at a later date finds that much time gone by. With it, the device booted that long ago.
void UseManual(DateTime utc, std::optional<double> secondsSinceBoot = std::nullopt);
void UseReal();
bool IsManual();

/// Lets time pass on both clocks: a frame, or an absence. Does nothing unless the clock is manual.
void Advance(double seconds);
/// Moves the wall clock alone, as a player who changes the device's date does.
void ShiftWallClock(double seconds);

}  // namespace SystemClock
