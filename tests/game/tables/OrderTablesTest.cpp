#include "TablesTest.h"
#include "game/tables/orders/CDailyQuestManager.h"
#include "game/tables/orders/CQuestRandItemBoxManager.h"
#include "game/tables/orders/OrderTables.h"

namespace {

using testing::ElementsAre;
using testing::UnorderedElementsAre;

using OrderTables = TablesTest;

std::vector<std::string> IdsOf(const std::vector<CQuest*>& orders) {
    std::vector<std::string> ids;
    for (const CQuest* order : orders) ids.push_back(order->ID);
    return ids;
}

TEST_F(OrderTables, OrdersAreGroupedAndFaultyRowsAreLoggedAndSkipped) {
    ExpectedErrors errors;
    Load(R"({"quest": [["id", "guest", "orderItem"],
        ["3-2-1", "rand", [["tea_02", 0]]], ["3-2", "", []], ["3-2-2", [["guest_04"]], [["tea_03", 2]]],
        ["3-2-1", "", []], ["3-2-0", "guest_05", [["tea_04"]]]]})");
    EXPECT_THAT(errors.Lines, ElementsAre("[3-2] the order id has too few parts", "[3-2-1] the order is listed twice"));

    CQuestManager& orders = *tables->GetQuestManager("main");
    EXPECT_EQ(&orders, tables->QuestManager);
    EXPECT_THAT(IdsOf(orders.GetQuestList(3, 2)), ElementsAre("3-2-1", "3-2-2"));
    EXPECT_FALSE(orders.IsCheckQuest(3, 3));
    EXPECT_EQ(orders.GetQuest("3-2-0")->Guest, "guest_05");
    EXPECT_EQ(orders.GetQuest("3-2-2")->Guest, "guest_04");

    CQuest* first = orders.GetQuest("3-2-1");
    EXPECT_EQ(Describe(first->xOrderItems), "tea_02 x1");
    EXPECT_EQ(std::exchange(first->Guest, "drawn"), "");
    EXPECT_EQ(orders.GetQuestList(3, 2)[0]->Guest, "drawn");
}

TEST_F(OrderTables, AnEventBoardReadsOnlyItsOwnBlock) {
    Load(R"({"mgevent_quest": [["id", "orderItem"],
        ["a_1-1-1", [["x"]]], ["b_1-1-2", [["x"]]], ["note"], ["b_1-1-3", [["x"]]], ["c_1-1-1", [["x"]]], ["b_1-1-4", [["x"]]]]})");
    EXPECT_THAT(IdsOf(tables->GetQuestManager("b")->GetQuestList(1, 1)), ElementsAre("1-1-2", "1-1-3"));
}

TEST_F(OrderTables, SpecialOrdersPairMissionsWithRewards) {
    Load(R"({"quest_special": [["id", "mission", "missionReward", "removeLv", "removeLv2"],
        ["cup", [["cup_04", 3], ["cup_04", 10], ["cup_04", 6]], [["gold"], ["star"], ["energy"]], 5, 9]]})");
    const CQuestEventList* cup = tables->QuestEventManager->GetQuestEvent("cup");
    EXPECT_EQ(cup->MaxNum, 10);
    EXPECT_EQ(cup->RemoveLv, 9);
    EXPECT_EQ(cup->EventList.at(1).ID, "cup-2");
    EXPECT_EQ(cup->EventList.at(1).Reward->ToString(), "star");
}

TEST_F(OrderTables, BoxesDrawExistingPiecesOfTheNextThreeGroups) {
    store->SetInt("Quest_lv", 4);
    store->SetInt("Quest_step", 5);
    Load(
        R"({"book": [["id", "maxLv", "tier"], ["tea", 8, "1st"], ["jam", 6, "3rd"], ["five", 5, "1st"], ["four", 4, "1st"], ["late", 8, "1st"]],
             "quest": [["id", "orderItem"],
                       ["4-4-1", [["late_01"]]], ["4-5-1", [["tea_01"], ["four_01"]]], ["5-1-1", [["jam_01"], ["loose"]]],
                       ["5-2-1", [["five_01"], ["tea_02"]]], ["5-3-1", [["late_01"]]]]})");
    CQuestRandItemBoxManager& boxes = *tables->QuestRandItemBoxManager;

    std::set<std::string> drawn;
    for (int i = 0; i < 400; ++i) drawn.insert({boxes.GetRandItem(1), boxes.GetRandItem(12)});
    EXPECT_THAT(drawn, ElementsAre("jam_01", "jam_06", "tea_01", "tea_08"));
    EXPECT_EQ(boxes.At("tea").Rate, 1000 + 970);
    EXPECT_EQ(boxes.At("jam").Rate, 99);

    std::vector<std::string> choices;
    for (const nvEncrypt& piece : boxes.GetRandItemNum(1, 4)) choices.push_back(piece.AsString());
    EXPECT_THAT(choices, UnorderedElementsAre("tea_02", "jam_02", "five_02"));

    store->SetInt("Quest_lv", 9);
    EXPECT_EQ(boxes.GetRandItem(3), "");
}

TEST_F(OrderTables, DailyChallengesAreDrawnByWeightAmongThoseOpen) {
    Load(R"({"qdaily": [["id", "limitLv", "probability"], ["easy", "3~5", 30], ["hard", "8", 70], ["later", "20", 500]],
             "qdaily_list": [["id", "mission"], ["easy-1", [["merge", 5]]], ["hard-1", []], ["easy-2", []], ["later-1", []], ["stray-1", []], ["easy", []]]})");
    CDailyQuestManager& challenges = *tables->DailyQuestManager;
    EXPECT_EQ(challenges.GetDailyQuest("easy")->size(), 2u);

    std::map<std::string, int> drawn;
    for (int i = 0; i < 1000; ++i) ++drawn[challenges.GetDrawLotsDailyQuest()->QuestID];
    EXPECT_EQ(drawn.size(), 2u);
    EXPECT_NEAR(drawn["easy"], 300, 50);

    playerLevel = 2;
    EXPECT_EQ(challenges.GetDrawLotsDailyQuest(), nullptr);
}

}  // namespace
