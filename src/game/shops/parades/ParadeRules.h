#pragma once

#include <string>

class nvEncryptDictionary;
struct CParade;

/// How the parades start, run and end, apart from their buttons and screens. A parade's dictionary keeps "ID", "Step"
/// (steps claimed), "Clear", "Timer" (its end) and "PopUp" (1 started and not yet announced, 2 announced).
namespace ParadeRules {

/// Its number of steps; 0 for an unknown parade or one without steps.
int StepCount(const std::string& parade);
/// "Timer" has been reached; a "Timer" of 0 counts as reached.
bool IsTimeUp(const nvEncryptDictionary& saved);
/// Every step has been claimed: "Clear", or a "Step" at the end (a step bought while no screen was open advances it
/// without the screen).
bool IsCleared(const nvEncryptDictionary& saved);

/// Clears the dictionary and starts `parade` in it, to end in its "buyTime" hours.
void Start(nvEncryptDictionary& saved, const CParade& parade);

/// The weekly parade: the one running, or a new one whose weekday is today, at most once for each parade and date.
/// Nothing while a cleared one runs.
const CParade* SelectWeekly(nvEncryptDictionary& saved, int level, bool paying);
/// The card album's parade, once for each theme of the album while the album plays and sells its package.
const CParade* SelectCardAlbum(nvEncryptDictionary& saved, int level, bool albumOn, const std::string& theme);
/// Offers the parade of the first finished floor after "floorP" that names one; true when one starts.
bool OfferFloor(nvEncryptDictionary& saved, int currentFloor);

}  // namespace ParadeRules
