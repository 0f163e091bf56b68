#include "game/events/dance/DanceSave.h"

#include "game/player/Player/Player.h"

namespace DanceSave {

namespace {

std::string ClaimKey(int level) {
    return fmt::format("reward{}", level);
}

}  // namespace

nvEncryptDictionary& Event() {
    return *Player::inst()->xDanceTime;
}

nvEncryptDictionary& Parties() {
    return *Player::inst()->xDance;
}

int State() {
    return Event().GetInt("State");
}

void SetState(int state) {
    Event().Update("State", state);
}

int64_t EndTime() {
    return Event().GetLong("Timer");
}

int Notes() {
    return Event().GetInt("Num");
}

bool IsClaimed(int level) {
    return Event().GetInt(ClaimKey(level)) > 0;
}

void Claim(int level) {
    Parties().Add("cnt", 1);
    Event().Update(ClaimKey(level), 1);
}

}  // namespace DanceSave
