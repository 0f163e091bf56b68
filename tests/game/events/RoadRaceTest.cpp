#include <gtest/gtest.h>

#include <cmath>

#include "driver/Driver.h"
#include "engine/core/Format.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "framework/foundation/containers/nvEncryptDictionary.h"
#include "framework/online/server/nvRivetMng.h"
#include "game/events/common/center/nvUIEventCenterCommon.h"
#include "game/events/common/nvUIEventCenter.h"
#include "game/events/roadrace/uie_RoadBlock.h"
#include "game/events/roadrace/uie_RoadEvent.h"
#include "game/events/roadrace/uie_RoadPlayer.h"
#include "game/rewards/events/EventRewardBox.h"

namespace {

std::string WindowRoad() {
    const uie_RoadEvent* window = uie_RoadEvent::inst.Get();
    return window && window->Rules() && window->Rules()->Road() ? window->Rules()->Road()->xID : "none";
}

TEST(RoadRace, ARunStartsPlaysAndIsSettledAtItsEnd) {
    Driver driver;
    driver.Run("skip-intro\nlevel 8\nwait 1\ndismiss-popups");
    // In test mode a run starts as soon as its button is checked, with no notice.
    nvUIEventCenter::inst()->SetDeviceTestMode(true);
    driver.Run("tap Town\nwait 2");
    driver.Run("expect-event RoadRace State == Play\nevent-item RoadRace 4\nexpect-event RoadRace Item == 9");
    // A week later the run is over, and what is left of the currency is paid in gold, once.
    driver.Run("away 604800\nwait 2\ndismiss-popups\ntap Play\nwait 2\nexpect-event RoadRace @TSettle == 1");
}

/// The window is made once, but each run plays its own week's road: the progress of a new run is never laid on the
/// road of the run before it.
TEST(RoadRace, EachRunPlaysItsOwnWeeksRoadInTheSameWindow) {
    Driver driver;
    driver.Run("skip-intro\nlevel 8\nwait 1\ndismiss-popups");
    nvUIEventCenter::inst()->SetDeviceTestMode(true);
    driver.Run(
        "tap Town\nwait 2\nback\nwait 1\nexpect-event RoadRace Theme == 1\ntap RoadRaceButton\nwait-for RoadRace/item");
    EXPECT_EQ(WindowRoad(), "road_pier");
    // Whatever the wheel gives, a box that the climb reaches is collected.
    driver.Run(
        "event-item RoadRace 20\ntap RoadRace/Spin\nwait 8\ntap-at 360 1140\nwait 2\nroad-idle 60\ncollect-rewards");
    EXPECT_GT(uie_RoadEvent::inst->Progress(), 0);
    const int made = uie_RoadEvent::inst->BlocksMade();
    driver.Run("back\nwait-gone RoadRace/item 5");
    // The next run starts as the framework starts one: the main's reset.
    nvUIEventMain* main = nvUIEventCenter::inst()->GetEventMain("RoadRace");
    main->UIEvent_Reset(false);
    main->SetState(nvUIEventState::Play);
    driver.Run(
        "expect-event RoadRace Theme == 2\nexpect-event RoadRace Progress == 0\ntap RoadRaceButton\n"
        "wait-for RoadRace/item");
    EXPECT_EQ(WindowRoad(), "road_cliff");
    EXPECT_EQ(uie_RoadEvent::inst->Progress(), 0);
    // The new road reuses the blocks of the old.
    EXPECT_EQ(uie_RoadEvent::inst->BlocksMade(), made);
}

}  // namespace

