#include <gtest/gtest.h>

#include "engine/core/Json.h"
#include "game/events/townbingo/uie_TownBingo_Board.h"
#include "game/events/townbingo/uie_TownBingo_Data.h"
#include "game/events/townbingo/uie_TownBingo_Main.h"
#include "game/events/townbingo/uie_TownBingo_RewardList.h"
#include "support/ExpectedErrors.h"

namespace {

using Board = uie_TownBingo_Board;

std::shared_ptr<uie_TownBingo_Data> Parse(std::string_view stages, std::string_view patterns = "{}",
                                          std::string_view rule = R"({"default": {"finishBox": [["chest_03", 1]]}})") {
    return uie_TownBingo_Data::Parse(Json::Parse(stages), Json::Parse(patterns), Json::Parse(rule));
}

TEST(TownBingoData, StagesAreReadUpToTheFirstGapAndEachFaultIsLoggedInOneLine) {
    {
        ExpectedErrors errors;
        const auto data = Parse(R"({
            "stage1": {"size": 3, "kind": 9, "lineReward": [["gold", 100]], "reward": [["energy", 5]]},
            "stage2": {"size": 4, "kind": 8, "lineReward": [["gold", 1], ["gold", 0]]},
            "stage4": {"size": 6, "kind": 9, "lineReward": [["gold", 1]]}
        })");
        EXPECT_EQ(data->StageCount(), 2) << "stage 4 comes after a gap";
        EXPECT_TRUE(data->IsValid());
        EXPECT_EQ(data->GetStage(2)->Lines, 2);
        EXPECT_EQ(data->GetStage(2)->LineRewards[1]->xNum.AsInt(), 1) << "a count below 1 reads as 1";
        EXPECT_EQ(data->GetStage(0), nullptr);
        EXPECT_EQ(data->GetStage(3), nullptr);
        EXPECT_EQ(data->GetBoardStage(3), nullptr) << "no bonus row";
        EXPECT_EQ(data->Rule->FinishBox, "chest_03");
        EXPECT_TRUE(errors.Lines.empty());
    }
    struct Case {
        const char* row;
        const char* message;
    };
    for (const Case c : {
             Case{R"({"size": 6, "kind": 9, "lineReward": [["gold", 1]]})",
                  "uie_bingo_Stage.stage1 is not usable: size 6 (2 ~ 5)"},
             Case{R"({"size": 3, "kind": 10})",
                  "stage1 is not usable: kind 10 > cells 9, no lineReward (the lines to clear are the count of line "
                  "rewards)"},
             Case{R"({"size": 2, "kind": 4, "lineReward": [["g",1],["g",1],["g",1],["g",1],["g",1],["g",1],["g",1]]})",
                  "lineReward 7 > lines 6"},
         }) {
        ExpectedErrors errors;
        const auto data = Parse(std::string(R"({"stage1": )") + c.row + "}");
        EXPECT_FALSE(data->IsValid()) << c.row;
        EXPECT_EQ(data->StageCount(), 1) << "a bad stage stays in the list";
        ASSERT_EQ(errors.Lines.size(), 1u) << c.row;
        EXPECT_TRUE(errors.Mention(c.message)) << errors.Lines[0];
        EXPECT_TRUE(errors.Mention("[TownBingo] "));
    }
    ExpectedErrors errors;
    const auto none = Parse("{}", "{}", "{}");
    EXPECT_FALSE(none->IsValid());
    EXPECT_EQ(none->ErrorCount, 2) << "no stage and no rule";
}

TEST(TownBingoData, ABonusRowNeedsARepeatAndOnlyRemovesTheBonusWhenBad) {
    const char* stage1 = R"("stage1": {"size": 3, "kind": 9, "lineReward": [["gold", 1]]})";
    {
        const auto data = Parse(std::string("{") + stage1 + R"(, "bonus": {"size": 4, "kind": 8, "repeat": 2}})");
        ASSERT_TRUE(data->Bonus);
        EXPECT_TRUE(data->Bonus->IsValid);
        EXPECT_EQ(data->Bonus->Lines, 1) << "a bonus board without line rewards needs one line";
        EXPECT_EQ(data->GetBoardStage(2), data->Bonus.get());
    }
    ExpectedErrors errors;
    const auto data = Parse(std::string("{") + stage1 + R"(, "bonus": {"size": 4, "kind": 8, "repeat": 0}})");
    EXPECT_FALSE(data->Bonus->IsValid);
    EXPECT_TRUE(data->IsValid()) << "the regular stages still run";
    EXPECT_TRUE(errors.Mention("repeat 0 < 1"));
}

