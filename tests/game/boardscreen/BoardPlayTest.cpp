#include <algorithm>
#include <set>
#include <string>

#include "BoardScreenTest.h"
#include "engine/core/Format.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollView.h"
#include "framework/foundation/containers/nvEncryptItemList.h"
#include "game/events/dance/DanceSave.h"
#include "game/events/dance/mgDanceTimeEvent.h"
#include "game/orders/mgQuest.h"
#include "game/orders/special/mgQuestEvent.h"
#include "game/player/ItemEnergy.h"

namespace {

class BoardPlay : public BoardScreenTest {
protected:
    BoardPlay() { driver.Run("clear-board"); }

    /// Gets past the scripted makes, with a basket on cell 32.
    void WarmUpBasket() {
        driver.Run("put 32 basket_04\ntap-cell 32");
        while (Board().GetTutorialMakeItem()) driver.Run("tap-cell 32\nwait 0.7");
        driver.Run("clear-board\nput 32 basket_04");
    }

    /// By row; empty for a free one.
    static std::vector<std::string> Orders() {
        std::vector<std::string> ids;
        for (const mgQuest* row : Board().m_mgQuest) ids.push_back(row->IsActive() ? row->GetQuestID() : "");
        return ids;
    }
    static bool Shows(const std::string& order) { return std::ranges::count(Orders(), order) == 1; }

