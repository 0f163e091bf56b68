#pragma once

#include <string>

/// What the developer panel and the driver both do to the game, so that a script tries exactly what a tester taps.
namespace DevTools {

/// Puts the town where a player who has just reached that level stands.
void SetLevel(int level);

/// Checks the event with its button alone, as the lobby would; with `force` the event centre's test mode holds for the
/// check, so that a run starts now whatever the calendar and the level say.
void CheckEventAlone(const std::string& event, bool force);

/// Forgets the event's run: its window goes without settling, and its saved dictionary is emptied.
void ResetEvent(const std::string& event);

}  // namespace DevTools