namespace {

/// A flight takes off on the burst in the walker's crouch, not before; it scrolls the road without making a node, and
/// when it lands the blocks stand where they stood and the shaken walker is back on its spot.
TEST(RoadRace, AFlightTakesOffOnTheBurstAndLandsWithEverythingInPlace) {
    Driver driver;
    driver.Run("skip-intro\nlevel 8\nwait 1\ndismiss-popups");
    nvUIEventCenter::inst()->SetDeviceTestMode(true);
    driver.Run("tap Town\nwait 2\ndismiss-popups\ntap RoadRaceButton\nwait-for RoadRace/item\nwait 1");
    uie_RoadEvent& road = *uie_RoadEvent::inst;
    const int made = road.BlocksMade();
    const Ref<Node> rig = road.Track()->FindDeep("walkerRig");
    ASSERT_TRUE(rig);
    const Vec2 rest = rig->AnchoredPosition();
    driver.Run("road-fly 8");
    driver.Wait(0.3);
    EXPECT_TRUE(road.IsMoving());
    EXPECT_FALSE(road.IsFlying()) << "still crouching";
    EXPECT_TRUE(road.IsSpinMaxEffectOn()) << "the wheel glows for the flight";
    EXPECT_EQ(road.Walker()->CurrentAnimationKey(), "jump_up2");
    driver.Wait(1.2);
    EXPECT_EQ(road.Walker()->CurrentAnimationKey(), "jump_fly");
    // A loop started in the air is the road's own, and the landing ends it.
    road.PlayLoopSound("RoadEventFly", 0.5f);
    EXPECT_EQ(road.LoopSoundKey(), "UIEvent/RoadEvent/RoadEventFly");
    driver.Run("road-idle 60\ncollect-rewards");
    EXPECT_EQ(road.LoopSoundKey(), "");
    EXPECT_FALSE(road.IsSpinMaxEffectOn());
    EXPECT_EQ(road.Progress(), 8);
    EXPECT_EQ(road.BlocksMade(), made);
    EXPECT_EQ(rig->AnchoredPosition(), rest);
    EXPECT_FALSE(road.Walker()->IsFlying());
    // Every block is back on its side of the road.
    for (const Node* block : road.Track()->Find("road")->Children())
        if (block->ActiveSelf()) EXPECT_NEAR(std::abs(block->AnchoredPosition().x), 110, 0.5f) << block->Name();
}

/// A box reached flies from its block down the road toward the strip, which marks it reached, while a popup of what it
/// holds rises over the walker; a count shows only above 1, and it is the count the box pays, whatever the
/// multiplier. Once paid, the block shows nothing.
TEST(RoadRace, AReachedBoxFliesToTheStripWithAPopupOfWhatItPays) {
    Driver driver;
    driver.Run("skip-intro\nlevel 8\nwait 1\ndismiss-popups");
    nvUIEventCenter::inst()->SetDeviceTestMode(true);
    driver.Run("tap Town\nwait 2\ndismiss-popups\ntap RoadRaceButton\nwait-for RoadRace/item\nwait 1");
    driver.Run("tap RoadRace/Multiple\ntap RoadRace/Multiple\nexpect-text RoadRace/Multiple X5");
    uie_RoadEvent& road = *uie_RoadEvent::inst;
    const Node& blocks = *road.Track()->Find("road");
    struct Case {
        int moves, box;
        std::string count;  // empty: no count shows
    };
    ASSERT_EQ(road.RewardBoxes().size(), 3u) << "the strip has a box for each of the road's";
    // The pier's boxes: a chest on 15, fifteen diamonds on 35.
    int reached = 0;
    for (const Case& c : {Case{3, 15, ""}, Case{4, 35, "+15"}}) {
        road.OnClickTestBlockMoveDown(c.moves);
        // The block comes in at the top as the road scrolls.
        Ref<Node> block, popup;
        ASSERT_TRUE(driver.WaitUntil(
            [&] {
                block = blocks.Find(Format("block_{0}", c.box));
                popup = block ? block->GetComponent<uie_RoadBlock>()->_rewardUITrans : nullptr;
                return popup && popup->ActiveSelf();
            },
            20))
            << "box " << c.box;
        const Ref<Node> box = block->GetComponent<uie_RoadBlock>()->_boxRewardImage->GetNode();
        EXPECT_EQ(box->Parent()->Name(), "Flights");
        EXPECT_EQ(popup->Parent()->Name(), "Flights") << "over the walker";
        const Ref<Node> count = popup->Find("popupCount");
        EXPECT_EQ(count->ActiveSelf(), !c.count.empty());
        if (!c.count.empty()) EXPECT_EQ(count->GetComponent<Label>()->Text(), c.count);
        driver.Run("road-idle 60\ncollect-rewards\nwait 1");
        EXPECT_EQ(road.Progress(), c.box);
        EXPECT_FALSE(popup->ActiveSelf());
        EXPECT_EQ(popup->Parent(), block.Get());
        EXPECT_EQ(box->Parent(), block.Get()) << "the box picture is home again";
        EXPECT_FALSE(box->ActiveSelf()) << "a paid box shows no more";
        ++reached;
        for (int i = 0; i < 3; ++i) EXPECT_EQ(road.RewardBoxes()[i]->IsEarn(), i < reached) << "strip box " << i;
    }
}

/// The wheel's largest segment stops with its big-jump banner, and the walker sets off only once the banner is gone:
/// the move was saved with the spin, and nothing can be tapped meanwhile.
TEST(RoadRace, TheLargestSegmentPlaysItsBannerBeforeTheWalkerSetsOff) {
    Driver driver;
    driver.Run("skip-intro\nlevel 8\nwait 1\ndismiss-popups");
    nvUIEventCenter::inst()->SetDeviceTestMode(true);
    driver.Run("tap Town\nwait 2\ndismiss-popups\ntap RoadRaceButton\nwait-for RoadRace/item\nwait 1");
    uie_RoadEvent& road = *uie_RoadEvent::inst;
    road.OnClickTestMaxRoulette();
    EXPECT_EQ(nvUIEventCenter::inst()->GetEventData("RoadRace")->GetInt("Progress"), 50) << "saved with the spin";
    ASSERT_TRUE(driver.WaitUntil([&] { return road.IsMegaTextPlaying(); }, 5));
    const double shown = driver.PlayedSeconds();
    EXPECT_EQ(driver.FindAll("RoadRace/MegaJump").size(), 1u);
    EXPECT_FALSE(road.IsMoving());
    EXPECT_FALSE(road.UIEvent_CanClose());
    ASSERT_TRUE(driver.WaitUntil([&] { return road.IsMoving(); }, 5));
    EXPECT_GE(driver.PlayedSeconds() - shown, 1.7) << "the banner holds, closes, and a moment passes";
    EXPECT_FALSE(road.IsMegaTextPlaying());
    EXPECT_TRUE(driver.FindAll("RoadRace/MegaJump").empty());
    driver.Run("road-idle 60\ncollect-rewards");
    EXPECT_EQ(road.Progress(), 50);
}

/// A normal stop shows its result for a moment before the walker sets off; meanwhile nothing can be tapped.
TEST(RoadRace, TheWheelPausesOnItsResultBeforeTheWalkerMoves) {
    Driver driver;
    driver.Run("skip-intro\nlevel 8\nwait 1\ndismiss-popups");
    nvUIEventCenter::inst()->SetDeviceTestMode(true);
    driver.Run("tap Town\nwait 2\ndismiss-popups\ntap RoadRaceButton\nwait-for RoadRace/item\nwait 1");
    driver.Run("event-item RoadRace 20");
    uie_RoadEvent& road = *uie_RoadEvent::inst;
    nvUIEventMain* main = nvUIEventCenter::inst()->GetEventMain("RoadRace");
    // A spin until one stops on a normal segment (the largest plays its banner instead).
    for (int spin = 0; spin < 10 && !road.IsWaitingForMove(); ++spin) {
        const int items = main->GetItem();
        road.OnClickSpin();
        ASSERT_EQ(main->GetItem(), items - 1) << "paid within the tap";
        ASSERT_TRUE(driver.WaitUntil([&] { return road.IsWaitingForMove() || road.IsMegaTextPlaying(); }, 5));
        if (!road.IsWaitingForMove()) driver.Run("road-idle 60\ncollect-rewards");
    }
    ASSERT_TRUE(road.IsWaitingForMove());
    const double stopped = driver.PlayedSeconds();
    const int items = main->GetItem();
    EXPECT_FALSE(road.IsMoving());
    EXPECT_FALSE(road.UIEvent_CanClose());
    road.OnClickSpin();
    road.OnClickMultiple();
    EXPECT_EQ(main->GetItem(), items) << "no spin during the pause";
    EXPECT_EQ(road.MultipleRatio(), 1);
    ASSERT_TRUE(driver.WaitUntil([&] { return road.IsMoving(); }, 5));
    EXPECT_GE(driver.PlayedSeconds() - stopped, 0.95);
    EXPECT_FALSE(road.IsWaitingForMove());
    driver.Run("road-idle 60\ncollect-rewards");
}

/// Without a multiplier table the button has one step of 1: pressing it stays on 1, and a spin costs one item.
TEST(RoadRace, AnEmptyMultiplierTableLeavesOneStepOfOne) {
    Driver driver;
    driver.Run("skip-intro\nlevel 8\nwait 1\ndismiss-popups");
    const auto rivet = nvRivetMng::inst();
    ASSERT_TRUE(rivet);
    // A table read once and then released stays empty.
    ASSERT_GT(rivet->GetObjectArray(uie_RoadEvent::kMultipleTable).Count(), 0);
    rivet->RemoveObjectArray(uie_RoadEvent::kMultipleTable);
    ASSERT_EQ(rivet->GetObjectArray(uie_RoadEvent::kMultipleTable).Count(), 0);
    nvUIEventCenter::inst()->SetDeviceTestMode(true);
    driver.Run("tap Town\nwait 2\ndismiss-popups\ntap RoadRaceButton\nwait-for RoadRace/item\nwait 1");
    driver.Run(
        "event-item RoadRace 20\ntap RoadRace/Multiple\ntap RoadRace/Multiple\nexpect-text RoadRace/Multiple X1");
    uie_RoadEvent& road = *uie_RoadEvent::inst;
    EXPECT_EQ(road.MultipleRatio(), 1);
    nvUIEventMain* main = nvUIEventCenter::inst()->GetEventMain("RoadRace");
    const int items = main->GetItem();
    road.OnClickSpin();
    EXPECT_EQ(main->GetItem(), items - 1);
    EXPECT_GT(nvUIEventCenter::inst()->GetEventData("RoadRace")->GetInt("Progress"), 0);
    driver.Run("road-idle 60\ncollect-rewards");
}

/// The developer's jump puts the walker ten blocks below the end, saved and shown, with the boxes below it earned;
/// a spin from there plays the ending.
TEST(RoadRace, TheDevelopersJumpToTheEndIsSavedAndShown) {
    Driver driver;
    driver.Run("skip-intro\nlevel 8\nwait 1\ndismiss-popups");
    nvUIEventCenter::inst()->SetDeviceTestMode(true);
    driver.Run("tap Town\nwait 2\ndismiss-popups\ntap RoadRaceButton\nwait-for RoadRace/item\nwait 1");
    uie_RoadEvent& road = *uie_RoadEvent::inst;
    const int total = road.Rules()->TotalMoveToCount();
    ASSERT_GT(total, 10);
    driver.Run("road-end");
    EXPECT_EQ(road.Progress(), total - 10);
    EXPECT_EQ(nvUIEventCenter::inst()->GetEventData("RoadRace")->GetInt("Progress"), total - 10);
    const std::vector<int>& boxes = road.Rules()->BoxIndices();
    for (size_t i = 0; i < boxes.size(); ++i)
        EXPECT_EQ(road.RewardBoxes()[i]->IsEarn(), boxes[i] <= total - 10) << "strip box " << i;
    EXPECT_FALSE(road.IsBusy());
    road.SetTestPosition(total + 5);
    EXPECT_EQ(road.Progress(), 0) << "never below the start";
    road.SetTestPosition(10);
    EXPECT_EQ(road.Progress(), total - 10);
    // Every box reached: the road is done, and the next run plays the next road.
    driver.Run(
        "road-fly 10\nroad-idle 60\ncollect-rewards\n"
        "wait-gone RoadRace/item 10\nexpect-event RoadRace Theme == 2");
}

}  // namespace