TEST(TownBingoData, PatternsNeedASquareMaskAndStagesAndApplyOnlyToTheirStagesOfTheirSize) {
    ExpectedErrors errors;
    const auto data = Parse(R"({
            "stage1": {"size": 4, "kind": 8, "lineReward": [["gold", 1]]},
            "stage2": {"size": 5, "kind": 8, "lineReward": [["gold", 1]]},
            "bonus": {"size": 4, "kind": 8, "repeat": 1}
        })",
                            R"({
            "corner12": {"mask": [1,0,0,1, 0,0,0,0, 0,0,0,0, 1,0,0,1], "stages": "1, 2 x,3", "reward": [["gold", 5]]},
            "twelve": {"mask": [1,1,1,1, 1,1,1,1, 1,1,1,1], "stages": "1"},
            "empty": {"mask": [0,0,0,0], "stages": "1"},
            "nowhere": {"mask": [1,0,0,0], "stages": "x"},
            "small": {"mask": [1,1,1, 0,0,0, 0,0,0], "stages": "2"},
            "42": {"mask": [1,1,1,1], "stages": "1"}
        })");
    ASSERT_EQ(data->Patterns.size(), 3u);
    const CBingoPattern& corner = data->Patterns[0];
    EXPECT_EQ(corner.Size, 4);
    EXPECT_EQ(corner.MaskBits, (1 << 0) | (1 << 3) | (1 << 12) | (1 << 15));
    EXPECT_EQ(corner.Stages, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(corner.Look(), "corner");
    EXPECT_EQ(data->Patterns[2].Look(), "") << "an id of digits alone has no look";
    EXPECT_TRUE(errors.Mention("twelve is not usable: a mask of 12 cells is not a square board"));
    EXPECT_TRUE(errors.Mention("uie_bingo_Pattern.empty is not usable: its shape or its stages are empty"));
    EXPECT_TRUE(errors.Mention("uie_bingo_Pattern.nowhere is not usable"));

    EXPECT_EQ(data->GetPatterns(data->GetStage(1)).size(), 1u) << "corner12; 42 is a 2x2 shape";
    EXPECT_TRUE(data->GetPatterns(data->GetStage(2)).empty()) << "stage 2 is 5x5: neither the 4x4 nor the 3x3 shape";
    EXPECT_TRUE(data->GetPatterns(data->Bonus.get()).empty()) << "never on the bonus stage";
}

TEST(TownBingoBoard, NumbersAreSharedOutEvenlyAndTheSeedFixesTheShuffle) {
    struct Case {
        int size, kind;
        std::vector<int> counts;  // of 1, 2, ...
    };
    for (const Case& c : {Case{3, 9, {1, 1, 1, 1, 1, 1, 1, 1, 1}}, Case{3, 4, {3, 2, 2, 2}}, Case{3, 1, {9}},
                          Case{5, 12, {3, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2}}}) {
        const auto board = Board::Create(c.size, c.kind, 812);
        std::vector<int> counts(c.kind, 0);
        for (int cell = 0; cell < board->CellCount(); ++cell) ++counts.at(board->GetNum(cell) - 1);
        EXPECT_EQ(counts, c.counts) << c.size << "x" << c.size << " of kind " << c.kind;
    }
    EXPECT_EQ(Board::Create(5, 25, 7)->Serialize(), Board::Create(5, 25, 7)->Serialize());
    EXPECT_NE(Board::Create(5, 25, 7)->Serialize(), Board::Create(5, 25, 8)->Serialize());
    EXPECT_NE(Board::Create(5, 25, 0)->Serialize(),
              "5|25|0|1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21,22,23,24,25")
        << "a seed of 0 shuffles too";
}

