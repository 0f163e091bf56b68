#include <gtest/gtest.h>

#include "driver/Driver.h"
#include "engine/core/Format.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Label.h"
#include "framework/foundation/containers/nvEncryptDictionary.h"
#include "game/events/common/nvUIEventCenter.h"
#include "game/events/common/nvUIEventHooks.h"
#include "game/events/townbingo/uie_TownBingo_Main.h"
#include "game/events/townbingo/uie_TownBingo_PackageLog.h"
#include "support/ExpectedErrors.h"

namespace {

using Main = uie_TownBingo_Main;

/// A live run of the bingo, started in test mode with no notice.
Main& StartRun(Driver& driver) {
    driver.Run("skip-intro\nlevel 8\nwait 1\ndismiss-popups");
    nvUIEventCenter::inst()->SetDeviceTestMode(true);
    driver.Run("tap Town\nwait 2\nexpect-event TownBingo State == Play");
    auto* main = dynamic_cast<Main*>(nvUIEventCenter::inst()->GetEventMain("TownBingo"));
    if (!main) throw std::runtime_error("the bingo has no live main");
    return *main;
}

/// A board of one number everywhere, so that any cell takes the drawn number, loaded as the game loads a save. A board
/// of another seed is drawn anew.
void LoadBoard(Main& main, int stage, int size, int seed = 7) {
    std::string cells;
    for (int cell = 0; cell < size * size; ++cell) cells += cell ? ",1" : "1";
    main.SetIntDB(Main::kStage, stage);
    main.SetStringDB(Main::kBoard, std::to_string(size) + "|1|" + std::to_string(seed) + "|" + cells);
    for (const char* key : {Main::kMark, Main::kLineDone, Main::kPatternDone, Main::kStageClear}) main.SetIntDB(key, 0);
    main.SetIntDB(Main::kPendingNum, 1);
    main.UIEvent_Init();
    ASSERT_TRUE(main.Board());
    ASSERT_EQ(main.Board()->Size(), size);
}

int Gold(Driver& driver) {
    return driver.State()["gold"].AsInt();
}

std::vector<std::string> Ids(const std::vector<nvItemPtr>& items) {
    std::vector<std::string> ids;
    for (const nvItemPtr& item : items) ids.push_back(item->ToString() + " x" + std::to_string(item->xNum.AsInt()));
    return ids;
}

TEST(TownBingo, BallsAreSpentFreeBeforeBoughtAndARefusedMarkChangesNothing) {
    Driver driver;
    Main& main = StartRun(driver);
    EXPECT_EQ(main.StageNo(), 1);
    EXPECT_EQ(main.GetIntDB(EventKey::MaxProgress), 3) << "the lobby button shows the stages";
    LoadBoard(main, 1, 3);
    main.SetIntDB(EventKey::Item, 3);
    main.SetIntDB(EventKey::RunBought, 2);
    EXPECT_EQ(main.FreeBall(), 1);

    EXPECT_FALSE(main.MarkCell(-1));
    EXPECT_FALSE(main.MarkCell(9));
    main.SetIntDB(Main::kPendingNum, 2);
    EXPECT_FALSE(main.MarkCell(0)) << "the cell does not carry the drawn number";
    main.SetIntDB(Main::kPendingNum, 1);
    EXPECT_EQ(main.GetItem(), 3);
    EXPECT_EQ(main.GetIntDB(Main::kBallUsed), 0);

    ASSERT_TRUE(main.MarkCell(4));
    EXPECT_FALSE(main.MarkCell(4)) << "marked already";
    EXPECT_EQ(main.GetIntDB(Main::kBallPaidUsed), 0) << "the free ball goes first";
    ASSERT_TRUE(main.MarkCell(0));
    EXPECT_EQ(main.GetIntDB(Main::kBallPaidUsed), 1);
    ASSERT_TRUE(main.MarkCell(8));
    EXPECT_EQ(main.GetIntDB(Main::kBallPaidUsed), 2);
    EXPECT_EQ(main.GetItem(), 0);
    EXPECT_FALSE(main.MarkCell(1)) << "no ball left";
    EXPECT_EQ(main.GetIntDB(Main::kMark), 0b1'0001'0001);
    EXPECT_EQ(main.GetIntDB(Main::kBallUsed), 3);
    EXPECT_EQ(main.GetIntDB(Main::kStageBall), 3);
}

TEST(TownBingo, LinesStagesAndTheFinishAreHeldThenPaidOnceInOneCeremony) {
    Driver driver;
    Main& main = StartRun(driver);
    main.SetIntDB(EventKey::Item, 100);
    LoadBoard(main, 1, 3);
    for (const int cell : {0, 1}) ASSERT_TRUE(main.MarkCell(cell));
    const auto line = main.MarkCell(2);
    ASSERT_TRUE(line);
    EXPECT_EQ(line->Lines, (std::vector<int>{0}));
    EXPECT_TRUE(line->StageClear);
    EXPECT_FALSE(line->Finish);
    EXPECT_EQ(Ids(line->Rewards), (std::vector<std::string>{"gold x100", "energy x20"}));
    ASSERT_EQ(line->Sources.size(), 2u);
    EXPECT_EQ(line->Sources[0].From, EBingoRewardFrom::Line);
    EXPECT_EQ(line->Sources[1].From, EBingoRewardFrom::Stage);
    EXPECT_EQ(Ids(Main::UnpaidRewards(*main.xEventData)), Ids(line->Rewards)) << "held in the save, not yet paid";
    EXPECT_EQ(main.PassedStage(), 1);
    EXPECT_TRUE(main.AutoUse().empty()) << "automatic play stops at the clear";

    // Lines past the target draw from the extra table, and never clear again.
    for (const int cell : {3, 4}) ASSERT_TRUE(main.MarkCell(cell));
    const auto extra = main.MarkCell(5);
    ASSERT_TRUE(extra);
    EXPECT_FALSE(extra->StageClear);
    EXPECT_LE(extra->ExtraLines.size(), 1u);
    for (const CBingoRewardSrc& source : extra->Sources) EXPECT_EQ(source.From, EBingoRewardFrom::Extra);

    const int gold = Gold(driver);
    const size_t held = Main::UnpaidRewards(*main.xEventData).size();
    int done = 0;
    main.PayHeldRewards([&] { ++done; });
    EXPECT_FALSE(main.HasUnpaidRewards());
    EXPECT_EQ(main.GetIntDB(Main::kPaidSeq), 1);
    driver.Run("collect-rewards\nwait 1");
    EXPECT_EQ(done, 1);
    EXPECT_GE(Gold(driver), gold + 100);
    const int paid = Gold(driver);
    main.PayHeldRewards([&] { ++done; });
    EXPECT_EQ(done, 2) << "nothing held: the done action runs at once";
    EXPECT_EQ(main.GetIntDB(Main::kPaidSeq), 1);
    EXPECT_EQ(Gold(driver), paid);
    EXPECT_GE(held, 2u);

    // On to stage 2, then the last stage, whose reward and the final reward go into the box.
    ASSERT_TRUE(main.NextBoard());
    EXPECT_EQ(main.StageNo(), 2);
    EXPECT_FALSE(main.IsStageClear());
    EXPECT_EQ(main.Board()->Size(), 4);
    LoadBoard(main, 3, 5);
    const std::vector<int> rows = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14};
    std::unique_ptr<CBingoMarkResult> last;
    for (const int cell : rows) last = main.MarkCell(cell);
    ASSERT_TRUE(last);
    EXPECT_TRUE(last->Finish);
    EXPECT_TRUE(main.IsFinished());
    EXPECT_EQ(Ids(last->BoxRewards), (std::vector<std::string>{"diamond x20", "diamond x30", "gold x1000"}));
    EXPECT_EQ(Ids(Main::UnpaidBoxRewards(*main.xEventData)), Ids(last->BoxRewards));
    EXPECT_EQ(main.GetIntDB(Main::kBestStage), 3);