    /// Eight top-level badges stand on the bar before the orders, and one order is ready.
    void LongBarWithAReadyOrder() {
        for (int chain = 1; chain <= 8; ++chain)
            Player::inst()->xMaxLevelReward->Update(Format("bread_0{0}", chain), 3);
        driver.Run("put 22 bread_02\nwait 1");
    }
    static ScrollView& OrderBar() { return *Board().GetNode()->FindDeep("QuestScroll")->GetComponent<ScrollView>(); }
    /// The board opens with an order ready, far along the bar, and dance time's start notice, whose button brings the
    /// tile in as the player closes the windows; with `pressedFirst` the notice comes once she has pressed the board.
    void DanceTileComesInAfterTheOpening(bool pressedFirst) {
        LongBarWithAReadyOrder();
        const std::string notice = "level 12\nregulars 4\nwait 1\ndismiss-popups\ncheck-dance\nwait 1";
        if (!pressedFirst) driver.Run(notice);
        Board().Close();
        OrderBar().SetHorizontalNormalizedPosition(0);
        Board().Open(BoardType::Main, {});
        if (pressedFirst) driver.Run("wait 2.5\nuncover-board\ntap-cell 40\nwait 0.5\n" + notice);
        driver.Run("wait 1");
        ASSERT_EQ(DanceSave::State(), EventState::Ready);
        driver.Run("dismiss-popups\nwait 2");
        ASSERT_TRUE(Board().IsDanceTime());
    }
    static bool InViewOfTheBar(const Node& widget) {
        const Rect view = OrderBar().Viewport()->CanvasBounds(), bounds = widget.CanvasBounds();
        return bounds.x >= view.x - 1 && bounds.Max().x <= view.Max().x + 1;
    }
};

TEST_F(BoardPlay, EachCellDrawsOneSquareInTurnsOfTwoColours) {
    // The darker square and the lighter back have one shape: a cell draws the one or the other, never both.
    int shown = 0;
    for (int no = 0; no < static_cast<int>(Board().m_listSlot.size()); ++no) {
        SCOPED_TRACE(no);
        const Ref<Node> cell = Cell(no).GetNode();
        if (!cell->ActiveInHierarchy()) continue;
        ++shown;
        const bool dark = cell->Find("square")->ActiveInHierarchy();
        EXPECT_EQ(dark, no % 2 == 0);
        EXPECT_NE(cell->Find("back")->ActiveInHierarchy(), dark);
    }
    EXPECT_GE(shown, 49);
}

TEST_F(BoardPlay, TheNearestFreeCellIsOpenAndTheHigherOfEquals) {
    driver.Run("put 31 bread_01");
    EXPECT_EQ(Board().GetVoidSlot(Cell(31).Position()), &Cell(38));
    EXPECT_EQ(Board().GetVoidSlot(Cell(59).Position()), &Cell(52));
    EXPECT_EQ(Board().GetVoidSlot(Cell(0).Position()), &Cell(14));
}

TEST_F(BoardPlay, OrdersAdvanceByStepAndComeBackToTheirRows) {
    ASSERT_TRUE(Shows("1-1-1"));
    driver.Run("put 22 bread_02\ntap ClearButton\nwait 4");
    EXPECT_TRUE(Shows("1-2-1") && Shows("1-2-2"));
    driver.Run("put 22 bread_03,fruit_01\ntap ClearButton\nwait 4");
    EXPECT_FALSE(Shows("1-2-1"));
    const auto rows = Orders();
    Reload();
    EXPECT_EQ(Orders(), rows);

    driver.Run("put 24 bread_02,bread_02\ntap ClearButton\nwait 4");
    EXPECT_EQ(Board().GetQeustStep(), 3);
    EXPECT_EQ(Player::inst()->Quest_GetClearCnt(), 3);
    EXPECT_EQ(Player::inst()->Gold(), 80);
}

TEST_F(BoardPlay, ASideOrderWaitsForItsLevelAndTakesNoRegularRow) {
    driver.Run("set Quest_lv 5\nset Quest_step 2");
    Reload();
    EXPECT_TRUE(Shows("5-2-1") && Shows("5-2-3"));
    EXPECT_FALSE(Shows("5-2-2"));
    driver.Run("level 3");
    Reopen();
    ASSERT_TRUE(Shows("5-2-2"));
    const int diamonds = Player::inst()->Diamond();
    driver.Run("put 22 fruit_05\nwait 2\ntap ClearButton\nwait 4");
    Reopen();
    EXPECT_FALSE(Shows("5-2-2"));
    EXPECT_EQ(Player::inst()->Diamond(), diamonds + 3);
}

TEST_F(BoardPlay, TheServeButtonTakesThePlaceOfThePayWhileTheOrderIsReady) {
    ASSERT_TRUE(Shows("1-1-1"));
    driver.Run("put 22 bread_02\nwait 1");
    const std::vector<Ref<Node>> serve = driver.FindAll("ClearButton");
    ASSERT_EQ(serve.size(), 1u);
    const std::string pay = serve[0]->Parent()->Name() + "/pay";
    EXPECT_TRUE(driver.FindAll(pay).empty());
    driver.Run("clear-board\nwait 1");
    EXPECT_TRUE(driver.FindAll("ClearButton").empty());
    EXPECT_EQ(driver.FindAll(pay).size(), 1u);
}

// A bar of many tiles and top-level badges holds its orders past the view: an order that was ready before the board
// opened, and so could not bring itself into view, is in view once the board has opened, with no drag.
TEST_F(BoardPlay, AnOrderReadyAsTheBoardOpensIsInViewOnTheLongBar) {
    LongBarWithAReadyOrder();
    ScrollView& scroll = OrderBar();
    Board().Close();
    scroll.SetHorizontalNormalizedPosition(0);
    Board().Open(BoardType::Main, {});
    driver.Run("wait 2.5\nuncover-board");
    const mgQuest* ready = Board().FirstReadyOrder();
    ASSERT_TRUE(ready);
    ASSERT_GT(Board().GetQuestSlotCenterX(ready->GetNode()), scroll.Viewport()->Size().x) << "it starts out of view";
    EXPECT_TRUE(InViewOfTheBar(*ready->GetNode()));
}

// Dance time's tile, far before the ready order, comes in with the start notice that the opening shows: as the board
// opens the order keeps the view; once the player has pressed the board, a tile that comes in scrolls to itself.
TEST_F(BoardPlay, AsTheBoardOpensAReadyOrderKeepsTheViewFromATileThatComesIn) {
    DanceTileComesInAfterTheOpening(false);
    const mgQuest* ready = Board().FirstReadyOrder();
    ASSERT_TRUE(ready);
    EXPECT_TRUE(InViewOfTheBar(*ready->GetNode()));
    EXPECT_FALSE(InViewOfTheBar(*Board().DanceTimeEvent->GetNode())) << "the two do not fit the view together";
}

TEST_F(BoardPlay, ATileThatComesInOnceThePlayerHasPressedTheBoardScrollsToItself) {
    DanceTileComesInAfterTheOpening(true);
    const mgQuest* ready = Board().FirstReadyOrder();
    ASSERT_TRUE(ready);
    EXPECT_TRUE(InViewOfTheBar(*Board().DanceTimeEvent->GetNode()));
    EXPECT_FALSE(InViewOfTheBar(*ready->GetNode()));
}

// A special order whose step's reward waits counts as a ready order as the board opens: scrolled far along the bar
// before, the bar brings it into view, also when an order after it can be served, which a player reaches after it.
TEST_F(BoardPlay, ASpecialOrderWhoseRewardWaitsIsInViewAsTheBoardOpens) {
    driver.Run("level 5");
    SpecialOrderSave{"award"}.SetState(SpecialOrderSave::Collecting);
    Board().CheckSetEvent(true);
    driver.Run("wait-for SpecialOrderTile");
    for (int piece = 0; piece < 2; ++piece) driver.Run("put 30 award_02\ntap-cell 30\ntap-cell 30\nwait 1.5");
    for (int chain = 1; chain <= 8; ++chain) Player::inst()->xMaxLevelReward->Update(Format("bread_0{0}", chain), 3);
    for (const bool orderReady : {false, true}) {
        SCOPED_TRACE(orderReady);
        if (orderReady) driver.Run("put 22 bread_02");
        driver.Run("wait 1");
        Board().Close();
        OrderBar().SetHorizontalNormalizedPosition(1);
        Board().Open(BoardType::Main, {});
        driver.Run("wait 2.5\nuncover-board");
        const std::vector<Ref<Node>> tiles = driver.FindAll("QuestList/SpecialOrderTile");
        ASSERT_EQ(tiles.size(), 1u);
        const Ref<mgQuestEvent> special = tiles[0]->GetComponent<mgQuestEvent>();
        ASSERT_TRUE(special && special->IsReady());
        EXPECT_TRUE(InViewOfTheBar(*tiles[0]));
        const mgQuest* ready = Board().FirstReadyOrder();
        ASSERT_EQ(static_cast<bool>(ready), orderReady);
        if (ready) EXPECT_FALSE(InViewOfTheBar(*ready->GetNode())) << "the two do not fit the view together";
    }
}

TEST_F(BoardPlay, ThePlayerCannotLeaveWhileADeliveryPlays) {
    driver.Run("put 22 bread_02\ntap ClearButton\nback\nwait 4\nexpect screen == Merge");
}

TEST_F(BoardPlay, ASaleCanBeUndoneUntilTheNextSelection) {
    driver.Run("put 22 bread_05,fruit_01\ntap-cell 22\ntap Sell\nwait 0.2");
    EXPECT_GT(Player::inst()->Gold(), 0);
    EXPECT_EQ(Board().GetCountBoardItem("bread_05"), 0);
    // The sold card stands in the panel's place, not over its text.
    EXPECT_EQ(driver.FindAll("InfoPanel/sold").size(), 1u);
    EXPECT_TRUE(driver.FindAll("InfoPanel/text").empty());
    driver.Run("tap Undo\nexpect gold == 0\nexpect board.22 == bread_05");
    EXPECT_EQ(driver.FindAll("InfoPanel/text").size(), 1u);
    driver.Run("tap Sell\nexpect board.22 == bread_05\nwait 0.6\ntap Sell\ntap-cell 23");
    EXPECT_TRUE(Cell(22).IsVoid());
    EXPECT_FALSE(driver.FindTappable("Undo"));
    ExpectSoundCounts();
}

TEST_F(BoardPlay, AProducerIsOnlySoldWhileOneAsGoodStays) {
    struct Case {
        const char* pieces;
        bool sellable;
    };
    for (const auto [pieces, sellable] : {Case{"basket_04,-", false},
                                          {"basket_04,basket_03", false},
                                          {"basket_04,basket_05", true},
                                          {"camera_04,-", true}}) {
        driver.Run(fmt::format("clear-board\nput 22 {}\ntap-cell 22", pieces));
        EXPECT_EQ(static_cast<bool>(driver.FindTappable("Sell")), sellable) << pieces;
    }
}

TEST_F(BoardPlay, OneChestUnlocksAtATimeAndDiamondsSkipTheWait) {
    driver.Run("put 22 chest_01,chest_02\ntap-cell 22\ntap StartUnlock\ntap-cell 23");
    EXPECT_FALSE(driver.FindTappable("StartUnlock"));
    EXPECT_GT(Board().GetChestRemainTime(), 0);
    Reload();
    ASSERT_TRUE(Cell(22).IsUnLocking());
    // The panel tells that the chest is opening, and no longer that it is locked.
    driver.Run("tap-cell 22\nexpect-text InfoPanel/text Unlocking");
    EXPECT_EQ(driver.FindAll("InfoPanel/text")[0]->GetComponent<Label>()->Text().find("locked."), std::string::npos);
    // So does the message that floats over it when it is tapped again.
    driver.Run("tap-cell 22");
    EXPECT_FALSE(driver.FindAll("texts/opening").empty());
    EXPECT_TRUE(driver.FindAll("texts/lock").empty());
    driver.Run("tap UnlockNow\nexpect diamond < 50");
    EXPECT_FALSE(Cell(22).IsLock());
}

TEST_F(BoardPlay, PayingForAFixedPieceOpensItsNeighbours) {
    Reload();
    driver.Run("tap-cell 30\ntap Unfix\nexpect diamond == 45");
    EXPECT_TRUE(Cell(30).IsCounted());
    EXPECT_FALSE(Cell(31).IsSeal() || Cell(37).IsSeal());
    EXPECT_TRUE(Cell(38).IsSeal());
    ExpectSoundCounts();
}

TEST_F(BoardPlay, HoldingAProducerMakesUntilTheEnergyIsGone) {
    WarmUpBasket();
    Board().Energy->AddEnergy(3 - Board().Energy->Energy());
    const int free = Board().GetVoidSlotNum();
    driver.Run("hold-cell 32 3\nexpect energy == 0");
    EXPECT_EQ(Board().GetVoidSlotNum(), free - 3);
}

TEST_F(BoardPlay, HintsStartAfterTheFirstOrderAndPreferAFixedTwin) {
    WarmUpBasket();
    const auto wiggles = [](int no) { return Cell(no).GetItem()->GetNode()->Scale().x != 1; };
    driver.Run("put 14 fruit_02,fruit_02,coffee_03,coffee_03");
    Cell(17).GetItem()->SetFixed(true);
    Board().CheckAutoHint();
    driver.Wait(3.5);
    EXPECT_FALSE(wiggles(14) || wiggles(16));

    Board().ClearQuestOk();
    Board().CheckAutoHint();
    driver.Wait(3.5);
    EXPECT_TRUE(wiggles(16) && wiggles(17) && !wiggles(14));
    driver.Wait(8);
    EXPECT_TRUE(wiggles(14) && wiggles(15) && !wiggles(16));
}

TEST_F(BoardPlay, UnderAWindowsDimTheHintRestsWhereItStandsAndTheNextWaits) {
    WarmUpBasket();
    const auto scale = [](int no) { return Cell(no).GetItem()->GetNode()->Scale().x; };
    driver.Run("put 14 fruit_02,fruit_02,coffee_03,coffee_03");
    Cell(17).GetItem()->SetFixed(true);
    Board().ClearQuestOk();
    Board().CheckAutoHint();
    driver.Wait(3.5);
    ASSERT_NE(scale(16), 1);
    driver.Run("tap Merge/TopBar/energy/plus\nwait 1");
    const float held = scale(16);
    driver.Wait(8);
    EXPECT_EQ(scale(16), held);
    EXPECT_EQ(scale(14), 1);
    driver.Run("back\nwait 0.5");
    EXPECT_NE(scale(16), held);
}

TEST_F(BoardPlay, StoredPiecesComeBackAsTheyWere) {
    driver.Run("put 22 chest_01,chest_01,basket_04,basket_05,bread_01");
    Board().UnLockChestBox(&Cell(22));
    Cell(24).GetItem()->SetMakeHP(3, true);
    for (const int no : {22, 23, 24, 26}) driver.Run(fmt::format("drag-cell-to {} InventoryButton\nwait 0.6", no));
    driver.Run("put 22 fruit_01\ndrag-cell-to 22 InventoryButton\nwait 0.6\nexpect board.22 == fruit_01");
    ASSERT_EQ(Player::inst()->xInven->Count(), 4);

    for (const auto& stored : *Player::inst()->xInven) ASSERT_TRUE(Board().SendMergeBoard(*stored));
    EXPECT_EQ(
        std::ranges::count_if(Board().m_listSlot, [](const mgSlot* slot) { return !slot->IsVoid() && slot->IsLock(); }),
        1);
    EXPECT_EQ(Board().GetBoardItem("basket_04")->GetItem()->GetMakeHP(), 3);
    ExpectSoundCounts();
}

TEST_F(BoardPlay, APieceLetGoOffTheBoardGoesBackToItsCell) {
    driver.Run("put 10 fruit_02\nput 17 bread_02\nput 45 bread_01");
    const auto at = [](int no) { return Cell(no).GetNode()->CanvasPosition(); };
    const float pitch = at(18).x - at(17).x;
    const int free = Board().GetVoidSlotNum();
    // Across free cells and out past the left edge; up over the orders; down past the last row.
    for (const auto& [from, to] :
         {std::pair(at(17), at(17) - Vec2{5 * pitch, 0}), std::pair(at(10), at(10) + Vec2{0, 3 * pitch}),
          std::pair(at(45), at(45) + Vec2{pitch, -5 * pitch})}) {
        driver.Drag(from, to);
        driver.Run("wait 0.6");
    }
    driver.Run("expect board.10 == fruit_02\nexpect board.17 == bread_02\nexpect board.45 == bread_01");
    EXPECT_EQ(Board().GetVoidSlotNum(), free);
    // Let go over a free cell, it still moves there.
    driver.Run("drag-cell 10 9\nwait 0.6\nexpect board.9 == fruit_02");
}

TEST_F(BoardPlay, SortingGathersLoosePiecesAndLeavesProducers) {
    driver.Run("put 30 fruit_01,bread_03,basket_04,bread_01");
    Board().OnClickSort();
    driver.Run(
        "wait 1\nexpect board.9 == bread_01\nexpect board.10 == bread_03\nexpect board.11 == fruit_01\nexpect board.32 "
        "== basket_04");
    EXPECT_TRUE(Cell(30).IsVoid());
    Board().OnClickSort();
    EXPECT_EQ(Player::inst()->xSort_dia.AsInt(), 1);
    ExpectSoundCounts();
}

TEST_F(BoardPlay, FloatingTextsRepeatInPlaceAndStayOnScreen) {
    for (const bool consecutively : {false, false, true})
        Board().EffectText("#fixed", Cell(6).Position(), consecutively);
    Board().EffectText("fixed", {});
    Board().EffectText("#inventory_make_lv::7", {});
    driver.Run("wait 0.8\nexpect-text inventory_make_lv \"level 7\"");
    const auto texts = driver.FindAll("texts/fixed");
    ASSERT_EQ(texts.size(), 2);
    EXPECT_LT(texts[0]->Position().x, Cell(6).Position().x);
    driver.Wait(1.2);
    EXPECT_TRUE(driver.FindAll("texts/fixed").empty());
}

TEST_F(BoardPlay, TheSoundsOfMakesAndMergesAreReadOnceTheBoardHasStoodAndNotByThePlay) {
    Audio& audio = Stage::System<Audio>();
    ASSERT_TRUE(audio.Open());
    Reopen();
    driver.Wait(1);
    EXPECT_TRUE(audio.IsLoaded("create"));
    std::set<std::string> ahead;
    for (int step = 0; step <= 12; ++step) {
        const std::string sound = Format("m_combo{0}", step);
        EXPECT_TRUE(audio.IsLoaded(sound)) << sound;
        ahead.insert(sound);
    }
    // Each level of a chain merges to a sound of its own, one of those.
    for (const char* piece : {"bread_01", "bread_04", "bread_07"}) {
        const auto played = static_cast<std::ptrdiff_t>(audio.History().size());
        driver.Run(Format("put 9 {0},{0}\ndrag-cell 9 10\nwait 0.6", piece));
        const auto merged = std::find_if(audio.History().begin() + played, audio.History().end(),
                                         [](const Audio::Played& sound) { return sound.Name.starts_with("m_combo"); });
        ASSERT_NE(merged, audio.History().end()) << piece;
        EXPECT_TRUE(ahead.contains(merged->Name)) << merged->Name;
    }
}

TEST_F(BoardPlay, ShakesEndAtRest) {
    const Vec2 rest = Cell(0).Position();
    Board().ShakeBoard(1, false);
    driver.Wait(0.1);
    Board().ShakeBoard(1, false);
    driver.Wait(0.6);
    EXPECT_LT(Distance(Cell(0).Position(), rest), 1e-4f);
}

}  // namespace
