#pragma once

#include <cstdint>

class nvEncryptDictionary;

/// What the player has saved about dancing.
namespace DanceSave {

/// Today's dance time: "State", "ID", "Timer", "Date", "Floor", "Num" and a "rewardN" for each mission claimed.
nvEncryptDictionary& Event();
/// The parties: "Date", "Step" (those thrown from the town that day) and "cnt" (all won in dance time).
nvEncryptDictionary& Parties();

/// An `EventState`.
int State();
void SetState(int state);
int64_t EndTime();
int Notes();
bool IsClaimed(int level);
void Claim(int level);

}  // namespace DanceSave
