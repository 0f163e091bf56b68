#include <gtest/gtest.h>

#include "driver/Driver.h"
#include "engine/render/Renderer.h"
#include "engine/ui/ScrollView.h"
#include "framework/foundation/containers/nvEncryptDictionary.h"
#include "framework/foundation/time/nvDateTime.h"
#include "framework/online/purchases/nvIAPMng.h"
#include "framework/ui/zViewBehaviour.h"
#include "game/board/uiMerge/uiMerge.h"
#include "game/events/collect/CollectEventRun.h"
#include "game/events/collect/CollectEventUnclaimed.h"
#include "game/passes/PassSteps.h"
#include "game/passes/uiPass.h"
#include "game/passes/uiPassCenter.h"
#include "game/player/EventState.h"
#include "game/player/Player/Player.h"
#include "game/shell/Main/Main.h"
#include "game/tables/events/PassTables.h"

namespace {

Player& Me() {
    return *Player::inst();
}

/// A player of level 8 in the middle of a first collect event, crane, with its end some days ahead.
void PlayCrane(Driver& driver, int collected) {
    driver.Run("skip-intro\nquiet-intros\nlevel 8\nwait 1");
    Me().CEvt_id.SetString("crane");
    Me().CEvt_ntbl.SetInt(3);
    Me().CEvt_state.SetInt(EventState::Play);
    Me().CEvt_num.SetInt(collected);
    Me().CEvt_prevNum.SetInt(collected);
    Me().CEvt_edate.SetLong(nvDateTime::GetUnixTimestampUtc() + 3 * 86400);
}

TEST(CollectPass, OnlyThePassesOwnResultDeliversItAndOnce) {
    Driver driver;
    PlayCrane(driver, 0);
    const int64_t end = Me().CEvt_edate.AsLong();
    Main::OpenUI("CollectEventPass");
    driver.Wait(1);
    // The store's sheet stays open: the results below are what it would answer.
    driver.Tap("CollectEventPass/BuyPass");
    driver.Wait(1);
    // An old order of another product, delivered again meanwhile, is not this purchase's answer.
    nvIAPMng::inst()->OnIAPPurchase.Raise("OK", "pass_level");
    EXPECT_FALSE(CollectEventRun::First().IsPassBought());
    Me().InAppBuy_Push("cevt_pass");
    nvIAPMng::inst()->OnIAPPurchase.Raise("OK", "cevt_pass");
    EXPECT_TRUE(CollectEventRun::First().IsPassBought());
    EXPECT_EQ(Me().CEvt_edate.AsLong(), end + 86400);
    EXPECT_EQ(Me().InAppBuy_Cnt("cevt_pass"), 0);
    // A second answer finds nothing pending.
    nvIAPMng::inst()->OnIAPPurchase.Raise("OK", "cevt_pass");
    EXPECT_EQ(Me().CEvt_edate.AsLong(), end + 86400);
}

TEST(CollectPass, AnOwedPurchaseOfTheSecondPassIsHandedOverOnceOnOpening) {
    Driver driver;
    driver.Run("skip-intro\nquiet-intros\nlevel 8\nwait 1");
    Me().CEvt2_id.SetString("stars");
    Me().CEvt2_state.SetInt(EventState::Play);
    const int64_t end = nvDateTime::GetUnixTimestampUtc() + 86400;
    Me().CEvt2_edate.SetLong(end);
    Me().InAppBuy_Push("cevt2_pass");
    for (int opening = 0; opening < 2; ++opening) {
        Main::OpenUI("CollectEvent2Pass");
        driver.Run("wait 1\nback\nwait 1");
    }
    EXPECT_TRUE(CollectEventRun::Second().IsPassBought());
    EXPECT_EQ(Me().CEvt2_edate.AsLong(), end + 3600);
    EXPECT_EQ(Me().InAppBuy_Cnt("cevt2_pass"), 0);
}

TEST(CollectPass, ALevelIsNotSoldAtTheTop) {
    Driver driver;
    PlayCrane(driver, 100000);
    Me().InApp_onceBuy("cevt_pass");
    Main::OpenUI("CollectEventPass");
    driver.Wait(1);
    const int diamonds = Me().xDiamond.AsInt();
    Main::GetUI("CollectEventPass")->GetNode()->SendMessage("OnClickLevelUp");
    EXPECT_EQ(Me().xDiamond.AsInt(), diamonds);
    EXPECT_EQ(Me().CEvt_num.AsInt(), 100000);
}

TEST(CollectEnd, LeftoversAreMergedByItemAndPaidOnce) {
    Driver driver;
    // Levels 1 to 3 reached, level 1's free reward taken.
    PlayCrane(driver, 45);
    Me().CEvt_getFree.Set(1);
    const CollectEventRun& run = CollectEventRun::First();
    // Without the pass: the free rewards of levels 2 and 3, energy x20 and gold x80.
    EXPECT_EQ(CollectEventUnclaimed::Merged(CollectEventUnclaimed::Collect(run)),
              (std::vector<std::pair<std::string, int>>{{"energy", 20}, {"gold", 80}}));
    Me().InApp_onceBuy("cevt_pass");
    // With it, also the pass's rewards of levels 1 to 3; completion rewards wait for the top level.
    EXPECT_EQ(
        CollectEventUnclaimed::Merged(CollectEventUnclaimed::Collect(run)),
        (std::vector<std::pair<std::string, int>>{{"diamond", 25}, {"energy", 40}, {"chest_01", 1}, {"gold", 180}}));

    Me().CEvt_edate.SetLong(nvDateTime::GetUnixTimestampUtc() - 1);
    const int gold = Me().xGold.AsInt();
    Main::OpenUI("CollectEventEnd");
    driver.Run("wait 1\nback\nwait 1");
    EXPECT_TRUE(Main::IsUIVisible("CollectEventEnd")) << "the back key leaves the rewards behind";
    driver.Run("tap CollectEventEnd/Collect\nwait 3");
    EXPECT_EQ(Me().xGold.AsInt(), gold + 180);
    EXPECT_TRUE(CollectEventUnclaimed::Collect(CollectEventRun::First()).empty());
    EXPECT_EQ(Me().CEvt_state.AsInt(), EventState::None);
}

TEST(CollectStart, OnlyItsButtonLeavesAReadyEvent) {
    Driver driver;
    driver.Run("skip-intro\nlevel 8\nwait 1");
    // The board chooses the first event of the table, and announces it.
    Main::MergeUI()->CheckCollectEventStart();
    EXPECT_EQ(Me().CEvt_state.AsInt(), EventState::Ready);
    EXPECT_EQ(Me().CEvt_id.AsString(), "crane");
    driver.Run("wait 1\nback\nwait 1");
    EXPECT_TRUE(Main::IsUIVisible("CollectEventStart"));
    driver.Run("tap CollectEventStart/Start\nwait 2");
    EXPECT_FALSE(Main::IsUIVisible("CollectEventStart"));
    EXPECT_EQ(Me().CEvt_state.AsInt(), EventState::Play);
}

TEST(PassSteps, ProgressReachesWholeStepsUpToTheLast) {
    struct Case {
        int progress, step, steps, reached;
    };
    for (const auto [progress, step, steps, reached] :
         {Case{0, 1, 30, 0}, {7, 1, 30, 7}, {29, 10, 20, 2}, {900, 1, 30, 30}, {5, 0, 30, 0}, {0, 0, 30, 0}})
        EXPECT_EQ(StepsReached(progress, step, steps), reached) << progress << "/" << step;
}

TEST(PassSteps, ANamedRewardPaysTheItemAndAnotherTheCounts) {
    CPassList named{.RewardItem = "gold_01", .RewardItemAD = "diamond_01"};
    CPassList counted{.Item = "energy", .Reward = 20, .RewardAD = 30};
    EXPECT_EQ(RewardOf(named, true).Item, "gold_01");
    EXPECT_EQ(RewardOf(named, false).Count, 0);
    EXPECT_EQ(RewardOf(counted, false).Item, "energy");
    EXPECT_EQ(RewardOf(counted, false).Count, 30);
}

TEST(Passes, AnotherProductsResultLeavesThePassPurchasePending) {
    Driver driver;
    driver.Run(
        "skip-intro\nquiet-intros\nlevel 8\ntown\nwait 2\ndismiss-popups\ntap Passes\n"
        "wait-for PassCenter\ntap PassCenter/level\nwait 1");
    uiPass& pass = *Main::GetUI<uiPassCenter>("PassCenter")->GetPass("level");
    driver.Tap("PassCenter/levelPage/BuyPass");
    driver.Wait(1);
    nvIAPMng::inst()->OnIAPPurchase.Raise("OK", "cevt_pass");
    EXPECT_FALSE(pass.isBuyLevelPass());
    // Paid: the shell records a pass that is owned for good, then the screen hears of it.
    Me().InApp_onceBuy("pass_level");
    Me().InAppBuy_Push("pass_level");
    nvIAPMng::inst()->OnIAPPurchase.Raise("OK", "pass_level");
    EXPECT_TRUE(pass.isBuyLevelPass());
    EXPECT_EQ(Me().InAppBuy_Cnt("pass_level"), 0);
}

TEST(Passes, APurchaseHandedOverWhileNoPassWasOpenReachesTheBeginnerButton) {
    Driver driver;
    driver.Run(
        "skip-intro\nset-in BPass_beginner Open 0\nlevel 3\ntown\nwait-for BeginnerPassStart 5\n"
        "tap BeginnerPassStart/Start\nwait-for BeginnerPass\nback\nwait 1");
    // Paid while no pass screen was open: the shell recorded it and it waits on the owed list.
    Me().InApp_onceBuy("pass_beginner");
    Me().InAppBuy_Push("pass_beginner");
    driver.Run("tap Beginner\nwait-for BeginnerPass\nwait 1");
    EXPECT_EQ(Player::DB2->GetNewDictionary("BPass_beginner")->GetInt("Pass"), 1);
    EXPECT_EQ(Player::inst()->InAppBuy_Cnt("pass_beginner"), 0);
}

}  // namespace

