#include <gtest/gtest.h>

#include <set>

#include "engine/core/Json.h"
#include "framework/foundation/random/nvWell512.h"
#include "game/events/treasurehunt/CTreasureHuntEventManager.h"
#include "game/events/treasurehunt/TreasureHuntGate.h"
#include "game/events/treasurehunt/TreasureHuntRules.h"

namespace {

using namespace TreasureHuntRules;

TEST(TreasureHuntRules, ThemesWrapAfterTheLastRowAndARepeatKeepsItsTheme) {
    std::vector<int> played;
    int theme = 0;
    for (int run = 0; run < 5; ++run) {
        theme = NextTheme(theme, false);
        played.push_back(RowOfTheme(theme, 3));
    }
    EXPECT_EQ(played, (std::vector<int>{1, 2, 3, 1, 2}));
    EXPECT_EQ(NextTheme(4, true), 4);
    EXPECT_EQ(RowOfTheme(0, 3), 1) << "a fresh event plays the first row";
    EXPECT_EQ(RowOfTheme(-2, 3), 1);
    EXPECT_EQ(RowOfTheme(5, 0), 1) << "no rows divide nothing";
    EXPECT_EQ(ThemeKey(2), "hunt_event_2");
}

TEST(TreasureHuntRules, ItemProgressAppendsTurnsFoundAndNeverWritesAnItemTwice) {
    struct Case {
        const char* before;
        int width, height, position;
        bool found;
        const char* after;
    };
    for (const Case& c : {
             Case{"", 1, 2, 7, false, "1_2_7_x"},
             Case{"1_2_7_x/2_2_0_x", 1, 2, 7, true, "1_2_7_o/2_2_0_x"},
             Case{"1_2_7_x/2_2_0_x", 2, 2, 0, false, "1_2_7_x/2_2_0_x"},
             Case{"1_2_7_o", 1, 2, 7, false, "1_2_7_o"},
             Case{"1_2_7_x", 1, 1, 3, false, "1_2_7_x/1_1_3_x"},
             // "1_1_7_" is also the tail of "11_1_7_": only a whole entry counts.
             Case{"11_1_7_x", 1, 1, 7, true, "11_1_7_x/1_1_7_o"},
         }) {
        EXPECT_EQ(AddItemProgress(c.before, c.width, c.height, c.position, c.found), c.after) << c.before;
    }
    EXPECT_TRUE(ExistItemByPosIndex("1_2_7_x/2_2_0_o", 0));
    EXPECT_FALSE(ExistItemByPosIndex("1_2_7_x/2_2_0_o", 2));
    EXPECT_FALSE(ExistItemByPosIndex("1_2_7", 7)) << "an entry of three parts is no entry";

    const std::vector<ItemEntry> entries = ParseItemProgress("1_2_7_o/bad/2_2_0_x/3_1");
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_TRUE(entries[0].found);
    EXPECT_EQ(entries[1].width, 2);
    EXPECT_FALSE(entries[1].found);
}

TEST(TreasureHuntRules, BlockProgressKeepsBreakingOrderAndDropsWhatIsNotACell) {
    EXPECT_EQ(AddBlockProgress(AddBlockProgress("", 3, 0), 0, 5), "3:0_0:5");
    EXPECT_EQ(ParseBlockProgress("3:0_0:5"), (std::vector<Cell>{{3, 0}, {0, 5}}));
    EXPECT_EQ(ParseBlockProgress("1:1_x:2_3_-1:4_2:2:2_99999999:1_4:0"), (std::vector<Cell>{{1, 1}, {4, 0}}));
    EXPECT_TRUE(ParseBlockProgress("").empty());
}

TEST(TreasureHuntRules, AnUnpaidRewardRoundTripsAndSettledOrBrokenTextsPayNothing) {
    const std::string text = UnpaidText(*nvItem::Make("diamond", 20));
    EXPECT_EQ(text, R"([["diamond",20,"",""]])");
    const std::vector<nvItemPtr> items = ParseUnpaid(text);
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0]->xID.AsString(), "diamond");
    EXPECT_EQ(items[0]->xNum.AsInt(), 20);
    for (const char* nothing : {"", "settled", "[[", "{}", "[[\"\",3]]"})
        EXPECT_TRUE(ParseUnpaid(nothing).empty()) << nothing;
}

TEST(TreasureHuntRules, BlockPicturesRepeatWithTheirSeedAndFollowTheWeights) {
    const std::vector<nvItemPtr> blocks{nvItem::Make("a", 1, "60"), nvItem::Make("b", 1, "0"),
                                        nvItem::Make("c", 1, "")};
    const std::vector<std::string> first = DrawBlockPictures(blocks, 36, 417);
    EXPECT_EQ(DrawBlockPictures(blocks, 36, 417), first);
    EXPECT_NE(DrawBlockPictures(blocks, 36, 418), first);
    EXPECT_EQ(std::set<std::string>(first.begin(), first.end()), (std::set<std::string>{"a", "b", "c"}));
    EXPECT_EQ(DrawBlockPictures({nvItem::Make("only")}, 3, 5), (std::vector<std::string>(3, "only")));
    EXPECT_EQ(DrawBlockPictures({}, 2, 5), (std::vector<std::string>(2, kDefaultBlock)));
}

