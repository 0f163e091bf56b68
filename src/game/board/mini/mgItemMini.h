#pragma once

#include "game/board/mgItem/mgItem.h"

/// A piece of the event's small board. Its screen file is "MiniBoardPiece".
class mgItemMini : public mgItem {
public:
    /// From the chain's opening level on; below it the piece is an ordinary one.
    bool IsChestBox() const override;
    /// The small board has no boxes of chance or choice.
    bool IsRandItemBox() const override { return false; }
    /// The first eight fields of the main board's entry: no tokens.
    Json GetData() const override;
};
