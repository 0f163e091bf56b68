#include <gtest/gtest.h>

#include "driver/Driver.h"
#include "engine/core/Json.h"
#include "game/events/coffeetalk/uie_CoffeeTalkEvent.h"
#include "game/events/coffeetalk/uie_CoffeeTalk_Main.h"
#include "game/events/common/nvUIEventCenter.h"

namespace {

using Ladder = uie_CoffeeTalkEvent::CCoffeeTalkEventItemManager;

Ladder Load(std::string_view rows) {
    Ladder ladder;
    ladder.Load(Json::Parse(rows));
    return ladder;
}

TEST(CoffeeTalkLadder, CountsItsNumberedStepsAndFindsTheFinalPrizeInAnyCase) {
    const Ladder ladder = Load(R"({
        "item_01": {"needItem": [["item_coffee", 5]], "rewardItem": [["gold", 200]]},
        "item_02": {"needItem": [["item_coffee", 8]], "rewardItem": [["energy", 20]]},
        "item_03": {"needItem": [["item_coffee", 0]], "rewardItem": [["chest_01", 1]]},
        "item_FINAL": {"needItem": [["item_coffee", 1]], "rewardItem": [["diamond", 50]]},
        "extra": {"needItem": [], "rewardItem": [["gold", 1]]}
    })");
    EXPECT_EQ(ladder.GetTotalRewardCount(true), 3);
    EXPECT_EQ(ladder.GetTotalRewardCount(false), 4);
    ASSERT_TRUE(ladder.GetFinalRewardItem());
    EXPECT_EQ(ladder.GetFinalRewardItem()->ToString(), "diamond");

    const auto* third = ladder.GetItem(3);
    ASSERT_TRUE(third);
    EXPECT_EQ(third->xID.AsString(), "item_03");
    EXPECT_EQ(third->xNeedItem->xNum.AsInt(), 1) << "a count below 1 reads as 1";
    EXPECT_TRUE(ladder.IsFinalItem(*third));
    EXPECT_FALSE(ladder.IsFinalItem(*ladder.GetItem(1)));
    EXPECT_EQ(ladder.GetItem(4), nullptr);
}

TEST(CoffeeTalkLadder, HasNoFinalPrizeWithoutAFinalRow) {
    const Ladder ladder = Load(R"({"item_01": {"needItem": [["item_coffee", 5]], "rewardItem": [["gold", 200]]}})");
    EXPECT_EQ(ladder.GetTotalRewardCount(false), 1);
    EXPECT_EQ(ladder.GetFinalRewardItem(), nullptr);
}

TEST(CoffeeTalk, AResetKeepsTheStepCountThatTheLobbyButtonShows) {
    Driver driver;
    driver.Run("skip-intro\nlevel 8\nwait 1\ndismiss-popups");
    nvUIEventCenter::inst()->SetDeviceTestMode(true);
    driver.Run("tap Town\nwait 2\nexpect-event CoffeeTalk State == Play");
    auto* main = nvUIEventCenter::inst()->GetEventMain("CoffeeTalk");
    ASSERT_TRUE(main);
    main->SetIntDB(EventKey::Progress, 3);
    for (const bool repeat : {true, false}) {
        main->UIEvent_Reset(repeat);
        EXPECT_EQ(main->GetIntDB(EventKey::Progress), 0);
        EXPECT_EQ(main->GetIntDB(EventKey::MaxProgress), 5) << (repeat ? "a repeat" : "a new run");
    }
}

}  // namespace
