#pragma once

#include <string>

/// An event that opens as a main which plays and does nothing else, for an event that a double or a benchmark stands
/// in for.
namespace IdleEvent {

/// Lists the event under `name`, opening as that main; true, to hold in a constant.
bool Register(const std::string& name);

}  // namespace IdleEvent