namespace {

/// While the road scrolls, the window's frame blends its rim alone over a solid middle, the far sky is plain colour
/// that hides the card under the track and blends nothing but its few clouds, and the middle layer is its two hedges
/// alone: the frame fills and blends little over the town.
TEST(RoadRace, TheScrollingRoadDrawsLittleUnderItsLayers) {
    Driver driver;
    driver.Run("skip-intro\nlevel 8\nwait 1\ndismiss-popups");
    nvUIEventCenter::inst()->SetDeviceTestMode(true);
    driver.Run("tap Town\nwait 2\ndismiss-popups\ntap RoadRaceButton\nwait-for RoadRace/item\nwait 1");
    uie_RoadEvent& road = *uie_RoadEvent::inst;
    road.OnClickTestBlockMoveDown(1);
    ASSERT_TRUE(driver.WaitUntil([&] { return road.IsScrolling(); }, 10));
    const Renderer::Stats stats = Renderer::Prepare();
    // Drawn whole, without the kept picture of the town: some 3.15 screens filled and 2.5 blended, where the sky's
    // tiles made 3.7 and 3.25, the frame blended whole over the town, the card drawn under the sky and the middle
    // layer's tiles across the whole track 7.3 and 6.5 (and the tiles alone 3.9 and 3.5).
    EXPECT_LT(stats.filled, 3.4f);
    EXPECT_LT(stats.blended, 2.8f);
}

}  // namespace

