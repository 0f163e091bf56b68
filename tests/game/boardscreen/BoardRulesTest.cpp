#include "BoardScreenTest.h"
#include "engine/animation/Rig.h"
#include "engine/core/Strings.h"
#include "framework/foundation/stores/nvEncryptDB.h"
#include "framework/foundation/time/nvDateTime.h"
#include "framework/online/server/nvRivetMng.h"
#include "game/player/ItemEnergy.h"

namespace {

class BoardRules : public BoardScreenTest {
protected:
    BoardRules() { driver.Run("clear-board"); }

    static int Pieces() {
        return static_cast<int>(
            std::ranges::count_if(Board().m_listSlot, [](const mgSlot* slot) { return !slot->IsVoid(); }));
    }
    static void FillBoardBut(int left) {
        for (mgSlot* slot : Board().m_listSlot) {
            if (Board().GetVoidSlotNum() <= left) return;
            if (slot->IsVoid() && !slot->IsClose() && !slot->IsNoExtend()) slot->SetItem("coffee_01");
        }
    }
};

TEST_F(BoardRules, AJokerAndFreedSealsKeepTheCountsThatOrdersRead) {
    Reload(R"([[22,"bread_03",true],[23,"bread_03"],[29,"fruit_01",false,[true,1]],[24,"joker_01"],[25,"bread_02"],
               [26,"bread_02",false,[true,1]],[27,"bread_02"],[33,"bread_02"],
               [30,"mjoker_04"],[31,"basket_04"],[34,"basket_04"]])");
    EXPECT_EQ(Board().GetCountBoardItem("fruit_01"), 0);
    EXPECT_EQ(Board().GetCountBoardItem("bread_02"), 3);
    driver.Run("drag-cell 24 25\nwait 0.5\ndrag-cell 23 22\nwait 0.8\ndrag-cell 26 27\nwait 0.8");
    EXPECT_EQ(Cell(25).GetID(), "bread_03");
    EXPECT_EQ(Cell(22).GetID(), "bread_04");
    EXPECT_EQ(Cell(27).GetID(), "bread_03");
    EXPECT_FALSE(Cell(29).IsSeal());
    EXPECT_EQ(Board().GetCountBoardItem("fruit_01"), 1);
    // A sealed piece was never counted, so merging it away takes nothing off.
    EXPECT_EQ(Board().GetCountBoardItem("bread_02"), 1);
    driver.Run("drag-cell 30 31\nwait 0.8");
    EXPECT_EQ(Cell(31).GetID(), "basket_05");
    EXPECT_EQ(Board().GetCountBoardItem("basket_04"), 1);
    ExpectSoundCounts();
}

TEST_F(BoardRules, AProducerWhoseDrawFindsNothingKeepsItsEnergyAndMakesNothing) {
    driver.Run("put 32 basket_04\ntap-cell 32");
    while (Board().GetTutorialMakeItem()) driver.Run("tap-cell 32\nwait 0.7");
    driver.Run("clear-board\nput 32 basket_04");
    for (const char* row : {"@make_bread", "@make_fruit"})
        nvRivetMng::inst()->SetProbabilityItemEnabled("basket", row, false);
    const int energy = Board().Energy->Energy(), charges = Cell(32).GetItem()->GetMakeHP();
    EXPECT_FALSE(Cell(32).MakeItem());
    EXPECT_EQ(Board().Energy->Energy(), energy);
    EXPECT_EQ(Cell(32).GetItem()->GetMakeHP(), charges);
    EXPECT_EQ(Pieces(), 1);
    for (const char* row : {"@make_bread", "@make_fruit"})
        nvRivetMng::inst()->SetProbabilityItemEnabled("basket", row, true);
}

TEST_F(BoardRules, AScriptedMakeTakesAnotherCellWhenItsOwnIsTaken) {
    driver.Run("put 32 basket_04\ntap-cell 32\nwait 0.7");
    const nvItemPtr scripted = Board().GetTutorialMakeItem();
    ASSERT_TRUE(scripted);
    const int wished = scripted->xNum.AsInt();
    driver.Run(fmt::format("put {} coffee_02", wished));
    const int before = Pieces();
    driver.Run("tap-cell 32\nwait 0.8");
    EXPECT_EQ(Cell(wished).GetID(), "coffee_02");
    EXPECT_EQ(Pieces(), before + 1);
    ExpectSoundCounts();
}

