#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "game/orders/book/BookCell.h"

/// One place in the grid of the whole book.
struct CBookItem2 {
    enum class Kind { Filler, Title, Level };

    Kind Type = Kind::Filler;
    int Index = 0;
    /// The chain, and for a level the piece.
    std::string Name, Item;
    int Level = 0;
    bool IsArrow = false;
    /// Whether the level's number shows.
    bool IsLevel = false;
    Discovery Known;
    /// 0 leaves the place to the list.
    float PosX = 0;
    Vec2 Size;
};

/// The grid of one tab of the whole book: for each chain a line with its title, then its levels.
struct CBookTab {
    struct Metrics {
        int columns = 4;
        Vec2 cell;
        float spacing = 0;
        float contentWidth = 0;
    };

    void AddChain(const std::string& chain, int levels, bool numbered, const Metrics& metrics);
    /// Reads the player's discoveries again, where a flag has been written since they were last read.
    void checkReward();

    std::vector<CBookItem2> m_listBookItem;
    /// The pieces whose rewards wait, by their places.
    std::map<int, std::string> m_listRewardCache;
    Vec2 m_vec2AnchoredPosition;
    /// The player's writes of flags when the discoveries were last read.
    int m_readAtWrites = -1;
};
