#include "TownTest.h"
#include "engine/animation/Tween.h"
#include "engine/render/Clipping.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/orders/mgQuestReward.h"
#include "game/tables/town/TownTables.h"
#include "game/town/Floors.h"
#include "game/town/floors/CoveredMiddle.h"
#include "game/town/floors/TimedRewardBubbles.h"
#include "game/town/floors/btnMake.h"
#include "game/town/level/uiLevelUp.h"

namespace {

using Decorating = TownTest;

TEST(BoughtList, MatchesWholeNames) {
    EXPECT_TRUE(Floors::IsListed("tree@1,", "tree@1"));
    EXPECT_TRUE(Floors::IsListed("bigtree@1,tree@1,", "tree@1"));
    EXPECT_FALSE(Floors::IsListed("bigtree@1,", "tree@1"));
    EXPECT_FALSE(Floors::IsListed("", "tree@1"));
}

TEST_F(Decorating, ShortGoldBuysNothing) {
    Visit("set M_Gold 19");
    driver.Run("tap f1/Buy\nwait 1");
    EXPECT_EQ(Me().Gold(), 19);
    EXPECT_EQ(Me().GetExp(), 12);
    EXPECT_EQ(Count("f1/Buy"), 3);
}

TEST_F(Decorating, AWholeFloorCostsFifteenPricesAndPaysItsRewardOnce) {
    Visit("set ShopLv_floor 3\nset ShopLv_step 5\nset ShopLv_exp 12\nset M_Gold 100000");
    driver.Run("tap Lift\nwait 1");
    Buy(3);
    driver.Run("tap CompleteFloor/Claim\nwait 6");
    const int gold = Me().Gold(), pieces = Me().xQInven->Count();
    ASSERT_EQ(Me().GetFloor(), 4);
    int levelUps = 0;
    Me().OnLevelUp.Subscribe(&Town(), [&](int) { ++levelUps; });

    for (int step = 1; step <= 5; ++step) {
        ASSERT_EQ(Me().GetFloorStep(), step);
        ASSERT_EQ(Count("f4/Buy"), 3);
        Buy(3);
    }
    driver.Run("back\ntap CompleteFloor/Claim\nwait 6");
    EXPECT_EQ(gold - Me().Gold(), 15 * Floors::Shop("f4")->xDecoPrice.AsInt());
    EXPECT_EQ(Me().xQInven->Count() - pieces, 3);
    EXPECT_EQ(levelUps, 3);
    EXPECT_EQ(Count("f5/Buy"), 3);
    EXPECT_EQ(Town().GetShopGroup()->Scale(), (Vec2{1, 1}));
    EXPECT_EQ(Town().GetShopGroup()->Pivot(), (Vec2{0.5f, 0}));
}

TEST_F(Decorating, TheGrandOpeningWaitsUntilTheFloorsLastStoryIsRead) {
    Visit("set ShopLv_floor 3\nset ShopLv_step 5\nset ShopLv_exp 12\nset M_Gold 100000");
    driver.Run("tap Lift\nwait 1");
    Buy(2);
    Me().xTutStory->RemoveItem("deco_start3-15");
    Buy(1);
    ASSERT_TRUE(Main::IsUIVisible("StoryDialogue"));
    EXPECT_FALSE(Main::IsUIVisible("CompleteFloor"));
    driver.Run("read-story\nwait 1");
    EXPECT_TRUE(Main::IsUIVisible("CompleteFloor"));
}

// The walls and the flooring hide the middle of the room together, and only once they stand in place.
TEST_F(Decorating, ARoomLeavesOutTheMiddleThatItsWallsAndFlooringCover) {
    Visit("set ShopLv_floor 3\nset ShopLv_step 1\nset ShopLv_exp 0\nset M_Gold 100000");
    driver.Run("tap Lift\nwait 1");
    const auto fills = [&](std::string_view floor) {
        return driver.FindAll(Format("Tower/{0}/room", floor)).front()->GetComponent<Image>()->FillsCenter();
    };
    EXPECT_FALSE(fills("f1")) << "a finished floor";
    EXPECT_TRUE(fills("f3")) << "neither is bought";

    const auto buy = [&](std::string_view deco) {
        driver.FindAll(Format("f3/{0}", deco)).front()->GetComponent<btnMake>()->OnClickBuyDeco();
        driver.Run("wait 0.7");
    };
    buy("walls@1");
    EXPECT_TRUE(fills("f3")) << "the walls grow into place, and the flooring is still on sale";
    driver.Run("wait 2");
    EXPECT_TRUE(fills("f3")) << "the walls alone leave the floor's part of the middle showing";
    buy("flooring@1");
    EXPECT_TRUE(fills("f3")) << "the flooring grows into place";
    driver.Run("wait 2");
    EXPECT_FALSE(fills("f3"));

    Node& walls = *driver.FindAll("f3/walls@1/picture").front();
    walls.SetScale(0.9f);
    driver.Run("wait 0.1");
    EXPECT_TRUE(fills("f3")) << "smaller than its place";
    walls.SetScale(1);
    walls.GetComponent<Image>()->SetColor(Color::White().WithAlpha(0.5f));
    driver.Run("wait 0.1");
    EXPECT_TRUE(fills("f3")) << "seen through";
    walls.GetComponent<Image>()->SetColor(Color::White());
    driver.Run("wait 0.1");
    EXPECT_FALSE(fills("f3"));
}

TEST_F(Decorating, AFloorWithNoRewardStillLeadsOn) {
    Floors::Shop("f1")->xRewardItems.clear();
    Visit("set ShopLv_exp 15\nset ShopLv_step 6");
    driver.Run("tap CompleteFloor/Claim\nwait 3");
    EXPECT_EQ(Count("f2/Buy"), 3);
    EXPECT_FALSE(Main::IsUIVisible("LockScreen"));
}

// The gifts of a floor wait in the board's reward box, which a new player sees from level 1 or after the item book.
struct Opening {
    int level;
    bool bookSeen;
    const char* says;
};

class GrandOpening : public TownTest, public testing::WithParamInterface<Opening> {};

TEST_P(GrandOpening, SaysWhenItsGiftsCanBeSeen) {
    const Opening& c = GetParam();
    if (c.bookSeen)
        Main::SetClearTutorialMask(TutorialMask::Collection);
    else
        Main::UnSetClearTutorialMask(TutorialMask::Collection);
    Visit(Format("level {0}\nset ShopLv_exp 15\nset ShopLv_step 6", c.level));
    EXPECT_EQ(mgQuestReward::IsShownToPlayer(), c.level >= 1 || c.bookSeen);
    driver.Run(Format("wait-for CompleteFloor/Claim\nexpect-text CompleteFloor \"{0}\"", c.says));
}

INSTANTIATE_TEST_SUITE_P(Decorating, GrandOpening,
                         testing::Values(Opening{0, false, "from level 1"},
                                         Opening{0, true, "are waiting on your board"},
                                         Opening{1, false, "are waiting on your board"}));

TEST_F(Decorating, TheThirdFloorAsksForAReviewBeforeItsSale) {
    Visit("set ShopLv_floor 2\nset ShopLv_exp 15\nset ShopLv_step 6");
    driver.Run("tap CompleteFloor/Claim\nwait-for Review");
    EXPECT_EQ(Count("f3/Buy"), 0);
    driver.Run("wait 1\nback\nwait-for f3/Buy");
}

TEST_F(Decorating, TheSpareFloorWaitsOnItsFirstStep) {
    Visit("set ShopLv_floor 10\nset ShopLv_exp 15\nset ShopLv_step 6");
    driver.Run("tap CompleteFloor/Claim\nwait 6");
    Town().CheckReadyBuy();
    EXPECT_EQ(Me().GetFloor(), 11);
    EXPECT_EQ(Me().GetFloorStep(), 1);
    EXPECT_FALSE(Main::IsUIVisible("LockScreen"));
}

// A card grows by a few per cent while it pumps, so cards must keep a gap between them.
TEST_F(Decorating, TheCardsOfEveryStepOfEveryFloorLieApartOnTheirFloor) {
    Visit("set ShopLv_floor 1\nset ShopLv_step 1\nset ShopLv_exp 0\nset ShopLv_deco \"\"");
    for (int number = 1; number <= 10; ++number) {
        const std::string name = Format("f{0}", number);
        Node& floor = *Town().GetShopNo(name);
        floor.SetActive(true);
        const std::vector<Ref<btnMake>> decorations = floor.GetComponentsInChildren<btnMake>(Inactive::Include);
        // A manager can be hired before the floor is finished, and the gold bubble then comes out beside the figure.
        std::vector<Rect> bubbles;
        for (const TimedRewardBubble* bubble : floor.GetComponentsInChildren<TimedRewardBubble>(Inactive::Include)) {
            const Node& node = *bubble->GetNode();
            const Vec2 middle = floor.WorldToLocal(node.LocalToWorld(node.LocalRect().Center()));
            bubbles.push_back(Rect::FromCorners(middle - node.Size() / 2, middle + node.Size() / 2));
        }
        ASSERT_EQ(bubbles.size(), number < 11 ? 2u : 0u);
        for (int step = 1; step <= 5; ++step) {
            SCOPED_TRACE(Format("{0} step {1}", name, step));
            std::vector<Ref<btnMake>> onSale;
            for (const Ref<btnMake>& decoration : decorations)
                if (!decoration->SetReadyBuy(step, "", Floors::Shop(name)->xDecoPrice)) onSale.push_back(decoration);
            btnMake::PlaceTogether(floor, onSale);
            std::vector<Rect> cards;
            for (const Ref<btnMake>& decoration : onSale) {
                const Node& card = *decoration->GetBuyButton();
                ASSERT_EQ(card.Parent(), &floor);
                cards.push_back(
                    Rect::FromCorners(card.LocalPosition() - card.Size() / 2, card.LocalPosition() + card.Size() / 2));
            }
            ASSERT_EQ(cards.size(), 3u);
            for (std::size_t i = 0; i < cards.size(); ++i) {
                EXPECT_TRUE(Encloses(floor.LocalRect(), cards[i]));
                for (const Rect& bubble : bubbles)
                    EXPECT_FALSE(cards[i].Overlaps(bubble)) << i << " covers a reward bubble";
                for (std::size_t j = i + 1; j < cards.size(); ++j) {
                    const Rect& a = cards[i];
                    const Rect& b = cards[j];
                    const float gap = std::max(
                        {a.x - (b.x + b.width), b.x - (a.x + a.width), a.y - (b.y + b.height), b.y - (a.y + a.height)});
                    EXPECT_GE(gap, 12) << i << " and " << j;
                }
            }
        }
    }
}

TEST(LevelRewards, FallBackToTheirTenAndThenToTheCommonRow) {
    const Json table = Json::Parse(R"({"0": {"reward": [["a", 1]]}, "20-": {"reward": [["b", 1]]},
                                       "21": {"reward": [["c", 1]]}, "22": {"reward": []}})");
    for (const auto& [level, item] : {std::pair{21, "c"}, {22, "b"}, {29, "b"}, {30, "a"}, {1, "a"}})
        EXPECT_EQ(uiLevelUp::getRewardItems(table, level - 1)[0][0].AsString(), item) << level;
}