    // The bonus boards follow: two of them, then no more.
    ASSERT_TRUE(main.CanNextBoard());
    ASSERT_TRUE(main.NextBoard());
    EXPECT_EQ(main.StageNo(), 4);
    EXPECT_EQ(main.BonusNo(), 1);
    EXPECT_TRUE(main.IsBonusBoard());
    EXPECT_EQ(main.BonusRemain(), 1);
}

TEST(TownBingo, TheEndPaysWhatIsStillHeldOnceAndARepeatKeepsIt) {
    Driver driver;
    Main& main = StartRun(driver);
    main.SetIntDB(EventKey::Item, 10);
    LoadBoard(main, 1, 3);
    for (const int cell : {0, 1, 2}) ASSERT_TRUE(main.MarkCell(cell));
    main.SetIntDB(Main::kFinished, 1);
    main.SetIntDB(Main::kBallPaidUsed, 4);
    const int round = main.Round();

    main.UIEvent_Reset(true);
    EXPECT_EQ(main.Round(), round + 1);
    EXPECT_EQ(main.StageNo(), 1);
    EXPECT_FALSE(main.IsFinished());
    EXPECT_EQ(main.GetIntDB(Main::kBallPaidUsed), 4);
    EXPECT_EQ(Ids(Main::UnpaidRewards(*main.xEventData)), (std::vector<std::string>{"gold x100", "energy x20"}));

    const nvUIEventHook* hook = nvUIEventHooks::TryGet("TownBingo");
    ASSERT_TRUE(hook && hook->Settle && hook->IsTarget);
    EXPECT_TRUE(hook->IsTarget({}));
    const nvUIEventHookContext context{.EventName = "TownBingo", .xEventData = main.xEventData};
    EXPECT_EQ(Ids(hook->Settle(context)), (std::vector<std::string>{"gold x100", "energy x20"}));
    EXPECT_FALSE(main.HasUnpaidRewards());
    EXPECT_TRUE(hook->Settle(context).empty()) << "a second settlement pays nothing";
    EXPECT_TRUE(hook->Settle({}).empty()) << "no save";

    main.UIEvent_Reset(false);
    EXPECT_EQ(main.GetIntDB(Main::kBallPaidUsed), 0) << "a fresh start drops the counters";
}

