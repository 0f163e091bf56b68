#include "BoardScreenTest.h"
#include "engine/ui/Image.h"
#include "framework/foundation/containers/nvEncryptDictionary.h"
#include "framework/foundation/stores/nvEncryptDB.h"
#include "framework/online/server/nvRivetMng.h"
#include "game/board/mini/mgItemMini.h"
#include "game/board/mini/uiMergeMini.h"
#include "game/events/mergeevent/CEventMergeManager.h"
#include "game/events/mergeevent/btnEventMergePackage.h"
#include "game/events/mergeevent/uiEventMerge.h"
#include "game/orders/popups/ui_SupriseGift.h"
#include "game/passes/uiEventNotice.h"
#include "game/player/EventState.h"
#include "game/player/ItemEnergy.h"
#include "game/tables/GameDataManager.h"
#include "game/tables/items/RewardTables.h"

namespace {

/// The merge event's screen on its first weekend, for a player who has reached it.
class MiniBoard : public BoardScreenTest {
protected:
    /// `clearedOrders` above 0 lets the board's hints run.
    explicit MiniBoard(int clearedOrders = 0) {
        driver.Run("level 12\naway 345600\nuncover-board");  // To Friday, when the weekend's run is on.
        if (clearedOrders > 0) Player::DB2->SetInt("Quest_ClearCnt", clearedOrders);
        Player::inst()->EventMerge_CheckState();
        driver.Run("wait 0.5\nread-story\nopen EventMerge\nwait 0.5");
    }

    static uiEventMerge& Screen() { return *Main::GetUI<uiEventMerge>("EventMerge"); }
    static uiMergeMini& Mini() { return Screen().Board(); }
    static mgSlot& MiniCell(int no) { return *Mini().GetSlot(no); }
    static nvEncryptDictionary& Saved() { return *Player::inst()->xEventMerge; }
    static const CEventMerge& Event() { return *Player::inst()->EventMerge_GetEvent(); }

