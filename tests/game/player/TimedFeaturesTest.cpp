#include "PlayerTest.h"
#include "game/events/mergeevent/CEventMergeManager.h"
#include "game/tables/events/BoardEventTables.h"
#include "game/tables/shops/BankTables.h"
#include "game/tables/shops/ProductTables.h"

namespace {

using TimedFeatures = PlayerTest;
constexpr const char* kAlways = "2020-01-01~2099-01-01";

TEST_F(TimedFeatures, TheWeekendPackRunsOnceEachWeekend) {
    Launch();
    SetLevel(30);
    EXPECT_EQ(player->WeekendPack_CheckState(), OfferState::NotOffered);
    Skip(5 * kDay);
    EXPECT_EQ(player->WeekendPack_CheckState(), OfferState::MayStart);
    player->WeekendPack_SetState(OfferState::Running);
    Skip(23 * kHour);
    EXPECT_EQ(player->WeekendPack_CheckState(), OfferState::Running);
    Skip(2 * kHour);
    EXPECT_EQ(player->WeekendPack_CheckState(), OfferState::WeekendEnded);
    Skip(kDay);
    EXPECT_EQ(player->WeekendPack_CheckState(), OfferState::NotOffered);
    Skip(5 * kDay);
    EXPECT_EQ(player->WeekendPack_CheckState(), OfferState::MayStart);
}

TEST_F(TimedFeatures, OnePlusOneEndsWhenBoughtOutAndReturnsWithANewCode) {
    remote = Json::Object({{"opo", true}, {"opoLv", 5}, {"opoDate", kAlways}, {"opoCode", "a"}, {"opoHour", 2}});
    Launch();
    EXPECT_EQ(player->OnePlusOne_CheckState(), OfferState::NotOffered);
    SetLevel(5);
    EXPECT_EQ(player->OnePlusOne_CheckState(), OfferState::MayStart);
    player->OnePlusOne_SetState(OfferState::Running);
    EXPECT_TRUE(player->OnePlusOne_IsEvent());
    player->xOnePlusOne->Update("BuyNum", 6);
    EXPECT_EQ(player->OnePlusOne_CheckState(), OfferState::NotOffered);

    player->Save();
    remote.Set("opoCode", "b");
    Launch();
    EXPECT_EQ(player->OnePlusOne_CheckState(), OfferState::MayStart);
}

TEST_F(TimedFeatures, OnlyTheFirstVipCycleStartsBetweenMilestones) {
    settings.Set("VipPkg_Date", kAlways);
    settings.Set("VipPkg_Day", 1);
    settings.Set("VipPkg_ResetDay", 3);
    Launch();
    const CShopItem pack{.xShopID = "pack_vip01", .xBuyNum = 1, .BuyType = "limited"};
    GameDataManager::inst()->ShopItemManager->Set("pack_vip01", pack);

    SetLevel(13);
    EXPECT_EQ(player->VipPkg_CheckState(), OfferState::MayStart);
    player->VipPkg_SetState(OfferState::Running);
    player->CShop_buy(&pack);
    EXPECT_EQ(player->VipPkg_CheckState(), OfferState::Ended);
    Skip(4 * kDay);
    EXPECT_EQ(player->VipPkg_CheckState(), OfferState::NotOffered);
    SetLevel(20);
    EXPECT_EQ(player->VipPkg_CheckState(), OfferState::MayStart);
}

TEST_F(TimedFeatures, AMergeEventsTimersFollowAChangedSchedule) {
    struct Case {
        const char* what;
        int eventDays, daysLeft, claimed;
        /// Of play, after the check; negative once the event has ended.
        int hoursLeft;
    };
    Launch();
    for (const Case c : {Case{"sound", 7, 5, 0, 5 * 24},
                         {"stale, but played", 7, 40, 5, 6 * 24},
                         {"stale and hardly begun", 7, 40, 1, -1},
                         {"a period that was lengthened", 0, 5, 0, 8 * 24 + 13}}) {
        CEventMerge event{.SID = "s1",
                          .xRewardMissions = std::vector<nvItemPtr>(20),
                          .StartDate = "2027-01-01",
                          .EndDate = "2027-01-12",
                          .EventDay = c.eventDays};
        player->m_cEventMerge = &event;
        player->xEventMergeSID.SetString("s1");
        player->xEventMergeSDate.SetString("2027-01-01");
        const int64_t now = nvDateTime::GetUnixTimeStamp(), end = now + c.daysLeft * kDay;
        player->xEventMerge->Parse(
            fmt::format("State=5;Timer={};ETimer={};Reward={};", end, end + 3 * kHour, c.claimed));

        const bool runs = player->EventMerge_CheckState() == EventMergeState::Start;
        EXPECT_EQ(runs ? (player->EventMerge_GetTimer() - now) / kHour : -1, c.hoursLeft) << c.what;
        EXPECT_EQ(player->EventMerge_IsAlive(), runs) << c.what;
    }
}

TEST_F(TimedFeatures, TheCapsuleReturnsOnceItsEnergyIsSpent) {
    Launch();
    GameDataManager::inst()->EnergyEventManager->Set(
        "scapsule", {.xID = "scapsule", .xLv = 0, .xEnergy = 10, .xNextEnergy = 30, .xMin = 20});
    EXPECT_EQ(player->SupriseCapsule_CheckEvent(), EventState::Prepare);
    EXPECT_EQ(player->SupriseCapsule_SetState(EventState::Start), EventState::Play);

    struct Step {
        int minutesLater, spent, state;
    };
    for (const Step step : {Step{19, 99, EventState::Play},
                            {2, 99, EventState::Ready},
                            {0, 30, EventState::Ready},
                            {0, 1, EventState::Prepare}}) {
        Skip(step.minutesLater * 60);
        player->SupriseCapsule_UseEnergy(step.spent);
        EXPECT_EQ(player->SupriseCapsule_CheckEvent(), step.state);
    }
}

TEST_F(TimedFeatures, ABankAdvancesOnlyByItsOwnProductAndWhenFullEnough) {
    Launch();
    CPigBankManager& banks = *GameDataManager::inst()->PigBankManager;
    banks.Clear();
    for (const std::string step : {"1", "2"}) {
        banks.Set(step, {BankRow{.ID = step, .xStep1 = 100, .xBuyTime = 1.5f, .xInApp = "bank" + step}});
    }
    for (const auto [saved, product, step] : {std::tuple{99, "bank1", 0}, {100, "bank2", 0}, {100, "bank1", 1}}) {
        player->xPigBank->Update("Diamond", saved);
        player->PigBank_NextStep(product);
        EXPECT_EQ(player->xPigBank->GetInt("Step"), step);
    }
    EXPECT_EQ(player->xPigBank->GetInt("Diamond"), 0);
    EXPECT_EQ(player->xPigBank->GetLong("Timer"), nvDateTime::GetUnixTimeStamp(5400));
}

}  // namespace