namespace {

/// The list scrolls over solid faces: the popup's middle and the panel's under the steps hide the dim and the town, so
/// a scrolled frame fills and blends little more than the list itself.
TEST(Passes, TheScrolledListDrawsLittleUnderItsSteps) {
    Driver driver;
    driver.Run(
        "skip-intro\nquiet-intros\nlevel 12\ntown\nwait 2\ndismiss-popups\ntap Passes\n"
        "wait-for PassCenter\ntap PassCenter/level\nwait 1");
    uiPass* pass = Main::GetUI<uiPassCenter>("PassCenter")->GetPass("level");
    ASSERT_TRUE(pass);
    const Ref<ScrollView> scroll = pass->GetNode()->GetComponentInChildren<ScrollView>();
    ASSERT_TRUE(scroll);
    scroll->SetVerticalNormalizedPosition(0.5f);
    driver.Run("wait 0.1");
    const Renderer::Stats stats = Renderer::Prepare();
    // Some 2.9 screens filled and 2.5 blended, with the town drawn whole under the backdrop; a frame and a panel
    // blended whole over what lies under them made 4.3 and 3.3, and the panel alone blended whole 3.3 and 2.8.
    EXPECT_LT(stats.filled, 3.1f);
    EXPECT_LT(stats.blended, 2.65f);
}

}  // namespace
