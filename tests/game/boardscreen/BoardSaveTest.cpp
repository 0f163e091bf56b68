#include <random>

#include "BoardScreenTest.h"
#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "framework/foundation/containers/nvEncryptItemList.h"
#include "game/tables/Table.h"

namespace {

class BoardSave : public BoardScreenTest {};

TEST_F(BoardSave, LoadsWhatIsSoundOfADamagedSave) {
    std::vector<std::string> leftOut, unknown;
    const Log::Listener listener([&](Log::Level, std::string_view line) {
        if (Strings::Contains(line, "left out the entry")) leftOut.emplace_back(line);
        if (Strings::Contains(line, "no table knows")) unknown.emplace_back(line);
    });
    Reload(R"([[63,"bread_01"],[-1,"bread_01"],["x","bread_01"],[22,"bread"],[23],[],7,null,
               [24,"bread_02"],[25,"nothing_03"],[30,"fruit_01",true,7,"x",[true],{}],[31,"bread_05"],[31,"bread_03"],
               [32,"basket_04",false,[false,0],[false],[false],[true,false,3],[true,1e30,1e30,99]]])");
    const std::map<int, std::string> expected{
        {24, "bread_02"}, {25, "nothing_03"}, {30, "fruit_01"}, {31, "bread_03"}, {32, "basket_04"}};
    for (const mgSlot* slot : Board().m_listSlot) {
        EXPECT_EQ(slot->GetID(), expected.contains(slot->GetNo()) ? expected.at(slot->GetNo()) : "") << slot->GetNo();
    }
    EXPECT_TRUE(Cell(30).IsFixed());
    EXPECT_EQ(Board().GetCountBoardItem("bread_05"), 0);
    ExpectSoundCounts();
    // Three cells off the board, an id without a level, a short entry and an empty one, two that are no entries, and
    // a second piece for a cell that is taken.
    EXPECT_EQ(leftOut.size(), 9u) << testing::PrintToString(leftOut);
    ASSERT_EQ(unknown.size(), 1u);
    EXPECT_TRUE(Strings::Contains(unknown[0], "nothing_03"));
}

TEST_F(BoardSave, AnUnreadableSaveGivesTheFirstBoardAgain) {
    Reload("[[3,\"bre");
    EXPECT_EQ(Cell(29).GetID(), "basket_01");
    EXPECT_TRUE(Cell(42).IsVoid()) << "under a locked area";
}

TEST_F(BoardSave, AnEmptyBoardNeverReplacesAStoredOne) {
    const std::string stored = Player::DB2->GetString("BoardMain");
    ASSERT_FALSE(stored.empty());
    Board().ClearBoard();
    Board().OnChangeBoardSlot(true);
    EXPECT_EQ(Player::DB2->GetString("BoardMain"), stored);
}

TEST_F(BoardSave, RepairsPiecesThatNoLongerFit) {
    driver.Run("level 2");
    Reload(R"([[22,"bread_00"],[23,"bread_40"],[24,"sitem_07"],[0,"fruit_03"],[60,"fruit_04"]])");
    EXPECT_EQ(Cell(22).GetID(), "bread_01");
    EXPECT_EQ(Cell(23).GetID(), "bread_10");
    EXPECT_EQ(Cell(24).GetID(), "diamond_05");
    EXPECT_TRUE(Cell(0).IsVoid() && Cell(60).IsVoid());
    EXPECT_TRUE(Board().GetBoardItem("fruit_03") && Board().GetBoardItem("fruit_04"));
    ExpectSoundCounts();
}

TEST_F(BoardSave, GivesBackALostProducerOnce) {
    driver.Run("level 2\nset Quest_lv 2");
    Reload(R"([[22,"basket_03"]])");
    EXPECT_EQ(Board().GetCountBoardItem("basket_03"), 2);
    Reload();
    EXPECT_EQ(Board().GetCountBoardItem("basket_03"), 2);
    EXPECT_FALSE(Board().CheckBoardItem("kettle_04")) << "its order is still to come";
}

TEST_F(BoardSave, AnAreaOpensOnceAtItsLevel) {
    driver.Run("level 3");
    Reopen();
    EXPECT_FALSE(driver.FindTappable("Lv4/OpenArea"));
    driver.Run("level 4");
    Reopen();
    const int energy = Player::inst()->xEnergy.AsInt();
    driver.Run("tap Lv4/OpenArea\nwait 3");
    Reload();
    EXPECT_EQ(Cell(42).GetID(), "chest_01");
    EXPECT_FALSE(Cell(42).IsClose());
    EXPECT_TRUE(Cell(47).IsClose());
    EXPECT_EQ(Player::inst()->xEnergy.AsInt(), energy + 50);
}

