#include <gtest/gtest.h>

#include <algorithm>

#include "Wealth.h"
#include "driver/Driver.h"
#include "engine/core/Format.h"
#include "engine/scene/Screens.h"
#include "engine/scene/Time.h"
#include "engine/ui/Label.h"
#include "framework/services/screen/nvBackKey.h"
#include "game/events/common/nvUIEventCenter.h"
#include "game/player/RewardHold.h"
#include "game/rewards/CardAlbumCalls.h"
#include "game/rewards/Extensions_ZoviDivave.h"
#include "game/rewards/RewardQueueManager.h"
#include "game/rewards/events/EventRewardBox.h"
#include "game/rewards/events/UIEventRewardBoxCeremony.h"
#include "game/rewards/events/UIEventRewardItem.h"
#include "game/shell/Main/Main.h"
#include "support/ExpectedErrors.h"

namespace {

constexpr auto kNormal = RewardQueueType::Normal;
constexpr auto kShow = RecieveRewardAniType::showThenFly;

class RewardQueue : public testing::Test {
protected:
    RewardQueue() {
        driver.Run("skip-intro");
        queue = RewardQueueManager::instance;
        before = CurrentWealth();
    }

    static RewardList One(const std::string& id, int count) { return {Reward_SQ::Make(id, count)}; }
    std::function<void()> Note(std::string word) {
        return [this, word] { heard.push_back(word); };
    }
    bool IsShowing() const { return Main::IsUIVisible("UI_Panel_RecieveReward"); }