namespace {

/// The ending keeps its beats: the walker celebrates on the podium for its three seconds, and the final box's
/// ceremony opens one second after that, not later.
TEST(RoadRace, TheFinalBoxOpensOneSecondAfterTheCelebration) {
    Driver driver;
    driver.Run("skip-intro\nlevel 8\nwait 1\ndismiss-popups");
    nvUIEventCenter::inst()->SetDeviceTestMode(true);
    driver.Run("tap Town\nwait 2\ndismiss-popups\ntap RoadRaceButton\nwait-for RoadRace/item\nwait 1");
    uie_RoadEvent& road = *uie_RoadEvent::inst;
    road.SetTestPosition(1);
    road.OnClickTestBlockMoveDown(1);
    const auto data = nvUIEventCenter::inst()->GetEventData("RoadRace");
    ASSERT_TRUE(driver.WaitUntil([&] { return road.Walker()->CurrentAnimationKey() == "happy"; }, 20));
    const double celebrating = driver.PlayedSeconds();
    EXPECT_EQ(data->GetInt("EndingComplete"), 0);
    ASSERT_TRUE(driver.WaitUntil([&] { return data->GetInt("EndingComplete") == 1; }, 20));
    EXPECT_NEAR(driver.PlayedSeconds() - celebrating, 3.0 + 1.0, 0.05);
    driver.Run("collect-rewards\nwait-gone RoadRace/item 10\nexpect-event RoadRace Theme == 2");
}

}  // namespace
