#include "TablesTest.h"
#include "game/tables/items/BookTables.h"
#include "game/tables/items/ProducerTables.h"
#include "game/tables/items/RewardTables.h"

namespace {

using testing::AnyOf;
using testing::ElementsAre;

using PieceTables = TablesTest;

constexpr std::string_view kBooks = R"({
    "book": [["id", "category", "maxLv", "tier", "sell", "isBook"],
             ["tea", "item", 8, "2nd", 10, true], ["pot", "make", 10, "make", "", true],
             ["gift", "special", 12, "4th", 1, false], ["odd", "", 3, "1st", 1, false]],
    "bookitem": [["id", "diamond", "bubble"],
                 ["tea_03", "", "soon"], ["tea_04", 77, 66], ["tea_09", "", ""], ["pot_03", "", ""], ["gift_03", "", ""], ["loose", "", ""]],
    "item_level": [["id", "sell", "bubble", "bubble2", "bubble_make", "bubble_ad", "bubble_adRatio", "bubble_adNewItem", "bubble_adRatioNewItem"],
                   [3, 4, 5, 8, 20, true, 12.34, true, 0]]})";

TEST_F(PieceTables, PricesComeFromThePieceOrElseFromItsLevelAndTier) {
    Load(kBooks);
    const std::pair<const char*, int> prices[] = {{"tea_04", 77}, {"tea_03", 8}, {"pot_03", 20},  {"gift_03", 0},
                                                  {"tea_09", 0},  {"loose", 0},  {"absent_03", 0}};
    for (const auto& [piece, price] : prices) EXPECT_EQ(tables->GetPrice(piece).AsInt(), price) << piece;

    EXPECT_EQ(tables->GetBubblePrice("tea_04", 3).AsInt(), 66);
    EXPECT_EQ(tables->GetBubblePrice("tea_03", 3).AsInt(), 5);
    EXPECT_EQ(tables->GetBubblePrice("tea_09", 9).AsInt(), 0);

    const CItemLevel* level = tables->ItemLevelManager->GetLevel(3);
    EXPECT_EQ(level->xBubbleADRate.AsInt(), 1234);
    EXPECT_TRUE(level->xIsBubbleAD.AsBool());
    EXPECT_FALSE(level->xIsBubbleADNewItem.AsBool());
}

TEST_F(PieceTables, TheBookSortsCountsAndSells) {
    Load(kBooks);
    CBookManager& books = *tables->BookManager;
    EXPECT_EQ(books.GetNameSellprice("tea", 3), 40);
    EXPECT_EQ(books.GetSellPrice("tea_05"), 50);
    for (const int price :
         {books.GetNameSellprice("tea", 4), books.GetNameSellprice("pot", 3), books.GetSellPrice("tea")})
        EXPECT_EQ(price, CBookManager::kNoSellPrice);

    EXPECT_EQ(books.GetTotalItemNum(), 18);
    EXPECT_EQ(books.GetTabItemNum("make"), 10);
    EXPECT_TRUE(books.IsNormalItem("gift") && books.IsNormalItem("odd") && !books.IsNormalItem("pot"));
    const CBook* pot = books.GetBook("pot");
    EXPECT_THAT((std::array{pot->SortNo, pot->SortTab, pot->SortMakeTab, books.GetBook("gift")->SortTab}),
                ElementsAre(1, 1, 0, -1));
}

TEST_F(PieceTables, ASecondRegistryOrInitChangesNothing) {
    Load(kBooks);
    Make<GameDataManager>();
    tables->Init();
    RunFrames();
    EXPECT_EQ(GameDataManager::inst(), tables);
    EXPECT_EQ(tables->BookManager->GetMaxLevel("tea"), 8);
}

TEST_F(PieceTables, ARewardListIsDrawnAtEveryLookUp) {
    Load(R"({"bookitem_reward": [["id", "point", "actionMerge", "actionReward"],
        ["gold_02", 5, "", []], ["time_01", 9, "", []], ["pie_06", "", "cat", [["star", 3], ["energy", 7]]]]})");
    CBookItemRewardManager& rewards = *tables->BookItemRewardManager;
    EXPECT_EQ(rewards.GetBookItemReward("gold_02")->Reward, RewardType::Gold);
    EXPECT_FALSE(rewards.GetBookItemReward("time_01")->IsGetPoint());
    EXPECT_EQ(rewards.GetBookItemReward("pie_06")->ActionTabTab, "cat");

    std::set<std::pair<RewardType, int>> drawn;
    for (int i = 0; i < 60; ++i) {
        const CBookItemReward* reward = rewards.GetBookItemReward("pie_06");
        drawn.emplace(reward->Reward, reward->xPoint.AsInt());
    }
    EXPECT_THAT(drawn, ElementsAre(std::pair(RewardType::Energy, 7), std::pair(RewardType::Star, 3)));
}

TEST_F(PieceTables, InstantChestsResolveUpToThreeTimes) {
    Load(
        R"({"chest": [["id", "num", "linkRate", "linkRateLv"],
                       ["lucky_02", -1, "", 0], ["inner_01", -1, "prizes", 5], ["loop_01", -1, "", 0], ["bare_01", -1, "", 0], ["plain_01", 3, "", 0]]})",
        R"({"lucky": [["inner_01", 1, 1, "2"]], "prizes": [["tea_01", 1, 1, "1"], ["tea_05", 1, 4, "5"]], "loop": [["loop_01", 1, 0]]})");
    CChestItemManager& chests = *tables->ChestItemManager;
    int count = 0;
    EXPECT_EQ(chests.ResolveInstantDraw("plain_01", count), "plain_01");
    EXPECT_EQ(count, 1);
    EXPECT_EQ(chests.ResolveInstantDraw("lucky_02", count), "tea_05");
    EXPECT_EQ(count, 4);
    EXPECT_EQ(chests.ResolveInstantDraw("loop_01"), "loop_01");
    EXPECT_THAT(found, ElementsAre("lucky_02", "inner_01", "loop_01", "loop_01", "loop_01"));
    EXPECT_THAT(chests.ResolveInstantDraw("bare_01"), AnyOf("copy_01", "split_01", "time_01"));
}

TEST_F(PieceTables, CauldronsFollowTheDayOnWhichTheSaveBegan) {
    struct Case {
        const char *begun, *drop;
        int price;
    };
    for (const auto [begun, drop, price] :
         {Case{"2023-12-10", "old", 1}, {"2023-12-12", "new", 3}, {"2023-12-13", "new", 4}}) {
        saveBegun = begun;
        Load(R"({"make_lv": [["id", "diamond", "diamond2"], ["ncauldron_04", 3, 4], ["cauldron_04", 1, 2]]})",
             R"({"cauldron": [["old", 1]], "cauldron2": [["new", 1]]})");
        EXPECT_THAT(tables->MakeLevelManager->Keys(), ElementsAre("cauldron_04"));
        EXPECT_EQ(tables->MakeLevelManager->GetMakeLevel("cauldron_04")->xDiamond.AsInt(), price) << begun;
        EXPECT_EQ(nvRivetMng::inst()->GetProbability("cauldron")->sItem, drop) << begun;
    }
}

}  // namespace