TEST(TownBingoBoard, LinesAreRowsColumnsAndDiagonalsAndAMarkReportsWhatItCompleted) {
    const auto two = Board::Create(2, 4, 1);
    EXPECT_EQ(two->LineCount(), 6);
    EXPECT_EQ(two->GetLineCells(4), (std::vector<int>{0, 3}));
    EXPECT_EQ(two->GetLineCells(5), (std::vector<int>{1, 2}));
    EXPECT_EQ(two->GetLineCells(3), (std::vector<int>{1, 3}));

    auto board = Board::Deserialize("3|9|812|4,7,1,9,2,8,5,3,6", 0b1'1110'1111, 0, 0);
    ASSERT_TRUE(board);
    board->SetPatterns({0b1'0100'0101, 0b1'0000'0000});
    EXPECT_EQ(board->IsPatternDone(1), false) << "the sets come from the caller only";
    const auto [lines, patterns] = board->Mark(4);
    EXPECT_EQ(lines, (std::vector<int>{1, 4, 6, 7}));
    EXPECT_EQ(patterns, (std::vector<int>{0, 1}));
    EXPECT_EQ(board->CellLineDirs(4, board->LineBits()), 15);
    EXPECT_EQ(Board::bitCount(board->CellLineDirs(0, 0xFF)), 3) << "row, column and one diagonal";
    EXPECT_EQ(board->LineCellBits(1 << 1), 0b000'111'000);

    const int marks = board->MarkBits(), done = board->LineBits();
    const auto again = board->Mark(4);
    EXPECT_TRUE(again.first.empty() && again.second.empty());
    EXPECT_EQ(board->MarkBits(), marks);
    EXPECT_EQ(board->LineBits(), done);
    EXPECT_TRUE(board->Mark(9).first.empty() && board->Mark(-1).first.empty());
}

TEST(TownBingoBoard, TheNextNumberIsOneStillOnTheBoardAndStaysUntilTheNextMark) {
    auto board = Board::Create(4, 8, 4242);
    for (int cell = 0; cell < board->CellCount(); ++cell)
        if (board->GetNum(cell) == 5) board->Mark(cell);
    for (int marks = 0; board->DrawNext() != 0; ++marks) {
        const int next = board->DrawNext();
        EXPECT_EQ(board->DrawNext(), next) << "asking again gives the same number";
        EXPECT_NE(next, 5) << "every 5 is marked";
        const auto cells = board->Candidates(next);
        ASSERT_FALSE(cells.empty());
        board->Mark(cells.front());
        ASSERT_LT(marks, 16);
    }
    EXPECT_EQ(board->MarkCount(), 16) << "numbers run out only on a full board";
}

TEST(TownBingoBoard, AutomaticPlayPrefersTheCellThatCompletesThenTheFullestLineThenMoreLines) {
    struct Case {
        const char* why;
        const char* board;
        int marks;
        int pick;
    };
    // Every 1 is a candidate; the marked cells decide.
    for (const Case& c : {
             Case{"cell 5 completes row 1", "3|2|1|1,2,2,2,2,1,2,2,2", 0b000'011'000, 5},
             Case{"cell 8 lies on a line with a mark", "3|2|1|1,2,2,2,2,2,2,2,1", 0b010'000'000, 8},
             Case{"the middle is on four open lines, cell 1 on two", "3|2|1|2,1,2,2,1,2,2,2,2", 0, 4},
             Case{"a full tie keeps the lower cell", "3|2|1|2,1,2,1,2,2,2,2,2", 0, 1},
             Case{"no candidate", "3|2|1|2,2,2,2,2,2,2,2,2", 0, -1},
         }) {
        const auto board = Board::Deserialize(c.board, c.marks, 0, 0);
        ASSERT_TRUE(board) << c.why;
        EXPECT_EQ(board->AutoPick(1), c.pick) << c.why;
    }
}

TEST(TownBingoBoard, ASavedBoardComesBackOnlyWhenItIsABoard) {
    const auto board = Board::Create(5, 12, 99);
    const auto back = Board::Deserialize(board->Serialize(), 0b1011, 0b1, 0b10);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->Serialize(), board->Serialize());
    EXPECT_EQ(back->MarkBits(), 0b1011);
    EXPECT_EQ(back->LineBits(), 0b1);
    EXPECT_EQ(back->PatternBits(), 0b10);
    for (const char* text :
         {"", "3|9|1", "3|9|1|1,2,3,4,5,6,7,8,9|0", "0|1|1|", "3|9|1|1,2,3,4,5,6,7,8", "3|9|1|1,2,3,4,x,6,7,8,9",
          "3|9|s|1,2,3,4,5,6,7,8,9",
          // Beyond the 32-bit sets, and numbers that could never be drawn.
          "7|9|1|1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1",
          "6|9|1|1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1", "3|9|1|1,2,3,4,5,6,7,8,10",
          "3|9|1|0,2,3,4,5,6,7,8,9", "3|9|1|-1,2,3,4,5,6,7,8,9", "3|10|1|1,2,3,4,5,6,7,8,9", "2|0|1|1,1,1,1"}) {
        EXPECT_EQ(Board::Deserialize(text, 0, 0, 0), nullptr) << text;
    }
    const auto trimmed = Board::Deserialize("2|4|1|1,2,3,4", -1, -1, 0);
    ASSERT_TRUE(trimmed);
    EXPECT_EQ(trimmed->MarkBits(), 0b1111) << "set bits beyond the board are dropped";
    EXPECT_EQ(trimmed->LineBits(), 0b11'1111);
}