/// Whether the placed items lie on the grid and on no other.
bool Valid(int columns, int rows, const std::vector<Footprint>& items, const std::vector<int>& positions) {
    std::vector<bool> taken(columns * rows);
    for (size_t n = 0; n < items.size(); ++n) {
        const int x = positions[n] % columns, y = positions[n] / columns;
        if (positions[n] < 0 || x + items[n].width > columns || y + items[n].height > rows) return false;
        for (int i = 0; i < items[n].width; ++i)
            for (int j = 0; j < items[n].height; ++j) {
                if (taken[x + i + (y + j) * columns]) return false;
                taken[x + i + (y + j) * columns] = true;
            }
    }
    return true;
}

TEST(TreasureHuntPlacement, EveryArrangementFoundFitsAndTheImpossibleFailsWithinItsBudget) {
    struct Case {
        const char* name;
        int columns, rows;
        std::vector<Footprint> items;
        bool placed;
    };
    const std::vector<Footprint> tight{{2, 2}, {1, 1}, {1, 1}, {1, 1}, {1, 1}, {1, 1}};
    for (const Case& c : {
             Case{"3x3 with a 2x2 and five 1x1", 3, 3, tight, true},
             Case{"a 2x1 beside a 1x2", 2, 2, {{2, 1}, {1, 2}}, false},
             Case{"a full row of 2x1", 4, 1, {{2, 1}, {2, 1}}, true},
             Case{"too big for the grid", 3, 3, {{4, 1}}, false},
             // Nine 2x2 cannot share a 5x5 grid: the search gives up rather than trying every order.
             Case{"nine 2x2 on 5x5", 5, 5, std::vector<Footprint>(9, {2, 2}), false},
         }) {
        for (uint32_t seed = 1; seed <= 40; ++seed) {
            nvWell512 random(seed);
            const PlaceResult result = PlaceItems(c.columns, c.rows, {}, c.items, random, 5000);
            ASSERT_EQ(result.placed, c.placed) << c.name << " seed " << seed;
            EXPECT_LE(result.steps, 5001) << c.name;
            if (c.placed) EXPECT_TRUE(Valid(c.columns, c.rows, c.items, result.positions)) << c.name;
        }
    }
    // Cells taken already are kept free of new items.
    nvWell512 random(7);
    std::vector<bool> taken(9, true);
    taken[8] = false;
    const PlaceResult last = PlaceItems(3, 3, taken, {{1, 1}}, random);
    ASSERT_TRUE(last.placed);
    EXPECT_EQ(last.positions, std::vector<int>{8});
}

/// A theme of one gate on a 3x3 grid hiding a 2x2 item and two 1x1 items.
CTreasureHuntEventManager SmallTables() {
    CTreasureHuntEventManager tables;
    tables.Load(Json::Parse(R"({"hunt_event_1": {"weekIndex": 1, "gateList": [["g1", 1]], "reward": [["gold", 50]]}})"),
                Json::Parse(R"({"g1": {"prefab_index": 0, "block": [["rock", 1, "", ""]],
                                       "needItem": [["big", 1], ["small", 2]]}})"),
                Json::Parse(R"({"0": {"col": 3, "row": 3}})"),
                Json::Parse(R"({"big": {"width": 2, "height": 2}, "small": {"width": 1, "height": 1, "kind": 1}})"),
                Json::Parse(R"({"cat": {"items": [["small", 2], ["big", 1]]}})"));
    return tables;
}

TEST(TreasureHuntGate, ASavedGateIsRestoredAsItWasAndNothingNewIsPlaced) {
    const CTreasureHuntEventManager tables = SmallTables();
    const CTreasureHuntGate& record = tables.GetCurEvent(1)->xGateList.at(0);
    ASSERT_TRUE(tables.FindCurCat(record));
    nvWell512 random(3);
    std::vector<std::string> logs;
    std::string items;
    TreasureHuntGate gate;
    ASSERT_TRUE(gate.Build(tables, record, items, "", 9, random, logs));
    EXPECT_TRUE(logs.empty());
    ASSERT_EQ(ParseItemProgress(items).size(), 3u);
    EXPECT_EQ(gate.Items()[0].size.width, 2) << "the largest is placed first, but the gate keeps its order";

    std::string again = AddItemProgress(items, 1, 1, gate.Items()[1].position, true);
    const std::string saved = again;
    TreasureHuntGate reopened;
    const int cell = gate.Items()[2].position;
    ASSERT_TRUE(reopened.Build(tables, record, again, AddBlockProgress("", cell % 3, cell / 3), 9, random, logs));
    EXPECT_EQ(again, saved);
    EXPECT_TRUE(logs.empty());
    for (int n = 0; n < 3; ++n) EXPECT_EQ(reopened.Items()[n].position, gate.Items()[n].position);
    EXPECT_TRUE(reopened.Items()[1].found);
    EXPECT_FALSE(reopened.IsCovered(cell % 3, cell / 3));
    EXPECT_EQ(reopened.Findable(), std::vector<int>{2}) << "the block over the other small item is broken";
}

