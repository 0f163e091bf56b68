#pragma once

#include <map>
#include <string>

#include "driver/CardAlbumDouble.h"
#include "game/player/Player/Player.h"

/// Everything that a reward can add to, by id. Opened card packs count as "packs", and what has gone into the item
/// counters by mistake as "junk".
using Wealth = std::map<std::string, int>;

inline Wealth CurrentWealth() {
    Player& player = *Player::inst();
    Wealth wealth{{"gold", player.Gold()},
                  {"diamond", player.Diamond()},
                  {"star", player.Star()},
                  {"packs", Player::DB2->GetInt(CardAlbumDouble::kOpenedKey)}};
    for (const nvEncryptItemPtr& entry : *player.xQInven) ++wealth[entry->xID.AsString()];
    for (const char* id : {"ui_giftbox_1", "ocapack_1", "box_treasure_1"}) wealth["junk"] += player.GetItem(id);
    return wealth;
}

inline Wealth GainSince(const Wealth& before) {
    Wealth gain = CurrentWealth();
    for (const auto& [id, count] : before) gain[id] -= count;
    std::erase_if(gain, [](const auto& entry) { return entry.second == 0; });
    return gain;
}