TEST_F(BoardRules, ABoxOfSeveralPiecesLandsThemOnlyOnFreeCells) {
    driver.Run("put 24 randombox_01");
    for (int tap = 0; tap < 20 && !Cell(24).GetID().ends_with("_open"); ++tap) {
        if (Cell(24).GetID() != "randombox_01") driver.Run("clear-board\nput 24 randombox_01");
        driver.Run("tap-cell 24\nwait 0.2\ntap-cell 24\nwait 1.5");
    }
    ASSERT_TRUE(Cell(24).GetID().ends_with("_open"));
    for (const char* id : {"bread_02", "fruit_02", "juice_02"}) Cell(24).GetItem()->PushChestItem(id);
    FillBoardBut(2);
    const int before = Pieces();
    for (int tap = 0; tap < 6; ++tap) driver.Run("tap-cell 24\nwait 0.8");
    EXPECT_EQ(Board().GetVoidSlotNum(), 0);
    EXPECT_EQ(Pieces(), before + 2);
    ExpectSoundCounts();
}

TEST_F(BoardRules, AMergeWhosePartnerChangesWhileItGlidesSendsThePieceHome) {
    // An order or a timer may take the partner, or put another piece in its place, in the tenth of a second of the
    // glide.
    for (const auto& [change, left] : {std::pair{"put 23 coffee_02", "coffee_02"}, {"put 23 -", ""}}) {
        driver.Run("clear-board\nput 22 bread_02,bread_02\ndrag-cell 22 23");
        driver.Run(change);
        driver.Run("wait 1");
        EXPECT_EQ(Cell(22).GetID(), "bread_02") << change;
        EXPECT_EQ(Cell(23).GetID(), left) << change;
        ExpectSoundCounts();
    }
}

TEST_F(BoardRules, AnArmedTimerIsSavedWithItsLength) {
    driver.Run("put 24 chest_02");
    mgItem& chest = *Cell(24).GetItem();
    chest.SetTimer(nvDateTime::GetTime(), 30, true);
    const Json entry = Cell(24).GetSlotData();
    EXPECT_TRUE(entry[7][0].AsBool());
    EXPECT_NEAR(entry[7][2].AsDouble(), 30, 1e-9);
}

TEST_F(BoardRules, ABubbleThatRanOutDuringAFailedAdvertBurstsAfterIt) {
    driver.Run("bubble 24 bread_02");
    Cell(24).SetAdLock(true);
    driver.Run("away 90\nwait 1");
    EXPECT_TRUE(Cell(24).IsBubble());
    Cell(24).SetAdLock(false);
    driver.Run("wait 2");
    EXPECT_FALSE(!Cell(24).IsVoid() && Cell(24).IsBubble());
    ExpectSoundCounts();
}

TEST_F(BoardRules, TheOneTimeProducerBonusKeepsWhatAnotherBoardWrote) {
    // Producers that the first board does not hold, so that only the other board can have written the second.
    Board().AddMakeHPUniqBonus("wool_04");
    Player::DB2->SetString("MakeHP_bonus", Player::DB2->GetString("MakeHP_bonus") + "camera_04,");
    Board().AddMakeHPUniqBonus("wool_05");
    for (const char* id : {"wool_04", "camera_04", "wool_05"}) EXPECT_TRUE(Board().IsMakeHPUniqBonus(id)) << id;
    EXPECT_FALSE(Board().IsMakeHPUniqBonus("camera_05"));
}

TEST_F(BoardRules, APackedProducerShowsNoSparkUntilItIsFreed) {
    Reload(R"([[22,"kettle_04",false,[true,1]],[23,"kettle_04"]])");
    const auto spark = [](int no) { return Cell(no).GetItem()->GetNode()->FindDeep("charge")->GetComponent<Rig>(); };
    EXPECT_FALSE(spark(22)->Enabled());
    EXPECT_TRUE(spark(23)->Enabled());
    Cell(22).UnSeal(true);
    EXPECT_TRUE(spark(22)->Enabled());
}

}  // namespace