// A reward shows its count only where it says something: a single star reads nothing under it, two stars "2".
TEST_F(Decorating, TheLevelUpsRewardsShowACountOnlyAboveOne) {
    // energy x91, diamond x4, star_04, star_03 x2, oven_04, cauldron_04, kettle_04, dart_01
    Visit("level 51\nset ShopLv_reward 50");
    driver.Run("tap Lobby/Level/Open\nwait 1.5");
    std::vector<std::string> counts;
    for (const Node* cell : driver.FindAll("LevelUp/items").at(0)->Children()) {
        if (!cell->ActiveSelf()) continue;
        std::string count;
        for (const Ref<Label>& label : cell->GetComponentsInChildren<Label>())
            if (label->GetNode()->Name() == "label") count = label->Text();
        counts.push_back(count);
    }
    EXPECT_EQ(counts, (std::vector<std::string>{"91", "4", "", "2", "", "", "", ""}));
}

TEST_F(Decorating, HoldingTheButtonClaimsEachWaitingLevelOnce) {
    Visit("level 5\nset ShopLv_reward 2");
    const int diamonds = Me().Diamond();
    driver.Run("expect-text Level/badge 3\ntap Lobby/Level/Open\nwait 1");
    const Vec2 button = *driver.TapPoint(*driver.FindTappable("LevelUp/Claim"));
    driver.Press(button);
    driver.Wait(2.5);
    driver.Release(button);
    driver.Run("wait-gone LevelUp 3");
    EXPECT_EQ(Me().GetFloorLevelReward(), 5);
    EXPECT_EQ(Me().Diamond() - diamonds, 2 + 5);
    EXPECT_FALSE(Shows("Lobby/Level/badge"));
}

TEST_F(Decorating, TheNumbersOfAClaimedLevelGoBeforeTheNextLevelsRewardsShow) {
    Visit("level 5\nset ShopLv_reward 2");
    driver.Run("tap Lobby/Level/Open\nwait 1\ntap LevelUp/Claim\nwait 0.2");
    ASSERT_TRUE(Shows("energy/fx/point/number")) << "the claimed energy shows its number as it flies";
    driver.Wait(1);
    EXPECT_TRUE(Shows("LevelUp/Claim"));
    EXPECT_FALSE(Shows("energy/fx/point/number"));
}

}  // namespace