    void Drag(int from, int to) {
        driver.Drag(MiniCell(from).GetNode()->CanvasPosition(), MiniCell(to).GetNode()->CanvasPosition());
        driver.Run("wait 0.8");
    }
    void Tap(int no) {
        driver.TapAt(MiniCell(no).GetNode()->CanvasPosition());
        driver.Run("wait 0.3");
    }
    static mgItemMini& Piece(int no) { return static_cast<mgItemMini&>(*MiniCell(no).GetItem()); }
    /// The pieces on the board in the order of their ids, whatever cells they took.
    static std::string SortedIds() {
        std::vector<std::string> ids;
        for (const mgSlot* slot : Mini().m_listSlot)
            if (!slot->IsVoid()) ids.push_back(slot->GetID());
        std::ranges::sort(ids);
        std::string joined;
        for (const std::string& id : ids) joined += id + " ";
        return joined;
    }
    /// Pieces, as the save would list them.
    static std::string Ids() {
        std::string ids;
        for (const mgSlot* slot : Mini().m_listSlot)
            if (!slot->IsVoid()) ids += std::to_string(slot->GetNo()) + ":" + slot->GetID() + " ";
        return ids;
    }
};

class MergeEventStart : public BoardScreenTest {};

TEST_F(MergeEventStart, ARunMetWhileTheBoardIsCoveredBeginsOnceItIsClear) {
    driver.Run("level 12\naway 345600\nuncover-board\nopen MergeInventory\nwait 0.5");
    Player::inst()->EventMerge_CheckState();
    EXPECT_EQ(Player::inst()->xEventMerge->GetInt("State"), EventMergeState::Prepare);
    driver.Run("wait 2\nuncover-board\nwait 1.5");
    EXPECT_NE(Player::inst()->xEventMerge->GetInt("State"), EventMergeState::Prepare);
    EXPECT_GT(Player::inst()->xEventMerge->GetInt("__shell_01"), 0);
}

TEST_F(MiniBoard, OpensOnItsWeekendWithTheStartingStockAndFillsTheBoardByALongPress) {
    ASSERT_TRUE(Main::IsUIVisible("EventMerge"));
    EXPECT_EQ(Event().ID, "seaside");
    const int stock = Saved().GetInt("__shell_01");
    ASSERT_GE(stock, 4);
    driver.Run("clear-board");  // The main board is not this one.
    Mini().LoadBoardItem(std::string("[]"));
    const Vec2 button = Screen().GetNode()->FindDeep("itemButton")->CanvasPosition();
    driver.Press(button);
    driver.Run("wait 0.75");
    driver.Release(button);
    driver.Run("wait 1");
    const int placed = stock - Saved().GetInt("__shell_01");
    EXPECT_GE(placed, 3);
    EXPECT_EQ(Mini().GetCountBoardItem("shell_01"), placed);
}

TEST_F(MiniBoard, SavesEightFieldsFromTheLastCellAndLoadsWhatIsSound) {
    Mini().LoadBoardItem(
        std::string(R"([[17,"shell_02"],[99,"shell_01"],[3,"noid"],[3,"shell_03",false,[false,0],[true]]])"));
    EXPECT_EQ(Ids(), "3:shell_03 17:shell_02 ");
    EXPECT_TRUE(MiniCell(3).IsBubble());
    EXPECT_FALSE(Mini().m_bChanged);

    Mini().OnChangeBoardSlot(true);
    const Json saved = Json::Parse(Player::inst()->xEventMergeBoard.AsString());
    ASSERT_EQ(saved.Count(), 2);
    EXPECT_EQ(saved[0][0].AsInt(), 17);
    EXPECT_EQ(saved[0].Count(), 8);

    for (mgSlot* slot : Mini().m_listSlot) slot->SetVoid(true);
    Mini().OnChangeBoardSlot(true);
    EXPECT_EQ(Player::inst()->xEventMergeBoard.AsString(), "[]");
}

TEST_F(MiniBoard, AGoldenKeyOpensALockedChestInsteadOfVanishing) {
    // From level 3 on a key acts on chests; below it is an ordinary piece.
    Mini().LoadBoardItem(
        std::string(R"([[12,"chest_02",false,[false,0],[false],[true,true,[],false]],[13,"goldenkey_03"]])"));
    ASSERT_TRUE(MiniCell(12).IsLock());
    Drag(13, 12);
    EXPECT_EQ(MiniCell(12).GetID(), "chest_02");
    EXPECT_FALSE(MiniCell(12).IsLock());
    EXPECT_TRUE(MiniCell(13).IsVoid());
}

TEST_F(MiniBoard, ABubbleThatBurstsIntoNothingLeavesAnEmptyCellAndNoEmptyId) {
    Mini().LoadBoardItem(std::string(R"([[8,"shell_02",false,[false,0],[true]]])"));
    for (const char* row : {"gold_01", "energy_01"})
        nvRivetMng::inst()->SetProbabilityItemEnabled("bubble_pang", row, false);
    MiniCell(8).BubblePang(false);
    driver.Run("wait 1");
    for (const char* row : {"gold_01", "energy_01"})
        nvRivetMng::inst()->SetProbabilityItemEnabled("bubble_pang", row, true);
    EXPECT_TRUE(MiniCell(8).IsVoid());
    EXPECT_EQ(MiniCell(8).GetItem(), nullptr);  // No piece without an id is left behind.
    Mini().OnChangeBoardSlot(true);
    EXPECT_EQ(Player::inst()->xEventMergeBoard.AsString(), "[]");
}

TEST_F(MiniBoard, MergesHandInMissionPiecesAndADeliveryDuringTheGaugeCounts) {
    const nvItemPtr& first = Event().xMissions[0];
    ASSERT_EQ(first->ToString(), "shell_03");
    Mini().LoadBoardItem(std::string(R"([[0,"shell_02"],[1,"shell_02"],[10,"shell_03"],[11,"shell_03"]])"));
    Drag(0, 1);
    EXPECT_EQ(MiniCell(1).GetID(), "shell_03");
    EXPECT_TRUE(MiniCell(1).GetItem()->IsQuestItem());

    // Two pieces handed in together: the second lands while the gauge still grows from the first.
    Screen().OnActionQuestItem(&MiniCell(10));
    Screen().OnActionQuestItem(&MiniCell(11));
    driver.Run("wait 3");
    EXPECT_EQ(Saved().GetInt("Pos"), 2);
    EXPECT_EQ(Saved().GetInt("Clear"), 0);

    Tap(1);
    Tap(1);
    driver.Run("wait 3");
    EXPECT_EQ(Saved().GetInt("Reward"), 1);
    EXPECT_EQ(Saved().GetInt("Pos"), 0);
    EXPECT_TRUE(MiniCell(1).IsVoid());
}

TEST_F(MiniBoard, MissionListsOfUnequalLengthPlayOnlyTheMissionsThatHaveARewardAndTheLastCashesIn) {
    CEventMerge& event = *Player::inst()->EventMerge_GetEvent();
    const nvItemPtr dropped = event.xRewardMissions.back();
    event.xRewardMissions.pop_back();
    Screen().Close();
    Main::MergeUI()->EventMerge_Reset();
    Player::inst()->EventMerge_CheckState();
    const int last = Screen().MissionCount() - 1;
    ASSERT_EQ(last + 1, static_cast<int>(event.xMissions.size()) - 1);

    Saved().Update("Reward", last);
    Saved().Update("Pos", event.xMissions[last]->xNum.AsInt() - 1);
    driver.Run("open EventMerge\nwait 0.5");
    const std::string wanted = event.xMissions[last]->ToString();
    Mini().LoadBoardItem("[[20,\"" + wanted + "\"],[30,\"gold_02\"],[31,\"gold_03\"],[32,\"shell_01\"]]");
    Mini().AddCntQuestItem(wanted);
    const int gold = Player::inst()->Gold();
    Screen().OnActionQuestItem(&MiniCell(20));
    driver.Run("wait 4");
    event.xRewardMissions.push_back(dropped);

    EXPECT_EQ(Saved().GetInt("Reward"), last + 1);
    EXPECT_TRUE(MiniCell(30).IsVoid() && MiniCell(31).IsVoid());
    EXPECT_EQ(MiniCell(32).GetID(), "shell_01");
    EXPECT_GT(Player::inst()->Gold(), gold);
}

TEST_F(MiniBoard, TheSecondMissionBringsASurpriseGiftThatTheMainBoardOpensWhenTheScreenCloses) {
    Saved().Update("Reward", 1);
    Saved().Update("Pos", Event().xMissions[1]->xNum.AsInt() - 1);
    Screen().Close();
    driver.Run("open EventMerge\nwait 0.5");
    const std::string wanted = Event().xMissions[1]->ToString();
    Mini().LoadBoardItem("[[20,\"" + wanted + "\"]]");
    Screen().OnActionQuestItem(&MiniCell(20));
    driver.Run("wait 3");
    EXPECT_EQ(Saved().GetInt("Reward"), 2);
    EXPECT_EQ(ui_SupriseGift::Pending_Get(), ui_SupriseGift::PendingKeyOf(&Event()));
    EXPECT_EQ(Player::inst()->xEventMergeBoard.AsString(), "[]");  // Saved with the gift.

    driver.Run("tap close\nwait 1\nread-story\nwait 0.5");
    EXPECT_FALSE(Main::IsUIVisible("EventMerge"));
    EXPECT_TRUE(Main::IsUIVisible("SupriseGift"));
}

TEST_F(MiniBoard, BothBoardsKeepEachOthersProducerBonuses) {
    Mini().AddMakeHPUniqBonus("kettle_05");
    Board().AddMakeHPUniqBonus("oven_05");
    EXPECT_TRUE(Mini().IsMakeHPUniqBonus("oven_05"));
    EXPECT_TRUE(Board().IsMakeHPUniqBonus("kettle_05"));
}

TEST_F(MiniBoard, DropsFollowTheSmallBoardsOwnReachesAndCauldrons) {
    struct Case {
        const char* board;
        int from, to;
        const char* after;
    } cases[] = {
        // A joker acts on any piece that it fits up to level 12, whatever its own level.
        {R"([[0,"joker_01"],[1,"bread_09"]])", 0, 1, "bread_10 "},
        // Without a setting "copy3Lv", a copy of level 3 reaches level 3 and no further.
        {R"([[0,"copy_03"],[1,"shell_03"]])", 0, 1, "shell_03 shell_03 "},
        {R"([[0,"copy_03"],[1,"shell_04"]])", 0, 1, "copy_03 shell_04 "},
        // A closed cauldron of 16 charges takes a piece worth 16 (2^4) and refuses one worth 32.
        {R"([[0,"shell_05"],[1,"cauldron_04"]])", 0, 1, "cauldron_04 "},
        {R"([[0,"shell_06"],[1,"cauldron_04"]])", 0, 1, "cauldron_04 shell_06 "},
    };
    for (const Case& test : cases) {
        Mini().LoadBoardItem(std::string(test.board));
        if (MiniCell(test.to).GetName() == "cauldron") ASSERT_EQ(MiniCell(test.to).GetItem()->m_nMakeMaxHP, 16);
        Drag(test.from, test.to);
        driver.Run("wait 0.5");
        EXPECT_EQ(SortedIds(), test.after) << test.board;
    }
}

TEST_F(MiniBoard, PiecesThatTheMissionWantsGlowAndStayApartOnABoardThatKeepsThemSo) {
    Mini().LoadBoardItem(std::string(R"([[0,"shell_03"],[1,"shell_03"],[2,"shell_02"]])"));
    driver.Run("wait 1");
    EXPECT_TRUE(Piece(0).IsQuestItem());
    EXPECT_TRUE(Piece(0).IsMaxPoint());  // Glows, though the piece is worth no points.
    EXPECT_FALSE(Piece(2).IsMaxPoint());

    Mini().IsQuestItemMerge = false;
    Drag(0, 1);
    Mini().IsQuestItemMerge = true;
    EXPECT_EQ(SortedIds(), "shell_02 shell_03 shell_03 ");

    // Once the mission wants no more of them, they stop glowing and pulsing.
    Mini().ClearQuestItem();
    Mini().checkAllBoardQuest();
    driver.Run("wait 1");
    EXPECT_FALSE(Piece(1).IsMaxPoint());
    const Node* icon = Piece(1).GetNode()->FindDeep("icon");
    EXPECT_NEAR(icon->Scale().x, Piece(2).GetNode()->FindDeep("icon")->Scale().x, 1e-4);
}

TEST_F(MiniBoard, AProducerSpendsOneChargeAndOneEnergyAndNeverMakesWithoutCharges) {
    ItemEnergy& energy = *Player::inst()->Energy;
    struct Case {
        int charges, energy;
        bool makes;
    } cases[] = {{0, 100, false}, {0, 0, false}, {5, 100, true}};
    for (const Case& test : cases) {
        Mini().LoadBoardItem(std::string(R"([[12,"bucket_04",false,[false,0],[false],[false],[true,false,)") +
                             std::to_string(test.charges) + "]]]");
        energy.AddEnergy(test.energy - energy.Energy(), false);
        ASSERT_EQ(MiniCell(12).GetItem()->GetMakeHP(), test.charges);
        Tap(12);
        Tap(12);
        driver.Run("wait 1");
        const int pieces = static_cast<int>(std::ranges::count(SortedIds(), ' '));
        EXPECT_EQ(pieces, test.makes ? 2 : 1) << test.charges << " charges, " << test.energy << " energy";
        EXPECT_EQ(energy.Energy(), test.energy - (test.makes ? 1 : 0));
        EXPECT_EQ(MiniCell(12).GetItem()->GetMakeHP(), test.charges - (test.makes ? 1 : 0));
    }
}

TEST_F(MiniBoard, AProducersSecondBarShowsItsChargesAboveTheMaximumAgainstTheMostItHeld) {
    Mini().AddMakeHPUniqBonus("bucket_04");
    Mini().LoadBoardItem(std::string(R"([[12,"bucket_04",false,[false,0],[false],[false],[true,false,30]]])"));
    mgItemMini& producer = Piece(12);
    const Image* extension = producer.GetNode()->FindDeep("extend")->GetComponent<Image>();
    ASSERT_EQ(producer.m_nMakeMaxHP, 30);
    EXPECT_FALSE(producer.UpdateMakeGauge(-31));  // More than it has: nothing changes.
    EXPECT_EQ(producer.GetMakeHP(), 30);
    EXPECT_EQ(producer.GetMakeExtendPeak(), 0);

    producer.UpdateMakeGauge(20);
    driver.Run("wait 1.2");
    EXPECT_EQ(producer.GetMakeExtendPeak(), 50);
    EXPECT_TRUE(extension->ActiveSelf());
    EXPECT_NEAR(extension->FillAmount(), 1, 1e-3);
    producer.UpdateMakeGauge(-10);
    driver.Run("wait 1.2");
    EXPECT_NEAR(extension->FillAmount(), 0.5f, 1e-3);
    producer.UpdateMakeGauge(-15);
    EXPECT_FALSE(extension->ActiveSelf());
}

TEST_F(MiniBoard, AMergePlaysTheNoteOfTheLevelThatWasMerged) {
    Mini().LoadBoardItem(std::string(R"([[0,"shell_02"],[1,"shell_02"]])"));
    const int before = Stage::System<Audio>().TimesPlayed("m_combo2");
    Drag(0, 1);
    EXPECT_EQ(Stage::System<Audio>().TimesPlayed("m_combo2"), before + 1);
}

TEST_F(MiniBoard, EachCellOfTheFinalCashInIsPaidAlsoWhenItsSceneEndsAfterTheWalkMovedOn) {
    CBookItemReward& row = *GameDataManager::inst()->BookItemRewardManager->Find("gold_03");
    const std::string scene = std::exchange(row.ActionTabTab, "catfood");
    const int last = Screen().MissionCount() - 1;
    Saved().Update("Reward", last);
    Saved().Update("Pos", Event().xMissions[last]->xNum.AsInt() - 1);
    Screen().Close();
    driver.Run("open EventMerge\nwait 0.5");
    const std::string wanted = Event().xMissions[last]->ToString();
    Mini().LoadBoardItem("[[20,\"" + wanted + "\"],[30,\"gold_02\"],[31,\"gold_03\"]]");
    const int gold = Player::inst()->Gold();
    Screen().OnActionQuestItem(&MiniCell(20));
    driver.Run("wait 15");
    row.ActionTabTab = scene;

    EXPECT_TRUE(MiniCell(31).IsVoid());  // Its scene ended after cell 30 had been paid.
    EXPECT_TRUE(MiniCell(30).IsVoid());
    EXPECT_GE(Player::inst()->Gold() - gold, 5 + 12);
}

}  // namespace