    Driver driver;
    Ref<RewardQueueManager> queue;
    Wealth before;
    std::vector<std::string> heard;
};

TEST_F(RewardQueue, GrantsAtOnceAndHoldsTheCountersBackUntilTheIconsLand) {
    driver.Run("reward gold=100,diamond=4,box_treasure_1(gold=30)\nwait 2\nback");
    EXPECT_EQ(GainSince(before), (Wealth{{"gold", 130}, {"diamond", 4}}));
    EXPECT_EQ(RewardHold::Get("gold"), 130);
    EXPECT_EQ(RewardHold::Get("diamond"), 4);

    driver.Run("tap TouchToCollect\nwait 1.9");
    EXPECT_EQ(RewardHold::Get("gold"), 30);
    driver.Run("expect-text GoldPanel " + Player::GetGold(before["gold"] + 100));
    driver.Run("collect-rewards\nwait 1");
    EXPECT_EQ(RewardHold::Get("gold") + RewardHold::Get("diamond"), 0);
    EXPECT_EQ(GainSince(before), (Wealth{{"gold", 130}, {"diamond", 4}}));
}

TEST_F(RewardQueue, EveryRoadPaysBoxesInFullAndLeavesTheScreen) {
    CardAlbumDouble::Install(false);
    const Node* top = nvBackKey::GetTop();
    for (const std::string style : {"", "congrats", "at-once", "unseen", "auto"}) {
        before = CurrentWealth();
        driver.Run("reward star=2,ocapack_1=0,box_treasure_1,ui_giftbox_1(gold=9,box_treasure_2(star=1,bread_02)) " +
                   style);
        driver.Run("collect-rewards");
        // The album does not answer, so the pack is kept for later.
        EXPECT_EQ(GainSince(before), (Wealth{{"star", 3}, {"gold", 9}, {"bread_02", 1}, {"capack_1", 1}})) << style;
        EXPECT_EQ(nvBackKey::GetTop(), top) << style;
    }
}

TEST_F(RewardQueue, BatchesTakeTurnsAndEachCallbackRunsOnce) {
    queue->StartRewardSession(One("gold", 1), kNormal, Note("idle"), kShow, {}, RewardCeremonyOptions::AutoPass());
    queue->Enqueue(One("star", 1), kNormal, RecieveRewardAniType::immediateFly, {}, Note("first"));
    queue->Enqueue(One("star", 2), static_cast<RewardQueueType>(77), kShow, {}, Note("unknown"));
    queue->Enqueue(One("star", 4), kNormal, kShow, {},
                   [&] { queue->Enqueue(One("star", 8), kNormal, kShow, {}, Note("nested")); });
    driver.Wait(1.5);
    EXPECT_EQ(GainSince(before), (Wealth{{"gold", 1}})) << "a ceremony waits for the icons that are passing";
    driver.Run("collect-rewards");
    EXPECT_EQ(heard, (std::vector<std::string>{"first", "unknown", "nested", "idle"}));
    EXPECT_EQ(GainSince(before), (Wealth{{"gold", 1}, {"star", 15}}));
}

// A window that waits for its ceremony (a cleared puzzle, say) must hear its end even when another session, such as an
// event box's, starts before the queue is idle; it once took the first one's place and left that window busy for good.
TEST_F(RewardQueue, SessionsThatOverlapEachHearTheQueueGoIdle) {
    queue->StartRewardSession(One("gold", 1), kNormal, Note("puzzle"));
    queue->StartRewardSession(One("star", 1), kNormal, Note("box"));
    queue->StartRewardSession(One("star", 2), kNormal, {});
    queue->AddPendingRewards(One("gold", 4), kNormal, kShow);
    queue->StartPendingRewards(Note("pending"));
    driver.Run("collect-rewards");
    EXPECT_EQ(heard, (std::vector<std::string>{"puzzle", "box", "pending"}));
    EXPECT_EQ(GainSince(before), (Wealth{{"gold", 5}, {"star", 3}}));
}

TEST_F(RewardQueue, ADeferredBatchWaitsForItsReleaseOrThirtyRealSeconds) {
    const auto batch = queue->Enqueue(One("gold", 1), kNormal, kShow, {}, {}, {}, true);
    driver.Run("reward gold=2\nwait 1");
    EXPECT_FALSE(IsShowing());
    queue->ReleaseDeferred(batch);
    EXPECT_TRUE(IsShowing());
    driver.Run("collect-rewards");

    Time::SetScale(0);
    queue->Enqueue(One("gold", 1), kNormal, kShow, {}, {}, {}, true);
    driver.Wait(29);
    EXPECT_FALSE(IsShowing());
    driver.Wait(2);
    EXPECT_TRUE(IsShowing());
}

TEST_F(RewardQueue, ARestoreShowsBothListsAndMergedPendingRewardsAreSaved) {
    queue->AddPendingRewards(One("gold", 5), kNormal, kShow);
    queue->AddPendingRewards(One("diamond", 6), kNormal, kShow);
    EXPECT_EQ(GainSince(before), Wealth{});
    queue->Clear();
    Player::DB2->SetString(
        "RewardQueueItems",
        R"([{"rewards":[{"id":"star","amount":2},{"id":"gone","amount":1,"paid":true}],"type":0,"aniType":1}])");
    queue->LoadFromDB();

    driver.Run("collect-rewards");
    EXPECT_EQ(GainSince(before), (Wealth{{"gold", 5}, {"diamond", 6}, {"star", 2}}));
}

TEST_F(RewardQueue, AChestThatDrawsAtOnceIsRevealedAsWhatItGave) {
    const RewardList chest = One("randombox_01", 1);
    queue->Enqueue(chest);
    const Wealth gain = GainSince(before);
    ASSERT_EQ(gain.size(), 1u);
    driver.Run("collect-rewards");
    EXPECT_EQ(chest[0]->assetType(), gain.begin()->first);
    EXPECT_EQ(GainSince(before), gain);
}

TEST_F(RewardQueue, AChainOfCardPacksKeepsTheScreenOpenAndGivesUpWhenNoneFollows) {
    driver.Run("album-double\ncard-packs 2\ntap NextCardPack");
    EXPECT_FALSE(driver.WaitUntil([&] { return !IsShowing(); }, 5));
    EXPECT_TRUE(driver.FindAll("NextCardPack").empty());
    driver.Run("collect-rewards");
    EXPECT_EQ(CardAlbumDouble::Calls(), (std::vector<std::string>{"OpenCardPackRoutine", "CollectCardsAsync",
                                                                  "OpenCardPackRoutine", "CollectCardsRoutine"}));

    driver.Run("card-packs 2");
    queue->GetList().Peek()->options->openNextCardPack = [] {};
    driver.Run("tap NextCardPack\nwait 2.5");
    EXPECT_TRUE(IsShowing());
    driver.Wait(1);
    EXPECT_FALSE(IsShowing());
}

// A pack that was being opened when the last run ended shows again while the album holds the record of that opening,
// whose cards it has granted and the player has not collected; a paid pack without one was collected, and goes.
TEST_F(RewardQueue, APackCutShortByAKillShowsItsOpeningAgainWhileTheAlbumHoldsIt) {
    driver.Run("album-double");
    nvUIEventCenter& centre = *nvUIEventCenter::inst();
    std::vector<std::string> asked;
    centre.AddCall("CardAlbum.HasPendingOpen", [&](const std::vector<std::any>& arguments) -> std::any {
        const std::string opening = std::any_cast<std::string>(arguments.at(1));
        asked.push_back(std::any_cast<std::string>(arguments.at(0)) + "#" + opening);
        return opening == "cut";
    });
    queue->Clear();
    Player::DB2->SetString("RewardQueueItems", R"([{"rewards":[
        {"id":"ocapack_1","amount":1,"paid":true,"opening":"collected"},
        {"id":"ocapack_1","amount":1,"paid":true},
        {"id":"ocapack_1","amount":1,"paid":true,"opening":"cut"}],"type":0,"aniType":1}])");
    queue->LoadFromDB();
    driver.Run("collect-rewards");
    centre.RemoveCall("CardAlbum.HasPendingOpen");
    EXPECT_EQ(GainSince(before), (Wealth{{"packs", 1}})) << "the one cut short opens again, and nothing is granted";
    EXPECT_NE(std::ranges::find(asked, "capack_1#cut"), asked.end()) << "the album is asked by the pack's own id";
    EXPECT_FALSE(IsShowing());
}

