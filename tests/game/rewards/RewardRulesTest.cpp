#include <gtest/gtest.h>

#include "game/rewards/Extensions_ZoviDivave.h"
#include "game/rewards/RewardQueueItem.h"
#include "game/rewards/ceremony/RewardLayout.h"
#include "game/rewards/ceremony/UI_Panel_RecieveReward/UI_Panel_RecieveReward.h"

namespace {

std::string Ids(const RewardList& rewards) {
    return Reward_SQ::ToDrawnString(Reward_SQ::ToItemList(rewards));
}

TEST(RewardRecords, ABatchIsSavedInItsFixedFormAndReadBack) {
    const RewardPtr chest = Reward_SQ::Make("chest_01", 1);
    chest->paid = true;
    chest->drawn = "bread_02=2";
    const RewardPtr box = Reward_SQ::MakeBox("box_a", {chest});
    box->source = "quest";
    const RewardQueueItem batch{{Reward_SQ::Make("gold", 100), box},
                                RewardQueueType::MiniAlbum,
                                RecieveRewardAniType::none,
                                Json::Object({{"miniAlbumId", "m1"}, {"n", 5}, {"gone", nullptr}})};
    const std::string saved = batch.ToJson().ToString();
    EXPECT_EQ(saved, R"({"rewards":[{"id":"gold","amount":100},{"id":"box_a","amount":1,"source":"quest","inside":[)"
                     R"({"id":"chest_01","amount":1,"paid":true,"drawn":"bread_02=2"}]}],)"
                     R"("type":5,"aniType":2,"extraData":{"miniAlbumId":"m1","n":5}})");

    const RewardQueueItemPtr read = RewardQueueItem::FromJson(Json::Parse(saved));
    EXPECT_EQ(read->ToJson()["rewards"], batch.ToJson()["rewards"]);
    EXPECT_EQ(read->extraData, Json::Object({{"miniAlbumId", "m1"}, {"n", "5"}}));
    EXPECT_TRUE(read->rewards[1]->IsBox());
}

TEST(RewardRecords, DrawnTextsAreReadLeniently) {
    const RewardPtr reward = Reward_SQ::Make("chest_01", 1);
    reward->drawn = "a_01=2,b_03=x,=5,c,d=e=4";
    EXPECT_EQ(Reward_SQ::ToDrawnString(reward->GetDrawnItems()), "a_01=2,b_03=1,d=e=4");
}

TEST(RewardRecords, AmountsHaveShortLabels) {
    const std::pair<int, const char*> cases[] = {{1, ""},      {2, "x2"},      {99, "x99"},
                                                 {150, "150"}, {1500, "1.5K"}, {2'000'000, "2M"}};
    for (const auto& [count, label] : cases) {
        EXPECT_EQ(Extensions_ZoviDivave::RewardAmountToString(*nvItem::Make("gold", count)), label);
    }
}

TEST(RewardLayout, TilesStandInEvenRowsWithBoxesAndPacksLast) {
    const std::pair<int, std::vector<int>> cases[] = {{0, {}}, {5, {5}}, {6, {3, 3}}, {7, {4, 3}}, {11, {4, 4, 3}}};
    for (const auto& [total, rows] : cases) EXPECT_EQ(RewardLayout::CalculateSmartLayout(total), rows);
    EXPECT_EQ(RewardLayout::PreCalculatePositions(7).front(), (Vec2{-216, 72}));
    EXPECT_EQ(RewardLayout::PreCalculatePositions(7).back(), (Vec2{144, -72}));
    // A row of five keeps clear of a phone's sides, and has its full pitch on a wider screen.
    EXPECT_EQ(RewardLayout::PreCalculatePositions(5, 720).front().x, -2 * (720 - 2 * RewardLayout::kSideRoom) / 5);
    EXPECT_EQ(RewardLayout::PreCalculatePositions(5, 960).front().x, -288);
    EXPECT_EQ(RewardLayout::PreCalculatePositions(7, 720).front(), (Vec2{-216, 72}));
    EXPECT_EQ(RewardLayout::kWaitingRow.At(0, 1).position, (Vec2{0, -154}));
    EXPECT_EQ(RewardLayout::kWaitingRow.At(0, 2).position, (Vec2{-11, -160}));

    RewardList rewards;
    for (const char* id : {"ocapack_1", "ui_giftbox_1", "star", "gold"}) rewards.push_back(Reward_SQ::Make(id, 1));
    EXPECT_EQ(Ids(RewardLayout::SortInsideRewards(rewards)), "gold=1,star=1,ui_giftbox_1=1,ocapack_1=1");
    RewardLayout::SortRewards(rewards);
    EXPECT_EQ(Ids(rewards), "star=1,gold=1,ui_giftbox_1=1,ocapack_1=1");
}

TEST(RewardLayout, GoldFliesAsOneToTenIcons) {
    for (const auto& [gold, icons] : {std::pair{50, 1}, {250, 3}, {1000, 10}, {5000, 10}}) {
        EXPECT_EQ(UI_Panel_RecieveReward::CalculateFlyCount(AssetType::gold, gold), icons);
    }
}

}  // namespace
