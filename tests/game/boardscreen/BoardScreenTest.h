#pragma once

#include <gtest/gtest.h>

#include <map>

#include "driver/Driver.h"
#include "engine/audio/Audio.h"
#include "game/board/mgItem/mgItem.h"
#include "game/board/mgSlot/mgSlot.h"
#include "game/board/uiMerge/uiMerge.h"
#include "game/player/Player/Player.h"
#include "game/shell/Main/Main.h"

/// The main board of a new player, with the tutorials behind her.
class BoardScreenTest : public testing::Test {
protected:
    BoardScreenTest() { driver.Run("skip-intro"); }

    static uiMerge& Board() { return *Main::MergeUI(); }
    static mgSlot& Cell(int no) { return *Board().GetSlot(no); }

    void Reopen(BoardType type = BoardType::Main, const std::string& event = {}) {
        Board().Close();
        Board().Open(type, event);
        driver.Run("wait 1.5\nuncover-board");
    }

    /// Has the main board built from its save, or from that text in its place.
    void Reload(const std::optional<std::string>& save = {}) {
        Reopen(BoardType::Event, "elsewhere");
        if (save) Player::DB2->SetString("BoardMain", *save);
        Reopen();
    }

    /// The count that orders read is the number of pieces that they could take.
    static void ExpectSoundCounts() {
        std::map<std::string, int> counts;
        for (const mgSlot* slot : Board().m_listSlot) {
            if (!slot->IsVoid()) counts[slot->GetID().substr(0, slot->GetID().find("_open"))] += slot->IsCounted();
        }
        for (const auto& [id, count] : counts) EXPECT_EQ(Board().GetCountBoardItem(id), count) << id;
    }

    Driver driver;
};