namespace {

TEST_F(MiniBoard, ThePackageButtonShowsWhileTheEventHasMissionsLeftAndOpensThePackage) {
    const Node* button = Screen().GetNode()->FindDeep("package");
    ASSERT_TRUE(button->ActiveInHierarchy());
    driver.Run("tap packageButton\nwait 1");
    EXPECT_TRUE(Main::IsUIVisible("PackageEtc"));
    EXPECT_EQ(Saved().GetInt("PkgOpen"), 1);
    driver.Run("back\nwait 0.5\ntap HowTo\nwait 0.5");
    EXPECT_TRUE(Main::IsUIVisible("MergeMini3"));
    driver.Run("back\nwait 0.5");

    struct Case {
        const char* key;
        int value;
        bool shows;
    } cases[] = {{"Package2", 9, false}, {"Package2", 1, true}, {"Reward", 5, false}};
    for (const Case& test : cases) {
        const int before = Saved().GetInt(test.key);
        Saved().Update(test.key, test.value);
        button->GetComponent<btnEventMergePackage>()->Check();
        EXPECT_EQ(button->ActiveSelf(), test.shows) << test.key << " " << test.value;
        Saved().Update(test.key, before);
    }
}

}  // namespace

namespace {

TEST_F(MiniBoard, TheNoticeKeepsItsFirstKeyAndLeadsNowhereOnceEveryMissionIsDone) {
    Screen().Close();
    const auto notice = Main::GetUI<uiEventNotice>("EventNotice");
    notice->Close();  // The run's start has shown it.
    notice->Open("nothing_like_it", 0);
    EXPECT_FALSE(notice->isVisible());  // A key without a child shows nothing.

    Main::OpenEventNotice("merge", Saved().GetLong("Timer"));
    ASSERT_TRUE(notice->isVisible());
    notice->Open("season", 0);
    EXPECT_EQ(notice->Key(), "merge");

    Saved().Update("Reward", Screen().MissionCount());
    notice->OnClickEventMerge();
    driver.Run("wait 0.5");
    EXPECT_FALSE(notice->isVisible());
    EXPECT_FALSE(Main::IsUIVisible("EventMerge"));
}

}  // namespace

