#include "framework/foundation/cloud/nvCloud.h"
#include "framework/foundation/stores/nvEncryptDBMng.h"
#include "framework/online/OnlineTest.h"
#include "framework/online/games/PlayGamesAchievements.h"
#include "framework/online/games/PlayGamesStats.h"
#include "framework/online/marketing/TapjoyConnector.h"
#include "framework/online/marketing/nvAFlyerMng.h"
#include "framework/online/marketing/nvFBaseAnalyticsMng.h"
#include "framework/online/marketing/nvFBaseMessageingMng.h"
#include "framework/online/nvLocalNotiMng.h"
#include "framework/online/nvStageLogMng.h"
#include "platform/Achievements.h"
#include "platform/Attribution.h"
#include "platform/Notifications.h"
#include "platform/OfferWall.h"

namespace {

using Reporting = OnlineTest;

TEST_F(Reporting, AttributionKeepsTheInviterAndLeavesPurchasesToTheConnector) {
    Settings::Set("standins.attribution.campaign", "fi_Ab3");
    Settings::Set("standins.attribution.deepLink", Json::Object({{"host", "cratelink"}}));
    Launch("<nvAFlyerMng/>");
    std::string host;
    nvAFlyerMng::inst()->OnOneLink.Subscribe(&listener, [&](const Json& link) { host = link["host"].AsString(); });
    Run(11);
    nvAFlyerMng::inst()->InAppPurchaseLog("gems", "USD", "1");
    EXPECT_EQ(Preferences::GetString("Invite"), "Ab3");
    EXPECT_EQ(host, "cratelink");
    EXPECT_THAT(Calls<Attribution>("event"), ElementsAre("event af_app_opened(af_app_opened=1)"));

    Preferences::DeleteKey("Invite");
    Preferences::Save();
    Settings::Set("standins.attribution.purchaseConnector", false);
    Launch("<nvAFlyerMng/>");
    Run();
    nvAFlyerMng::inst()->Log("af_purchase", 1);
    nvAFlyerMng::inst()->InAppPurchaseLog("gems", "USD", "1");
    nvAFlyerMng::inst()->SetEnable(false);
    nvAFlyerMng::inst()->Log("level", 2);
    EXPECT_FALSE(Preferences::HasKey("Invite"));
    EXPECT_THAT(Calls<Attribution>("event"), ElementsAre(HasSubstr("af_purchase(af_content_id=gems")));
}

TEST_F(Reporting, EarlyEventsAndPushMessagesWaitInOrder) {
    Settings::Set(
        "standins.push.messages",
        Json::Parse(R"([{"action": "one", "param": "p"}, {"title": "no action"}, {"action": "two", "title": "T"}])"));
    Launch("<Node><nvFBaseAnalyticsMng/><nvFBaseMessageingMng/></Node>");
    const auto analytics = nvFBaseAnalyticsMng::inst();
    analytics->Log("dropped");
    for (int n = 0; n < 60; ++n) analytics->Log("kept", {{"n", n}}, true);
    analytics->Consent_Set(false);
    Run();
    EXPECT_THAT(Calls<Analytics>("event"), AllOf(testing::SizeIs(50), Contains(R"(event kept {"n":49})")));
    EXPECT_THAT(Calls<Analytics>("consent"), ElementsAre(HasSubstr("analytics=True storage=False")));

    Lines messages;
    nvFBaseMessageingMng::inst()->OnMessageReceived.Subscribe(&listener, [&](Text action, const auto& message) {
        messages.push_back(action + message.Get("Data") + message.Get("Title"));
    });
    nvFBaseMessageingMng::inst()->Init();
    EXPECT_THAT(messages, ElementsAre("onep", "twoT"));
    EXPECT_THAT(Preferences::GetString("fbToken"), testing::StartsWith("desktop-"));
}

TEST_F(Reporting, AchievementsAreSentOnceAndAgainAfterAFailure) {
    const auto start = [&] {
        Launch("<nvCloudStorageMng/>");
        PlayGamesAchievements::OnPlayerReady([] { return PlayGamesPlayer{nvEncryptDBMng::GetDB("Main"), 4, 5, 3}; });
        PlayGamesStats::OnMerged(6, "a", true);
        Run(1);
    };
    start();
    EXPECT_THAT(Calls<Achievements>("unlock"),
                ElementsAre("unlock ach_floors_0000002 true", "unlock ach_floors_0000004 true"));
    PlayGamesStats::OnMerged(6, "a", false);
    PlayGamesStats::OnBackground();
    EXPECT_THAT(Calls<Achievements>("event"),
                ElementsAre("event progressUpdate currentProgress=4", "event high_tier_merge chain=1678518572",
                            "event merge_made merge_count=2"));

    Settings::Set("device.network", "none");
    EXPECT_EQ(PlayGamesAchievements::ReportOrders(7), 9);
    Run();
    Settings::Set("device.network", "wifi");
    EXPECT_EQ(PlayGamesAchievements::ReportOrders(7), 9);
    Run();
    EXPECT_EQ(PlayGamesAchievements::ReportOrders(8), 8);
    EXPECT_EQ(PlayGamesAchievements::ReportCheckIn(4), 7);
    EXPECT_EQ(PlayGamesAchievements::ReportCheckIn(5), 3);

    start();
    EXPECT_THAT(Calls<Achievements>("unlock"), IsEmpty());
}

TEST_F(Reporting, StageCountersArePostedOnLeavingAndThenForgotten) {
    Launch(R"(<nvStageLogMng Ver="20230303.1"/>)");
    const auto log = nvStageLogMng::inst();
    log->Set(log->ServerUrl, "20230303.0");
    for (const char* code : {"shop_open", "merge", "shop_open", "", "event:start:extra"}) log->Stage(12, code);
    for (const bool focused : {false, true, false}) stage->SetFocused(focused);
    Run();
    ASSERT_EQ(ServerLogs("stage").size(), 1);
    EXPECT_EQ(ServerLogs("stage")[0]["stagelog"].AsString(), "default~12=shop_open:2;merge;\nevent~12=start;\n");

    log->Set(log->ServerUrl, "20230303.2");
    log->Stage(1, "merge");
    bool quit = false;
    log->SetQuit([&] { quit = true; });
    EXPECT_TRUE(quit);
}

TEST_F(Reporting, NotificationsOfAnEarlierRunAreDroppedAndTheOfferWallConnectsOnce) {
    Launch("<Node><nvLocalNotiMng/><TapjoyConnector/></Node>");
    Run();
    const auto push = [] {
        return nvLocalNotiMng::inst()->SendPush("CH2", "Hi", "", "", "", SystemClock::Now().AddHours(1));
    };
    nvLocalNotiMng::inst()->CancelPush(push());
    nvLocalNotiMng::inst()->CancelPush(push() + "x");
    EXPECT_THAT(Calls<Notifications>("c"), ElementsAre("channel CH1", "channel CH2", "cancel 1"));
    TapjoyConnector::Instance()->InitTapjoy();
    EXPECT_TRUE(TapjoyConnector::Instance()->IsConnectSuccess());
    EXPECT_EQ(Calls<OfferWall>().size(), 1);

    Settings::Set("device.apiLevel", 32);
    Launch("<nvLocalNotiMng/>");
    Run();
    EXPECT_THAT(Calls<Notifications>(), ElementsAre("channel CH1", "cancel 2"));
}

}  // namespace
