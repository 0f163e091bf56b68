#include <gtest/gtest.h>

#include "driver/Driver.h"
#include "engine/core/Format.h"
#include "engine/ui/CanvasGroup.h"
#include "game/events/common/nvUIEventCenter.h"
#include "game/events/puzzlequest/PuzzleQuestRules.h"
#include "game/events/puzzlequest/uie_PuzzleQuest.h"
#include "game/events/puzzlequest/uie_PuzzleQuest_Main.h"

namespace {

TEST(PuzzleQuestRules, ThemesKeyedByNameAreNumberedInTableOrder) {
    const Json byName = Json::Parse(R"({"harbour": {"puzzle": 6}, "market": {"puzzle": 4}})");
    const Json themes = PuzzleQuestRules::NormaliseThemes(byName);
    EXPECT_EQ(themes.Keys(), (std::vector<std::string>{"tlist1", "tlist2"}));
    EXPECT_EQ(themes["tlist1"]["theme"].AsString(), "harbour");
    EXPECT_EQ(themes["tlist2"]["theme"].AsString(), "market");
    EXPECT_EQ(themes["tlist2"]["puzzle"].AsInt(), 4);

    const Json numbered = Json::Parse(R"({"tlist1": {"theme": "a"}, "b": {"theme": "b"}})");
    EXPECT_EQ(PuzzleQuestRules::NormaliseThemes(numbered), numbered);
    EXPECT_EQ(PuzzleQuestRules::NormaliseThemes(Json()).Count(), 0);
}

TEST(PuzzleQuestRules, ResetMovesToTheNextThemeAndWrapsAfterTheLast) {
    const Json themes = Json::Parse(R"({"tlist1": {}, "tlist2": {}})");
    struct Case {
        int current;
        bool repeat;
        int next;
    };
    for (const Case c : {Case{0, false, 1}, Case{1, false, 2}, Case{2, false, 1}, Case{2, true, 2}, Case{-3, false, 1},
                         Case{7, true, 1}}) {
        EXPECT_EQ(PuzzleQuestRules::NextTheme(themes, c.current, c.repeat), c.next)
            << c.current << (c.repeat ? " repeated" : "");
    }
    EXPECT_EQ(PuzzleQuestRules::NextTheme(Json::Object(), 1, false), 1);
}

TEST(PuzzleQuestRules, ThePiecesRecordKeepsBuyingOrderAndSkipsWhatIsNotAPiece) {
    EXPECT_EQ(PuzzleQuestRules::ParsePieces("4,0,2,"), (std::vector<int>{4, 0, 2}));
    EXPECT_EQ(PuzzleQuestRules::ParsePieces(",,1, x,-2,3"), (std::vector<int>{1, 3}));
    EXPECT_TRUE(PuzzleQuestRules::ParsePieces("").empty());
    EXPECT_TRUE(PuzzleQuestRules::AllBought("2,0,1,", 3));
    EXPECT_FALSE(PuzzleQuestRules::AllBought("0,0,1,", 3));
    EXPECT_FALSE(PuzzleQuestRules::AllBought("0,1,7,", 3));
    EXPECT_FALSE(PuzzleQuestRules::AllBought("", 0)) << "a picture without pieces never clears";
}

/// A live run of the quest, started in test mode with no notice.
uie_PuzzleQuest_Main& StartRun(Driver& driver) {
    driver.Run("skip-intro\nlevel 8\nwait 1\ndismiss-popups");
    nvUIEventCenter::inst()->SetDeviceTestMode(true);
    driver.Run("tap Town\nwait 2\nexpect-event PuzzleQuest State == 5");
    auto* main = dynamic_cast<uie_PuzzleQuest_Main*>(nvUIEventCenter::inst()->GetEventMain("PuzzleQuest"));
    if (!main) throw std::runtime_error("the quest has no live main");
    return *main;
}

TEST(PuzzleQuest, PiecesAreBoughtOncePaidInFullAndAFreePieceNeedsNoPayment) {
    Driver driver;
    uie_PuzzleQuest_Main& main = StartRun(driver);
    main.SetIntDB(uie_PuzzleQuest_Main::kSlot, 2);  // harbour_3: a 3x3 grid whose middle piece is free
    main.SetIntDB(EventKey::Item, 3);
    const std::vector<int> prices = main.PiecePrices();
    ASSERT_EQ(prices.size(), 9u);
    ASSERT_EQ(prices[4], 0);

    EXPECT_TRUE(main.BuyPiece(4));
    EXPECT_EQ(main.GetItem(), 3);
    EXPECT_TRUE(main.BuyPiece(0));
    EXPECT_TRUE(main.BuyPiece(2));
    EXPECT_EQ(main.GetStringDB(uie_PuzzleQuest_Main::kPieces), "4,0,2,");
    EXPECT_EQ(main.GetItem(), 1);
    EXPECT_FALSE(main.BuyPiece(0)) << "bought already";
    EXPECT_FALSE(main.BuyPiece(9)) << "no such piece";
    EXPECT_FALSE(main.BuyPiece(1)) << "costs 2, with 1 held";
    EXPECT_EQ(main.GetStringDB(uie_PuzzleQuest_Main::kPieces), "4,0,2,");
    EXPECT_EQ(main.GetItem(), 1);
    EXPECT_FALSE(main.ClearPuzzle({}, false)) << "pieces are left";
    EXPECT_EQ(main.Slot(), 2);
}

TEST(PuzzleQuest, AClearPaysOnceAndTheFinalRewardOnlyOnceAllIsClear) {
    Driver driver;
    uie_PuzzleQuest_Main& main = StartRun(driver);
    main.SetIntDB(uie_PuzzleQuest_Main::kSlot, 5);
    main.SetIntDB(EventKey::Item, 100);
    EXPECT_FALSE(main.GrantFinalReward(false)) << "one picture is left";
    for (int piece = 0; piece < 12; ++piece) ASSERT_TRUE(main.BuyPiece(piece));
    int shown = 0;
    EXPECT_TRUE(main.ClearPuzzle([&] { ++shown; }, false));
    EXPECT_FALSE(main.ClearPuzzle({}, false)) << "cleared already";
    EXPECT_EQ(main.Slot(), 6);
    EXPECT_EQ(main.GetStringDB(uie_PuzzleQuest_Main::kPieces), "");
    EXPECT_EQ(main.GetIntDB(EventKey::Progress), 6);
    EXPECT_TRUE(main.IsAllClear());
    EXPECT_FALSE(main.BuyPiece(0)) << "nothing is left to buy";
    EXPECT_TRUE(main.GrantFinalReward(true));
    EXPECT_TRUE(main.IsFinish());
    EXPECT_FALSE(main.GrantFinalReward(true));
    driver.Run("collect-rewards\nwait 1");
    EXPECT_EQ(shown, 1);
}

TEST(PuzzleQuest, AResetKeepsTheCountersAndStartsTheNextThemeFromItsFirstPicture) {
    Driver driver;
    uie_PuzzleQuest_Main& main = StartRun(driver);
    EXPECT_EQ(main.ThemeNumber(), 1);
    main.SetIntDB("@Play", 3);
    main.SetIntDB(uie_PuzzleQuest_Main::kSlot, 6);
    main.SetStringDB(uie_PuzzleQuest_Main::kPieces, "1,");
    main.SetFinish();
    main.UIEvent_Reset(true);
    EXPECT_EQ(main.ThemeNumber(), 1) << "a repeat plays the same theme again";
    EXPECT_EQ(main.Slot(), 0);
    EXPECT_FALSE(main.IsFinish());
    EXPECT_EQ(main.GetStringDB(uie_PuzzleQuest_Main::kPieces), "");
    EXPECT_EQ(main.GetIntDB("@Play"), 3);
    EXPECT_TRUE(main.IsReset());
    EXPECT_FALSE(main.IsReset());
    main.UIEvent_Reset(false);
    EXPECT_EQ(main.ThemeName(), "market");
    EXPECT_EQ(main.GetIntDB(EventKey::MaxProgress), 6);
    main.UIEvent_Reset(false);
    EXPECT_EQ(main.ThemeName(), "harbour") << "after the last theme the first comes round again";
    main.SetIntDB(uie_PuzzleQuest_Main::kTheme, 9);
    EXPECT_EQ(main.ThemeNumber(), 1);
    EXPECT_EQ(main.GetIntDB(uie_PuzzleQuest_Main::kTheme), 1) << "the repair is written back";
}

/// What a piece cost flies into it from the currency one item at a time: the piece fades by a share with each and
/// goes with the last, and only then may the picture clear. The window stays while items are in the air.
TEST(PuzzleQuest, ABoughtPieceTakesItsItemsOneByOneAndTheClearWaitsForTheLast) {
    Driver driver;
    uie_PuzzleQuest_Main& main = StartRun(driver);
    main.SetIntDB(uie_PuzzleQuest_Main::kSlot, 4);  // harbour_5: piece 5 costs 3, and is the last one left
    main.SetStringDB(uie_PuzzleQuest_Main::kPieces, "0,1,2,3,4,6,7,8,9,10,11,");
    main.SetIntDB(EventKey::Item, 10);
    driver.Run("dismiss-popups\ntap PuzzleQuestButton\nwait 1\nexpect-text PuzzleQuest/number 5/6");
    const uie_PuzzleQuest& window = *uie_PuzzleQuest::inst;
    driver.Run("tap Pieces/5");
    EXPECT_EQ(main.GetItem(), 7) << "paid at the tap";
    EXPECT_EQ(window.IconsInFlight(), 3);
    driver.Run("back\nwait 0.05");
    EXPECT_TRUE(window.isVisible()) << "the back key waits for the items";
    std::vector<float> alphas;
    for (int frame = 0; frame < 200 && window.IconsInFlight() > 0; ++frame) {
        const std::vector<Ref<Node>> found = driver.FindAll("Pieces/5");
        ASSERT_EQ(found.size(), 1u) << "the piece goes with its last item, not before";
        const Ref<Node>& piece = found.front();
        const float alpha = piece->GetOrAddComponent<CanvasGroup>()->Alpha();
        if (alphas.empty() || alphas.back() != alpha) alphas.push_back(alpha);
        EXPECT_EQ(main.Slot(), 4) << "no clear while items fly";
        driver.Wait(0.02);
    }
    EXPECT_EQ(window.IconsInFlight(), 0);
    ASSERT_EQ(alphas.size(), 3u);
    EXPECT_FLOAT_EQ(alphas[1], 2.0f / 3);
    EXPECT_FLOAT_EQ(alphas[2], 1.0f / 3);
    EXPECT_TRUE(driver.FindAll("Pieces/5").empty());
    EXPECT_EQ(main.Slot(), 5);
    EXPECT_EQ(main.GetItem(), 7) << "the flights cost nothing more";
}

/// A free piece has no items to wait for: it goes the moment it is tapped, and the picture still clears with the last
/// paid piece.
TEST(PuzzleQuest, AFreePieceGoesAtOnceAndLeavesTheClearInReach) {
    Driver driver;
    uie_PuzzleQuest_Main& main = StartRun(driver);
    main.SetIntDB(uie_PuzzleQuest_Main::kSlot, 2);  // harbour_3: piece 4 is free, piece 8 costs 1
    main.SetStringDB(uie_PuzzleQuest_Main::kPieces, "0,1,2,3,5,6,7,");
    main.SetIntDB(EventKey::Item, 1);
    driver.Run("dismiss-popups\ntap PuzzleQuestButton\nwait 1\nexpect-text PuzzleQuest/number 3/6");
    const uie_PuzzleQuest& window = *uie_PuzzleQuest::inst;
    driver.Run("tap Pieces/4");
    EXPECT_EQ(window.IconsInFlight(), 0);
    EXPECT_TRUE(driver.FindAll("Pieces/4").empty()) << "the free piece goes at once";
    EXPECT_EQ(main.GetItem(), 1);
    EXPECT_EQ(main.Slot(), 2) << "a paid piece is left";
    driver.Run("tap Pieces/8");
    for (int frame = 0; frame < 200 && window.IconsInFlight() > 0; ++frame) driver.Wait(0.02);
    EXPECT_TRUE(driver.FindAll("Pieces/8").empty());
    EXPECT_EQ(main.GetItem(), 0);
    EXPECT_EQ(main.Slot(), 3) << "the picture clears with its last paid piece";
}

/// The back key on the list of a theme in progress goes back to the picture being built; only on that picture, or on
/// the list of a theme that is all clear and paid, does it leave the event.
TEST(PuzzleQuest, BackOnTheListReturnsToTheCurrentPicture) {
    Driver driver;
    uie_PuzzleQuest_Main& main = StartRun(driver);
    main.SetIntDB(uie_PuzzleQuest_Main::kSlot, 2);
    driver.Run("dismiss-popups\ntap PuzzleQuestButton\nwait 1\nexpect-text PuzzleQuest/number 3/6");
    const uie_PuzzleQuest& window = *uie_PuzzleQuest::inst;
    driver.Run("tap PuzzleQuest/ListButton\nwait 0.5\nwait-for PuzzleQuest/List\nback\nwait 0.5");
    ASSERT_TRUE(window.isVisible()) << "the list's back key left the event";
    driver.Run("wait-for PuzzleQuest/number\nexpect-text PuzzleQuest/number 3/6");
    EXPECT_TRUE(driver.FindAll("PuzzleQuest/List").empty());
    driver.Run("back\nwait 1");
    EXPECT_FALSE(window.isVisible()) << "the back key on the picture leaves the event";
    // All clear and paid: the list is all there is, and its back key leaves.
    main.SetIntDB(uie_PuzzleQuest_Main::kSlot, main.PuzzleCount());
    main.SetFinish();
    driver.Run("tap PuzzleQuestButton\nwait 1\nwait-for PuzzleQuest/List\nback\nwait 1");
    EXPECT_FALSE(window.isVisible());
}

/// The list: the current picture under the pieces still to buy, and each item of the theme's final reward with a prize
/// of its own, marked once it is paid.
TEST(PuzzleQuest, TheListShowsTheCurrentPicturesPiecesAndEachItemOfTheFinalReward) {
    Driver driver;
    uie_PuzzleQuest_Main& main = StartRun(driver);
    driver.Run("dismiss-popups\ntap PuzzleQuestButton\nwait 1\ntap PuzzleQuest/ListButton\nwait 1");
    const auto prizes = [&] { return driver.FindAll("FinalRewards/Final"); };
    ASSERT_EQ(prizes().size(), main.GetRewardItems(main.ThemeRow(), "reward").size());
    ASSERT_EQ(prizes().size(), 2u);
    for (const Ref<Node>& prize : prizes()) EXPECT_FALSE(prize->FindDeep("FinalDone")->ActiveSelf());
    // The current picture's row shows the pieces still to buy over it; the others show none.
    const auto preview = [&](int slot) {
        const std::vector<Ref<Node>> found = driver.FindAll(Format("Slot{0}/Picture/Preview", slot));
        return found.empty() ? -1 : found.front()->ChildCount();
    };
    EXPECT_EQ(preview(1), 4);
    EXPECT_EQ(preview(2), -1);
    ASSERT_TRUE(main.BuyPiece(2));
    uie_PuzzleQuest::inst->ShowList();
    EXPECT_EQ(preview(1), 3);
    main.SetIntDB(uie_PuzzleQuest_Main::kSlot, 6);
    ASSERT_TRUE(main.GrantFinalReward(false));
    uie_PuzzleQuest::inst->ShowList();
    for (const Ref<Node>& prize : prizes()) EXPECT_TRUE(prize->FindDeep("FinalDone")->ActiveSelf());
}

}  // namespace