TEST_F(BoardSave, TheNinthRowOpensOnTheMainBoardWhereverItWasBought) {
    Reopen(BoardType::Event, "elsewhere");
    Player::inst()->InApp_onceBuy("board_7extend");
    Board().CheckBoardExtend();
    Reopen();
    EXPECT_EQ(Cell(60).GetID(), "joker_02");
    EXPECT_FALSE(Cell(56).IsClose() || Cell(56).IsNoExtend());
}

/// Plays fast and broken-off drags at random.
class RandomDrags : public BoardSave {
protected:
    void Play(int moves) {
        const auto somewhere = [&] {
            const int no = static_cast<int>(chance() % 70);
            return no < BoardGrid::Cells ? Cell(no).GetNode()->CanvasPosition()
                                         : Board().InventoryButton->CanvasPosition() + Vec2{0, no % 2 * 1200.f};
        };
        for (int move = 0; move < moves; ++move) {
            std::vector<int> taken;
            for (const mgSlot* slot : Board().m_listSlot) {
                if (!slot->IsVoid()) taken.push_back(slot->GetNo());
            }
            if (taken.empty()) return;
            const Vec2 from = Cell(taken[chance() % taken.size()]).GetNode()->CanvasPosition();
            if (chance() % 4 != 0) {
                driver.Drag(from, somewhere());
            } else {
                // Held halfway, then the game goes to the background or the board closes under the finger.
                const Vec2 to = somewhere();
                driver.Press(from);
                for (int step = 1; step <= 3; ++step) driver.Move(Lerp(from, to, step / 6.f));
                if (chance() % 2 == 0) {
                    driver.Away(1);
                } else {
                    Board().Close();
                    Board().Open(BoardType::Main, {});
                }
                driver.Release(to);
                driver.Run("wait 0.2\nuncover-board");
            }
            if (chance() % 10 == 0) driver.Away(1);
            if (chance() % 25 == 0) Reopen();
        }
        driver.Run("wait 1\nuncover-board");
    }

    /// Every piece at rest on its cell, counted as orders would count it, and saved as it shows.
    void ExpectSettled() {
        ExpectSoundCounts();
        for (const mgSlot* slot : Board().m_listSlot) {
            if (!slot->IsVoid())
                EXPECT_LT(Distance(slot->GetItem()->Position(), slot->Position()), 0.01f) << slot->GetNo();
        }
        const Json cells = driver.State()["board"];
        Reload();
        ASSERT_EQ(driver.State()["board"], cells);
    }

    std::mt19937 chance{7};
};

TEST_F(RandomDrags, NeitherLoseNorDoubleAPiece) {
    // No merge of these reaches the level at which bonus pieces drop.
    const auto worth = [] {
        int total = 0;
        for (const mgSlot* slot : Board().m_listSlot) total += slot->IsVoid() ? 0 : 1 << (slot->GetLevel() - 1);
        for (const auto& stored : *Player::inst()->xInven) total += 1 << (LevelOf(stored->xID.Text()) - 1);
        return total;
    };
    for (int round = 0; round < 6; ++round) {
        driver.Run("clear-board");
        for (int no = 14; no < 42; ++no)
            Cell(no).SetItem(PieceId(std::array{"bread", "fruit", "coffee", "juice"}[no % 4], 1));
        const int before = worth();
        Play(60);
        ASSERT_EQ(worth(), before);
        ExpectSettled();
    }
}

TEST_F(RandomDrags, KeepTheCountsAmongSealsBubblesFixedPiecesAndBoosters) {
    // Sealed, fixed and bubbled pieces beside the equal pieces that free them, and boosters that act on them.
    Json save = Json::Array();
    for (int no = 14; no < 42; ++no) {
        const int kind = no % 7;
        const std::string id = kind == 5   ? std::array{"joker_01", "copy_01", "split_01", "dart_01"}[no % 4]
                               : kind == 6 ? "basket_04"
                                           : PieceId(std::array{"bread", "fruit"}[no % 2], 1 + no % 3);
        save.Add(Json::Array({no, id, kind == 1, Json::Array({kind == 2, 1}), Json::Array({kind == 3})}));
    }
    Reload(save.ToString());
    for (int round = 0; round < 3; ++round) {
        Play(60);
        ExpectSettled();
    }
}

}  // namespace