namespace {

TEST_F(MiniBoard, ChargesGainedWhileAProducerRefillsLeaveItsPeriodRunning) {
    Mini().AddMakeHPUniqBonus("bucket_04");
    Mini().LoadBoardItem(std::string(R"([[12,"bucket_04",false,[false,0],[false],[false],[true,false,30]]])"));
    mgItem& producer = *MiniCell(12).GetItem();
    const int period = producer.m_nMakeCTime;
    ASSERT_GT(period, 1);
    producer.UpdateMakeGauge(-5);  // 25 of 30: one charge comes back a period.
    ASSERT_TRUE(producer.m_bTimer);
    driver.Run("wait " + std::to_string(period * 0.6));
    producer.UpdateMakeGauge(1);
    driver.Run("wait " + std::to_string(period * 0.6));
    EXPECT_EQ(producer.GetMakeHP(), 27);
}

}  // namespace

namespace {

TEST_F(MiniBoard, AChestOpensOnTheSmallBoardAndGivesItsContentsOneATap) {
    Mini().LoadBoardItem(std::string(R"([[12,"chest_01",false,[false,0],[false],[true,false,[],false]]])"));
    ASSERT_FALSE(MiniCell(12).IsLock());
    Tap(12);
    Tap(12);
    driver.Run("wait 1");
    EXPECT_EQ(MiniCell(12).GetID(), "chest_01_open");
    EXPECT_EQ(std::ranges::count(SortedIds(), ' '), 2);
    for (int tap = 0; tap < 8; ++tap) Tap(12);
    driver.Run("wait 1");
    EXPECT_TRUE(MiniCell(12).IsVoid());  // Emptied, it is gone.
    EXPECT_GE(std::ranges::count(SortedIds(), ' '), 5);
}

}  // namespace

