#pragma once

#include "game/shell/GamePopup.h"

/// Tells a player who is short of stars where they come from.
class uiStarPlay : public GamePopup {
public:
    static void Describe(Schema<uiStarPlay>& schema);

    void onOpen() override { Open(true); }
    /// `goMerge`: the play button leads to the board.
    void Open(bool goMerge);

private:
    void OnClickPlay();

    bool m_bGoMerge = false;
};
