#include <gtest/gtest.h>

#include "driver/Driver.h"
#include "engine/core/Format.h"
#include "engine/ui/Label.h"
#include "game/board/uiMerge/uiMerge.h"
#include "game/orders/mgQuest.h"
#include "game/orders/special/mgQuestEvent.h"
#include "game/player/Player/Player.h"
#include "game/shell/Main/Main.h"
#include "game/tables/GameDataManager.h"
#include "game/tables/orders/OrderTables.h"

namespace {

// The shipped special order takes rosettes: 2, 5 and then 8 of them, for 60 gold, 20 energy and 5 diamonds.
class SpecialOrder : public testing::Test {
protected:
    SpecialOrder() {
        driver.Run("skip-intro\nlevel 5\nclear-board");
        saved.SetState(SpecialOrderSave::Collecting);
        Main::MergeUI()->CheckSetEvent(true);
    }
    void Deliver(int pieces) {
        for (int i = 0; i < pieces; ++i) driver.Run("put 30 award_02\ntap-cell 30\ntap-cell 30\nwait 1.5");
    }

    Driver driver;
    const SpecialOrderSave saved{"award"};
};

TEST_F(SpecialOrder, TakesItsPieceStepByStepAndPaysEachStepOnce) {
    driver.Run("wait-for SpecialOrderTile");
    Deliver(3);
    EXPECT_EQ(saved.Deliveries(), 3);
    EXPECT_TRUE(driver.State()["board"][30].AsString().empty());

    const int gold = Player::inst()->Gold();
    driver.Run("tap SpecialOrderTile\nwait-for Event\ntap Event/claim\nwait 2");
    EXPECT_EQ(Player::inst()->Gold(), gold + 60);
    EXPECT_TRUE(saved.IsClaimed("award-1"));
    EXPECT_TRUE(driver.FindAll("Event/claim").empty() || !driver.FindTappable("Event/claim"));
    driver.Run("back\nwait 1");
    EXPECT_EQ(Player::inst()->Gold(), gold + 60);
}

TEST_F(SpecialOrder, TheLastDeliveryEndsCollectingAndTheLastClaimPaysThePrizeOnce) {
    driver.Run("wait-for SpecialOrderTile");
    Deliver(8);
    EXPECT_EQ(saved.GetState(), SpecialOrderSave::Delivered);
    // A ninth piece stays on the board.
    driver.Run("put 30 award_02\ntap-cell 30\ntap-cell 30\nwait 1.5");
    EXPECT_EQ(saved.Deliveries(), 8);
    EXPECT_EQ(driver.State()["board"][30].AsString(), "award_02");

    const int diamonds = Player::inst()->Diamond();
    driver.Run("wait-for Event");
    for (int step = 0; step < 3; ++step) driver.Run("tap Event/claim\nwait 1");
    driver.Run("wait-for EventClearReward\ntap EventClearReward/claim\nwait 2");
    EXPECT_EQ(Player::inst()->Diamond(), diamonds + 5 + 10);
    driver.Run("back\nwait 2");
    EXPECT_EQ(saved.GetState(), SpecialOrderSave::Closed);
    EXPECT_TRUE(Main::IsClearTutorialMask(22));

    // Opening the prize again pays nothing.
    driver.Run("open EventClearReward\nwait 1");
    EXPECT_EQ(Player::inst()->Diamond(), diamonds + 15);
}

// An order that pays a ribbon begins the cup: its story is told, and the cup's popup opens when the story ends.
// The cup's name, wider than its tile, grows to the left: where the tile comes first on the bar, as on a tablet whose
// counter holds the tiles before it, the name stays within the bar's window and the screen.
class SpecialOrderFirst : public testing::TestWithParam<Vec2> {};

TEST_P(SpecialOrderFirst, ItsNameStaysInView) {
    Driver driver({.launch = {.screenSize = GetParam()}});
    driver.Run("skip-intro\nlevel 5\nclear-board");
    const SpecialOrderSave saved{"award"};
    saved.SetState(SpecialOrderSave::Collecting);
    Main::MergeUI()->CheckSetEvent(true);
    driver.Run("wait-for SpecialOrderTile\nwait 1");
    const Ref<Node> tile = driver.FindAll("QuestList/SpecialOrderTile").at(0);
    for (const Ref<Node>& before : tile->Parent()->ChildrenSnapshot()) {
        if (before == tile) break;
        before->SetActive(false);
    }
    Main::MergeUI()->AutoAlignQuest(true);
    driver.Run("wait 1");
    const Rect name = driver.FindAll("SpecialOrderTile/title").at(0)->CanvasBounds();
    const Rect window = driver.FindAll("Merge/QuestScroll").at(0)->CanvasBounds();
    EXPECT_GT(name.width, tile->CanvasBounds().width) << "wider than its tile";
    EXPECT_GE(name.x, window.x);
    EXPECT_GE(name.x, Main::MergeUI()->GetNode()->CanvasBounds().x);
}

INSTANTIATE_TEST_SUITE_P(SpecialOrder, SpecialOrderFirst, testing::Values(Vec2{720, 1280}, Vec2{1536, 2048}),
                         [](const auto& info) {
                             return std::to_string(static_cast<int>(info.param.x)) + "x" +
                                    std::to_string(static_cast<int>(info.param.y));
                         });

// Among the other tiles of the bar, the cup's name, wider than its tile and grown to the left, stands clear of the
// timers of the events' tiles before it (on a tablet they stand beside the board), and they of it: no text of a tile
// is covered by a text or chip of another, on a phone and on a tablet, in languages of long names and right to left.
struct BarCase {
    const char* language;
    Vec2 size;
};

class SpecialOrderAmongOthers : public testing::TestWithParam<BarCase> {};

TEST_P(SpecialOrderAmongOthers, NoTextOfTheBarCoversAnother) {
    Driver driver(
        {.launch = {.language = GetParam().language, .screenSize = GetParam().size}, .now = "2027-01-08T10:00:00"});
    driver.Run("skip-intro\nquiet-intros\nconfig visitInterruptions 0\nlevel 45\ntown\nwait 2\ndismiss-popups");
    // Events whose tiles, with their timers, stand on the bar before the cup.
    for (const char* event : {"PuzzleQuest", "RoadRace", "TreasureHunt", "TownBingo"})
        driver.Run(Format("start-event {0}", event));
    driver.Run("dismiss-events\ndismiss-popups\ntap Play\nwait 3\ndismiss-events\ndismiss-popups\nclear-board");
    const SpecialOrderSave saved{"award"};
    saved.SetState(SpecialOrderSave::Collecting);
    Main::MergeUI()->CheckSetEvent(true);
    driver.Run("wait-for SpecialOrderTile\nwait 2");
    const Ref<Node> special = driver.FindAll("QuestList/SpecialOrderTile").at(0);
    ASSERT_GT(driver.FindAll("SpecialOrderTile/title").at(0)->CanvasBounds().width, special->CanvasBounds().width)
        << "the name is wider than its tile";
    std::vector<std::pair<const Node*, std::vector<Rect>>> texts, covers;
    for (const Node* tile : special->Parent()->Children()) {
        if (!tile->ActiveSelf()) continue;
        auto& text = texts.emplace_back(tile, std::vector<Rect>{}).second;
        auto& cover = covers.emplace_back(tile, std::vector<Rect>{}).second;
        for (const Ref<Label>& label : tile->GetComponentsInChildren<Label>()) {
            text.push_back(label->GetNode()->CanvasBounds());
            cover.push_back(label->GetNode()->CanvasBounds());
            if (const Node* chip = label->GetNode()->Parent(); chip && chip != tile)
                cover.push_back(chip->CanvasBounds());
        }
    }
    ASSERT_GT(texts.size(), 1u) << "other tiles on the bar";
    for (size_t a = 0; a < texts.size(); ++a)
        for (size_t b = 0; b < covers.size(); ++b) {
            if (a == b) continue;
            for (const Rect& text : texts[a].second)
                for (const Rect& cover : covers[b].second)
                    EXPECT_FALSE(text.Overlaps(cover))
                        << "a text of " << texts[a].first->Name() << " under " << covers[b].first->Name();
        }
}

INSTANTIATE_TEST_SUITE_P(SpecialOrder, SpecialOrderAmongOthers,
                         testing::Values(BarCase{"English", {720, 1280}}, BarCase{"English", {1536, 2048}},
                                         BarCase{"German", {720, 1280}}, BarCase{"German", {1536, 2048}},
                                         BarCase{"Hindi", {720, 1280}}, BarCase{"Hindi", {1536, 2048}},
                                         BarCase{"Arabic", {720, 1280}}, BarCase{"Arabic", {1536, 2048}}),
                         [](const auto& info) {
                             return std::string(info.param.language) +
                                    std::to_string(static_cast<int>(info.param.size.x));
                         });

TEST(SpecialOrderStart, AnOrderPayingARibbonTellsTheCupsStoryAndThenOpensItsSteps) {
    Driver driver;
    driver.Run("skip-intro\nlevel 5\nclear-board");
    Player::inst()->xTutStory->RemoveItem("event_award");
    const SpecialOrderSave saved{"award"};
    ASSERT_EQ(saved.GetState(), SpecialOrderSave::NotStarted);

    CQuest* order = GameDataManager::inst()->QuestManager->GetQuest("6-2-2");
    ASSERT_TRUE(order);
    Ref<mgQuest> row = Main::MergeUI()->GetNode()->GetComponentsInChildren<mgQuest>().at(0);
    row->SetQuest(order);
    EXPECT_EQ(saved.GetState(), SpecialOrderSave::Collecting);
    driver.Run("wait-for StoryDialogue 2");
    EXPECT_FALSE(Main::IsUIVisible("Event"));
    driver.Run("read-story\nwait-for Event 3\nwait-for SpecialOrderTile");
    EXPECT_TRUE(Main::IsCloseStory("event_award"));

    // Showing such an order again, as every start of the game does, leaves a cup that has all its pieces as it is.
    driver.Run("back\nwait 1");
    saved.SetState(SpecialOrderSave::Delivered);
    row->SetQuest(order);
    driver.Run("wait 1");
    EXPECT_EQ(saved.GetState(), SpecialOrderSave::Delivered);
    EXPECT_FALSE(Main::IsUIVisible("StoryDialogue"));
}

}  // namespace