namespace {

TEST_F(MiniBoard, AFullCauldronOpensPopsIntoFreeCellsAndClosesAgain) {
    Mini().LoadBoardItem(std::string(R"([[0,"shell_05"],[1,"cauldron_04"]])"));
    Drag(0, 1);
    driver.Run("wait 3");
    EXPECT_EQ(MiniCell(1).GetID(), "cauldron_04");
    EXPECT_EQ(MiniCell(1).GetItem()->m_nMakeHP, 0);
    EXPECT_EQ(std::ranges::count(SortedIds(), ' '), 3) << SortedIds();  // Two pops of 8 charges each.
}

}  // namespace

namespace {

TEST_F(MiniBoard, TheLastShellPlacedPointsAtThePackageAndChargesAboveTheMaximumOutlastAPeriod) {
    Saved().Update("__shell_01", 1);
    Screen().Close();
    driver.Run("open EventMerge\nwait 0.5\ntap itemButton\nwait 1");
    EXPECT_EQ(Saved().GetInt("__shell_01"), 0);
    EXPECT_TRUE(Screen().GetNode()->FindDeep("packageHand")->ActiveInHierarchy());

    Mini().AddMakeHPUniqBonus("bucket_04");
    Mini().LoadBoardItem(std::string(R"([[12,"bucket_04",false,[false,0],[false],[false],[true,false,25]]])"));
    mgItem& producer = *MiniCell(12).GetItem();
    ASSERT_TRUE(producer.m_bTimer);
    producer.UpdateMakeGauge(10);  // A booster's charges, above the maximum of 30.
    driver.Run("wait " + std::to_string(producer.m_nMakeCTime + 2));
    EXPECT_EQ(producer.GetMakeHP(), 35);
    EXPECT_FALSE(producer.m_bTimer);
}

}  // namespace

