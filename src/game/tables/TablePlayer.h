#pragma once

#include <functional>
#include <string>

#include "engine/core/Object.h"

class nvEncryptDB;

/// All that the tables need of the player.
struct TablePlayer {
    /// The player of this run.
    static TablePlayer Live();

    /// The store "Main".
    Ref<nvEncryptDB> DB2;
    std::function<int()> GetLevel;
    /// Whether the save was begun on this "yyyy-MM-dd" or later.
    std::function<bool(const std::string& date)> CheckDateOrMore;
    std::function<void(const std::string& pieceId)> MarkFound;
};
