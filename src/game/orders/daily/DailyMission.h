#pragma once

#include <string>

#include "game/player/Player/Player.h"

/// The saved state of one mission of the daily challenge, by its place in the list.
class DailyMission {
public:
    enum State : int { Running, Reached, Collected };

    explicit DailyMission(int index) : m_index(std::to_string(index)) {}

    int GetState() const { return Saved().GetInt("r" + m_index); }
    void SetState(State state) const { Saved().Update("r" + m_index, static_cast<int>(state)); }
    int Progress() const { return Saved().GetInt("n" + m_index); }
    /// Gives the new progress.
    int Advance(int amount) const { return Saved().Add("n" + m_index, amount); }

    /// How many of the first `missions` are in that state.
    static int Count(size_t missions, State state) {
        int count = 0;
        for (size_t i = 0; i < missions; ++i) count += DailyMission(static_cast<int>(i)).GetState() == state;
        return count;
    }
    static nvEncryptDictionary& Saved() { return *Player::inst()->xQDaily; }

private:
    std::string m_index;
};