namespace {

TEST_F(MiniBoard, HoldingAProducerMakesUntilTheEnergyIsGone) {
    Mini().AddMakeHPUniqBonus("bucket_04");
    Mini().LoadBoardItem(std::string(R"([[12,"bucket_04",false,[false,0],[false],[false],[true,false,30]]])"));
    ItemEnergy& energy = *Player::inst()->Energy;
    energy.AddEnergy(3 - energy.Energy(), false);
    const Vec2 producer = MiniCell(12).GetNode()->CanvasPosition();
    driver.Press(producer);
    driver.Run("wait 4");
    driver.Release(producer);
    driver.Run("wait 1");
    EXPECT_EQ(energy.Energy(), 0);
    EXPECT_EQ(std::ranges::count(SortedIds(), ' '), 4) << SortedIds();
}

}  // namespace

namespace {

/// A player who has served orders, for whom the board shows hints.
class MiniBoardHints : public MiniBoard {
protected:
    MiniBoardHints() : MiniBoard(1) {}
};

TEST_F(MiniBoardHints, ShowAFixedPairFirstAndThenTheNext) {
    Mini().LoadBoardItem(std::string(R"([[0,"shell_02"],[1,"shell_02"],[5,"shell_04",true],[6,"shell_04"]])"));
    const auto wiggles = [](int no) { return MiniCell(no).GetItem()->GetNode()->Scale().x != 1; };
    driver.Run("wait 3.5");
    EXPECT_TRUE(wiggles(5) && wiggles(6) && !wiggles(0));
    driver.Run("wait 8");
    EXPECT_TRUE(wiggles(0) && wiggles(1) && !wiggles(5));
}

}  // namespace