TEST(TownBingoPayout, EachGroupLeavesFromItsPlaceInTurnAndOlderHeldItemsGoFirst) {
    using From = EBingoRewardFrom;
    const auto item = [](const char* id, int n) { return nvItem::Make(id, n); };
    const auto source = [](From from, std::vector<nvItemPtr> items) {
        return CBingoRewardSrc{.From = from, .No = 1, .Items = std::move(items)};
    };
    const auto place = [](const CBingoRewardSrc& s) { return Vec2{static_cast<float>(s.From) + 1, 0}; };
    const auto all = [](const std::vector<nvItemPtr>& items) { return items; };
    const nvItemPtr gold = item("gold", 100), energy = item("energy", 10), chest = item("chest_01", 1),
                    jewel = item("diamond", 5), old = item("gold", 7);
    struct Case {
        const char* what;
        std::vector<nvItemPtr> held;
        bool box;
        std::vector<CBingoRewardSrc> sources;
        std::vector<float> delays;
        std::vector<float> places;  // the x of each start: 0 for none
    };
    const std::vector<Case> cases = {
        {"one line", {gold}, false, {source(From::Line, {gold})}, {0}, {1}},
        {"a line and the stage",
         {gold, chest},
         false,
         {source(From::Line, {gold}), source(From::Stage, {chest})},
         {0, 0.5f},
         {1, 4}},
        {"two lines and the stage",
         {gold, energy, chest},
         false,
         {source(From::Line, {gold}), source(From::Line, {energy}), source(From::Stage, {chest})},
         {0, 0.06f, 0.56f},
         {1, 1, 4}},
        {"an extra line alone stays with the board", {jewel}, false, {source(From::Extra, {jewel})}, {0}, {2}},
        {"the last stage: the box with the stage group, the extra line 1.6 s and the cue lead later",
         {gold, energy, jewel},
         true,
         {source(From::Line, {gold}), source(From::Pattern, {energy}), source(From::Extra, {jewel})},
         {0, 0.06f, 2.41f, 0.56f},
         {1, 3, 2, 5}},
        {"older held items first, from nowhere",
         {old, old, gold},
         false,
         {source(From::Line, {gold})},
         {0, 0.06f, 0.12f},
         {0, 0, 1}},
        {"sources that do not match pay all from nowhere",
         {gold, chest},
         false,
         {source(From::Line, {energy})},
         {0, 0.06f},
         {0, 0}},
    };
    for (const Case& c : cases) {
        const std::vector<nvItemPtr> box = c.box ? std::vector<nvItemPtr>{chest} : std::vector<nvItemPtr>{};
        const CBingoPayoutPlan plan = uie_TownBingo_Main::PlanPayout(c.held, box, &c.sources, place, {}, 0.25f, all);
        EXPECT_EQ(plan.pay.size(), c.held.size()) << c.what;
        ASSERT_EQ(plan.delays.size(), c.delays.size()) << c.what;
        for (size_t i = 0; i < c.delays.size(); ++i) {
            EXPECT_NEAR(plan.delays[i], c.delays[i], 1e-4) << c.what << ", slot " << i;
            EXPECT_EQ(plan.positions[i].x, c.places[i]) << c.what << ", slot " << i;
        }
    }
    const std::vector<CBingoRewardSrc> none;
    const CBingoPayoutPlan plain = uie_TownBingo_Main::PlanPayout({gold, chest}, {}, &none, {}, {}, 0, all);
    EXPECT_EQ(plain.pay.size(), 2u);
    EXPECT_EQ(plain.positions[1].x, 0) << "without positions nothing has a place";
}

TEST(TownBingoRewardList, PercentsKeepUpToFourDecimalsRoundHalvesToEvenAndDropTrailingZeros) {
    for (const auto& [percent, text] : std::vector<std::pair<double, std::string>>{{12.5, "12%"},
                                                                                   {10, "10%"},
                                                                                   {9.96, "10%"},
                                                                                   {5, "5%"},
                                                                                   {2.25, "2.2%"},
                                                                                   {2.35, "2.4%"},
                                                                                   {0.5, "0.5%"},
                                                                                   {0.0123, "0.012%"},
                                                                                   {0.00012, "0.0001%"},
                                                                                   {0.00009, "<0.0001%"},
                                                                                   {0, "0%"},
                                                                                   {-3, "0%"}})
        EXPECT_EQ(uie_TownBingo_RewardList::FormatPercent(percent), text) << percent;
}

}  // namespace