TEST(TreasureHuntGate, SavedEntriesThatDoNotFitAreSkippedAndTheirItemsHiddenAgain) {
    const CTreasureHuntEventManager tables = SmallTables();
    const CTreasureHuntGate& record = tables.GetCurEvent(1)->xGateList.at(0);
    for (const char* saved : {
             "2_2_99_x/1_1_-4_x/1_1_2_o",  // off the grid
             "2_2_2_x/1_1_0_x",            // a 2x2 from the last column runs off the edge
             "2_2_0_x/1_1_4_x/1_1_1_o",    // the small ones lie on the big one
             "3_3_0_x/1_1_8_o/1_1_8_x",    // no item of that size; two on one cell
             "junk/1_1_x_x/_/////",
         }) {
        nvWell512 random(11);
        std::vector<std::string> logs;
        std::string items = saved;
        TreasureHuntGate gate;
        ASSERT_TRUE(gate.Build(tables, record, items, "0:0_7:7_-1:2_3:3", 1, random, logs)) << saved;
        std::vector<int> positions;
        for (const TreasureHuntGateItem& item : gate.Items()) positions.push_back(item.position);
        std::vector<Footprint> sizes;
        for (const TreasureHuntGateItem& item : gate.Items()) sizes.push_back(item.size);
        EXPECT_TRUE(Valid(3, 3, sizes, positions)) << saved;
        EXPECT_EQ(ParseItemProgress(items).size(), 3u) << saved << " -> " << items;
        EXPECT_FALSE(gate.IsCovered(0, 0));
        EXPECT_EQ(gate.CoveredCells().size(), 8u) << "cells off the grid break nothing";
        // The repaired text restores the same gate with no more repairs.
        std::vector<std::string> again;
        std::string repaired = items;
        TreasureHuntGate reopened;
        ASSERT_TRUE(reopened.Build(tables, record, repaired, "", 1, random, again));
        EXPECT_TRUE(again.empty()) << saved;
        EXPECT_EQ(repaired, items);
    }
}

TEST(TreasureHuntGate, ItemsWithNoRoomLeftCountAsFoundSoTheGateCanStillBeCleared) {
    // A 2x2 grid cannot hold the 2x2 item and both small ones.
    CTreasureHuntEventManager tables;
    tables.Load(Json::Parse(R"({"hunt_event_1": {"weekIndex": 1, "gateList": [["g1", 1]], "reward": [["gold", 50]]}})"),
                Json::Parse(R"({"g1": {"prefab_index": 0, "block": [["rock", 1, "", ""]],
                                       "needItem": [["small", 2], ["big", 1]]}})"),
                Json::Parse(R"({"0": {"col": 2, "row": 2}})"),
                Json::Parse(R"({"big": {"width": 2, "height": 2}, "small": {"width": 1, "height": 1, "kind": 1}})"),
                Json::Parse(R"({"cat": {"items": [["small", 2], ["big", 1]]}})"));
    const CTreasureHuntGate& record = tables.GetCurEvent(1)->xGateList.at(0);
    for (uint32_t seed = 1; seed <= 10; ++seed) {
        nvWell512 random(seed);
        std::vector<std::string> logs;
        std::string items;
        TreasureHuntGate gate;
        ASSERT_TRUE(gate.Build(tables, record, items, "", 1, random, logs));
        ASSERT_FALSE(logs.empty());
        EXPECT_EQ(logs[0], "배치할 수 없는 아이템이 존재합니다!");
        // The largest goes first and takes the grid; the small ones are counted found with no place.
        EXPECT_EQ(gate.Items()[2].position, 0);
        EXPECT_FALSE(gate.Items()[2].found);
        for (int n = 0; n < 2; ++n) {
            EXPECT_EQ(gate.Items()[n].position, -1);
            EXPECT_TRUE(gate.Items()[n].found);
        }
        EXPECT_EQ(items, AddItemProgress("", 2, 2, 0, false)) << "only the placed item is saved";
        EXPECT_FALSE(gate.AllFound());
        for (const Cell& cell : gate.CoveredCells()) gate.Uncover(cell.x, cell.y);
        EXPECT_EQ(gate.Findable(), std::vector<int>{2}) << "the small ones are never dug up again";

        // A later build restores the same gate and saves nothing more.
        std::string again = items;
        TreasureHuntGate reopened;
        std::vector<std::string> more;
        ASSERT_TRUE(reopened.Build(tables, record, again, "", 1, random, more));
        EXPECT_EQ(again, items);
        EXPECT_EQ(reopened.Items()[2].position, 0);
        EXPECT_TRUE(reopened.Items()[0].found && reopened.Items()[1].found);
    }
}

}  // namespace