namespace {

TEST_F(MiniBoard, ACloseDuringTheLastDeliveryWaitsForTheCashInAndThenClosesByItself) {
    const int last = Screen().MissionCount() - 1;
    Saved().Update("Reward", last);
    Saved().Update("Pos", Event().xMissions[last]->xNum.AsInt() - 1);
    Screen().Close();
    driver.Run("open EventMerge\nwait 0.5");
    const std::string wanted = Event().xMissions[last]->ToString();
    Mini().LoadBoardItem("[[20,\"" + wanted + "\"],[30,\"gold_02\"],[31,\"gold_03\"]]");
    Screen().OnActionQuestItem(&MiniCell(20));
    Screen().Close();
    EXPECT_TRUE(Main::IsUIVisible("EventMerge"));  // The piece still flies.
    driver.Run("wait 1.6");
    EXPECT_TRUE(MiniCell(30).IsVoid() && MiniCell(31).IsVoid());
    EXPECT_TRUE(Main::IsUIVisible("EventMerge"));
    driver.Run("wait 2.5");
    EXPECT_FALSE(Main::IsUIVisible("EventMerge"));
}

}  // namespace

namespace {

TEST_F(MiniBoard, HoldingTheButtonFillsTheFreeCellsAndSpendsNoStockOnAFullBoard) {
    std::string board = "[";
    for (int no = 3; no < Mini().Col * Mini().Row; ++no) board += "[" + std::to_string(no) + ",\"gold_01\"],";
    board.back() = ']';
    Mini().LoadBoardItem(board);
    Saved().Update("__shell_01", 5);
    Screen().Close();
    driver.Run("open EventMerge\nwait 0.5");
    const int shakes = Stage::System<Audio>().TimesPlayed("pingpong");
    const Vec2 button = Screen().GetNode()->FindDeep("itemButton")->CanvasPosition();
    driver.Press(button);
    driver.Run("wait 1.5");
    driver.Release(button);
    driver.Run("wait 1");
    EXPECT_EQ(Saved().GetInt("__shell_01"), 2);
    EXPECT_EQ(Mini().GetCountBoardItem("shell_01"), 3);
    EXPECT_GT(Stage::System<Audio>().TimesPlayed("pingpong"), shakes);
}

}  // namespace