/// A saved board that does not parse, or that no longer fits its stage (a board of 3 x 3 saved before the stage grew to
/// 4 x 4, which could never reach the stage's lines), is made anew for the same stage; the balls already spent, paid
/// ones among them, stay counted.
TEST(TownBingo, ABrokenSavedBoardIsReplacedByANewBoardOfTheSameStage) {
    Driver driver;
    Main& main = StartRun(driver);
    main.SetIntDB(Main::kStage, 2);
    main.SetIntDB(Main::kBallPaidUsed, 3);
    main.SetIntDB(Main::kBallUsed, 5);
    for (const char* text :
         {"4|8|1|1,2",
          "7|1|1|1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1",
          "3|1|1|1,1,1,1,1,1,1,1,1"}) {
        ExpectedErrors errors;
        main.SetStringDB(Main::kBoard, text);
        main.SetIntDB(Main::kMark, 0b10011);
        main.SetIntDB(Main::kStageBall, 3);
        main.UIEvent_Init();
        EXPECT_EQ(main.GetIntDB(Main::kMark), 0) << text;
        EXPECT_EQ(main.GetIntDB(Main::kStageBall), 0) << text;
        EXPECT_EQ(main.GetIntDB(Main::kBallPaidUsed), 3) << text;
        EXPECT_EQ(main.GetIntDB(Main::kBallUsed), 5) << text;
        EXPECT_TRUE(errors.Mention("the saved board could not be read (stage=2)")) << text;
        ASSERT_TRUE(main.Board());
        EXPECT_EQ(main.Board()->Size(), 4) << text;
        EXPECT_EQ(main.StageNo(), 2);
        EXPECT_EQ(main.GetStringDB(Main::kBoard), main.Board()->Serialize());
    }
}

TEST(TownBingo, RepeatsFollowTheRunsRepeatCount) {
    Driver driver;
    Main& main = StartRun(driver);
    struct Case {
        int count, plays;
        bool repeat;
    };
    for (const Case c : {Case{3, 1, true}, Case{3, 2, false}, Case{1, 0, false}, Case{0, 9, true}}) {
        main.SetIntDB(EventKey::RepeatCount, c.count);
        main.SetIntDB(EventKey::RunPlays, c.plays);
        EXPECT_EQ(main.CanRepeat(), c.repeat) << c.count << " plays allowed, " << c.plays << " made";
    }
}

TEST(TownBingo, ThePackageWindowListensForItsPurchaseOnlyWhileItShows) {
    using Log = uie_TownBingo_PackageLog;
    for (const auto& [product, inapp, mine] :
         std::vector<std::tuple<std::string, std::string, bool>>{{"uie_townbingo", "uie_townbingo", true},
                                                                 {"com.store.uie_townbingo", "uie_townbingo", true},
                                                                 {"uie_townbingo_big", "uie_townbingo", false},
                                                                 {"", "uie_townbingo", false},
                                                                 {"uie_townbingo", "", false}})
        EXPECT_EQ(Log::IsThisPackage(product, inapp), mine) << product << " / " << inapp;

    Driver driver;
    Main& main = StartRun(driver);
    main.OnClickOpenPackage();
    driver.Run("wait 1");
    const auto windows = driver.FindAll("TownBingoPackage");
    ASSERT_EQ(windows.size(), 1u) << "the bingo sells through a window of its own";
    const Ref<Log> log = windows[0]->GetComponentInChildren<Log>();
    ASSERT_TRUE(log);
    EXPECT_EQ(log->Inapp(), "uie_townbingo");
    EXPECT_TRUE(log->IsSubscribed());
    windows[0]->SetActive(false);
    EXPECT_FALSE(log->IsSubscribed()) << "a purchase made while it is hidden is not its own";
    windows[0]->SetActive(true);
    driver.Run("wait 0.1");
    EXPECT_TRUE(log->IsSubscribed());
}

}  // namespace