// When the queue runs empty the album may take over and queue a prize of its own, as a completed mini album does; that
// prize's ceremony takes its taps, and the queue goes on when the album hands back.
TEST_F(RewardQueue, APrizeThatTheAlbumQueuesAtTheIdleHandOffCanBeCollected) {
    nvUIEventCenter& centre = *nvUIEventCenter::inst();
    int handOffs = 0;
    centre.AddCall("CardAlbum.OnRewardQueueIdle", [&](const std::vector<std::any>& arguments) -> std::any {
        if (++handOffs > 1) return false;
        const auto resume = std::any_cast<CardAlbumCalls::Action>(arguments.at(0));
        queue->Enqueue(One("gold", 7), kNormal, kShow, {}, resume);
        return true;
    });
    driver.Run("reward star=1\ncollect-rewards");
    centre.RemoveCall("CardAlbum.OnRewardQueueIdle");
    EXPECT_GE(handOffs, 2) << "the queue asks the album again when its prize is collected";
    EXPECT_EQ(GainSince(before), (Wealth{{"star", 1}, {"gold", 7}}));
    EXPECT_FALSE(IsShowing());
}

TEST_F(RewardQueue, AnEventsBoxWithNoRowIsEmptyAndOnlyMoneyBecomesGold) {
    const std::vector items{nvItem::Make("box_unlisted", 2), nvItem::Make("gold_plus", 100),
                            nvItem::Make("goldenkey_03", 1)};
    ExpectedErrors errors;
    Main::GetUI<UIEventRewardBoxCeremony>("UIEventRewardBoxCeremony")->Open("Nothing", items, Note("done"));
    driver.Run("collect-rewards");
    EXPECT_TRUE(errors.Mention("box_unlisted")) << "the table's missing row is logged";
    EXPECT_EQ(heard.size(), 1u);
    EXPECT_EQ(GainSince(before), (Wealth{{"gold", 100}, {"goldenkey_03", 1}}));
}

// The counts of an event's rewards, along its track and in its box's ceremony, are grouped as the language groups them.
TEST_F(RewardQueue, AnEventsRewardCountsFollowTheLanguagesSeparators) {
    const auto box = Screens::Instantiate("EventRewardBox")->GetComponent<EventRewardBox>();
    const auto tile = Screens::Instantiate("UIEventRewardItem")->GetComponent<UIEventRewardItem>();
    const auto text = [](const Component* owner) {
        return owner->GetNode()->GetComponentInChildren<Label>(Inactive::Include);
    };
    for (const auto& [separators, shown] :
         {std::pair{NumberSeparators{}, "12,000"}, {NumberSeparators{".", ","}, "12.000"}}) {
        SetNumberSeparators(separators);
        box->Init("Race", nvItem::Make("gold", 12000));
        tile->Init("gold", 12000);
        EXPECT_EQ(text(box)->Text(), shown);
        EXPECT_EQ(text(tile)->Text(), shown);
    }
    SetNumberSeparators({});
}

}  // namespace