namespace {

/// A 5x5 board's window blends the rims of its frame, its panels and its plate alone over their solid middles: what
/// lies under them is not drawn.
TEST(TownBingo, TheWindowDrawsLittleUnderItsFrameAndPanels) {
    Driver driver;
    Main& main = StartRun(driver);
    main.OnClickOpenEvent();
    driver.Run("wait-for TownBingo/item\nwait 1");
    LoadBoard(main, 3, 5);
    main.OnRefresh.Raise();
    driver.Run("wait 2");
    const Renderer::Stats stats = Renderer::Prepare();
    // Drawn whole, without the kept picture of the town: some 5.4 screens filled and 4.7 blended, where the frame and
    // the panels blended whole over what lies under them made 8.3 and 7.6.
    EXPECT_LT(stats.filled, 6.f);
    EXPECT_LT(stats.blended, 5.3f);

    // The window alone, the notice over it hidden: the board's plate blends its rim alone over a solid face, which
    // hides the frame's face under it. Some 3.15 screens filled and 2.87 blended, where the plate blended whole over
    // the frame's face made 3.39 and 3.11.
    for (const auto& notice : driver.FindAll("EventNotice")) notice->SetActive(false);
    driver.Run("wait 1");
    const Renderer::Stats alone = Renderer::Prepare();
    EXPECT_LT(alone.filled, 3.3f);
    EXPECT_LT(alone.blended, 3.f);
}

}  // namespace

namespace {

/// On a tablet every board of a run takes the same room, the grown room of a 5x5 board: a 3x3 or 4x4 board in fewer
/// and larger cells with larger numbers, a bonus board as large as the stages' own; the panels of rewards below it stay
/// in the window.
TEST(TownBingo, OnATabletEachBoardTakesTheWholeRoomAndThePanelsStayInTheWindow) {
    DriverOptions options;
    options.launch.screenSize = {1536, 2048};
    Driver driver(options);
    Main& main = StartRun(driver);
    main.OnClickOpenEvent();
    driver.Run("wait-for TownBingo/item\nwait 1");
    struct Case {
        int stage, size, seed;
    };
    const int bonus = main.StageCount() + 1;
    float side = 0, numberShare = 0;
    // A larger board after a smaller one: its further cells are copies of the smaller board's first.
    for (const Case& board : {Case{1, 3, 11}, Case{3, 5, 12}, Case{2, 4, 13}, Case{bonus, 5, 14}}) {
        SCOPED_TRACE(Format("stage {0}, {1}x{1}", board.stage, board.size));
        LoadBoard(main, board.stage, board.size, board.seed);
        main.OnRefresh.Raise();
        driver.Run("wait 1");
        ASSERT_EQ(main.IsBonusBoard(), board.stage == bonus);
        const int cells = board.size * board.size;
        ASSERT_EQ(driver.FindAll(Format("Board/Cell{0}", cells - 1)).size(), 1u) << "the board is drawn anew";
        ASSERT_TRUE(driver.FindAll(Format("Board/Cell{0}", cells)).empty());
        const Rect plate = driver.FindAll("TownBingo/room/plate").at(0)->CanvasBounds();
        if (side == 0) {
            side = plate.width;
            // A phone's plate is 500 units wide.
            EXPECT_GT(side, 540) << "a tablet's board is larger than a phone's";
        }
        // Within a few units: the panels below differ a little in height from stage to stage.
        EXPECT_NEAR(plate.width, side, side * 0.03f);
        EXPECT_NEAR(plate.height, plate.width, 1);
        // The numbers keep their share of the cell.
        const Ref<Node> cell = driver.FindAll(Format("Board/Cell{0}", cells - 1)).at(0);
        const float share = cell->GetComponentInChildren<Label>()->FontSize() / cell->Size().x;
        if (numberShare == 0) numberShare = share;
        EXPECT_NEAR(share, numberShare, numberShare * 0.03f);
        const Rect frame = driver.FindAll("TownBingo/frame").at(0)->CanvasBounds();
        for (const char* panel : {"Lines", "Extra", "BonusReward", "Shapes", "NextBall", "Auto"}) {
            for (const Ref<Node>& shown : driver.FindAll(Format("TownBingo/{0}", panel))) {
                const Rect box = shown->CanvasBounds();
                EXPECT_GE(box.x, frame.x) << panel;
                EXPECT_LE(box.Max().x, frame.Max().x) << panel;
                // The canvas's y goes up.
                EXPECT_LE(box.Max().y, plate.y) << panel << " stands below the board";
            }
        }
    }
}

}  // namespace
