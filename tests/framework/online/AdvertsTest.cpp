#include "engine/core/Format.h"
#include "framework/online/OnlineTest.h"
#include "framework/online/ads/nvAdsMng.h"

namespace {

class Adverts : public OnlineTest {
protected:
    Adverts() {
        Settings::Set("standins.adverts.outcome", "finish");
        Cache("RivetArray", R"({"adid_admob": {"__keys": ["id", "type", "Android"], "__vals": [
            ["Reward", "reward", "r1"], ["Twin", "reward", "r1"], ["Own", "reward", "r2"], ["Inter", "inter", "i1"],
            ["Banner", "banner", "b1"], ["Opened", "opened", "o1"]]}})");
    }

    void Start() {
        Launch("<Node><nvRivetMng/><nvAdsMng/></Node>");
        ads = nvAdsMng::inst();
        results.clear();
        consents = 0;
        ads->OnGDPRComplete.Subscribe(&listener, [this] { ++consents; });
        ads->SetLazyInterstitial(true);
        ads->Init(false);
        Run();
        ads->LoadRewardedAd("Basic");
        Run();
    }
    bool Show(Text placement = "Basic") {
        return ads->ShowRewardedAd(placement, [this](bool rewarded) { results.push_back(rewarded); });
    }

    Ref<nvAdsMng> ads;
    std::vector<bool> results;
    int consents = 0;
};

TEST_F(Adverts, ARewardedAdvertAnswersExactlyOnceOnBothRoutes) {
    struct Case {
        const char* outcome;
        bool rewardFirst;
        float gap;
        bool rewarded;
        float answeredAfter;
    };
    for (const bool routed : {false, true}) {
        for (const auto [outcome, rewardFirst, gap, rewarded, answeredAfter] : {Case{"finish", true, 2, true, 2},
                                                                                {"finish", true, 50, true, 30},
                                                                                {"finish", false, 0.2f, true, 0.2f},
                                                                                {"finish", false, 1, true, 1},
                                                                                {"finish", false, 3, false, 1.8f},
                                                                                {"skip", true, 0, false, 1.8f},
                                                                                {"fail", true, 0, false, 1.5f}}) {
            SCOPED_TRACE(Format("{0} {1} {2} {3}", routed, outcome, rewardFirst, gap));
            Settings::Set("services.adverts.useMetica", routed);
            Settings::Set("standins.adverts.outcome", outcome);
            Settings::Set("standins.adverts.rewardFirst", rewardFirst);
            Settings::Set("standins.adverts.gap", gap);
            Start();
            EXPECT_EQ(ads->IsMeticaAds(), routed);
            ASSERT_TRUE(Show());
            Run(answeredAfter - 0.1f);
            EXPECT_THAT(results, IsEmpty());
            EXPECT_FALSE(Show());
            Run(0.35f);
            EXPECT_THAT(results, ElementsAre(rewarded));
            Run(61);
            EXPECT_EQ(results.size(), 1);
            EXPECT_EQ(consents, 1);
        }
    }
}

TEST_F(Adverts, ARequestLeftUnansweredIsAnsweredWhenTheNextReplacesIt) {
    Settings::Set("standins.adverts.outcome", "ask");
    Settings::Set("standins.adverts.seconds", 1000);
    Start();
    int closed = 0;
    ASSERT_TRUE(Show());
    ads->LoadInterstitialAd();
    Run();
    ASSERT_TRUE(ads->ShowInterstitial([&] { ++closed; }));
    Run(10);
    EXPECT_FALSE(Show());
    EXPECT_FALSE(ads->ShowInterstitial([&] { ++closed; }));
    Run(171);
    EXPECT_THAT(results, IsEmpty());
    EXPECT_EQ(closed, 0);

    ads->LoadRewardedAd("Basic");
    ads->LoadInterstitialAd();
    Run();
    ASSERT_TRUE(Show());
    EXPECT_THAT(results, ElementsAre(false));
    ASSERT_TRUE(ads->ShowInterstitial([&] { closed += 10; }));
    EXPECT_EQ(closed, 1);
    Run(200);
    EXPECT_FALSE(Show("Missing unit"));
    EXPECT_THAT(results, ElementsAre(false, false));
    EXPECT_EQ(closed, 1);
}

TEST_F(Adverts, TheCardPaysOnlyWhenWatchedToItsEnd) {
    Settings::Set("standins.adverts.outcome", "ask");
    Start();
    for (const char* button : {"Skip", "Finish"}) {
        ASSERT_TRUE(Show());
        Run(button == std::string("Skip") ? 1 : 4);
        Tap(button);
        Run(2);
    }
    EXPECT_THAT(results, ElementsAre(false, true));
}

TEST_F(Adverts, PlacementsShareOrBorrowAUnitAndEarnRevenue) {
    Start();
    std::vector<nvAdRevenuePaid> revenue;
    ads->OnAdRevenuePaidEvent.Subscribe(&listener, [&](const nvAdRevenuePaid& paid) { revenue.push_back(paid); });
    for (const char* placement : {"Own", "Twin", "Own"}) {
        ASSERT_TRUE(Show(placement));
        Run(0.5f);
        Settings::Set("standins.adverts.revenue", -1);
    }
    EXPECT_THAT(Calls<DirectAds>("show"), ElementsAre("show r1 at Own", "show r1 at Twin", "show r2 at Own"));
    EXPECT_THAT(revenue, ElementsAre(nvAdRevenuePaid{"AppLovin", "StandIn", "r1", "REWARDED", 0.01, "USD", "Own"}));
}

TEST_F(Adverts, FailedLoadsBackOffAndRetryByThemselves) {
    Settings::Set("standins.adverts.failLoads", 3);
    Start();
    Run(8);  // The waits are 1.5, 2.5 and 4.5 seconds.
    EXPECT_EQ(Calls<DirectAds>("load").size(), 3);
    Run(1);
    EXPECT_TRUE(ads->IsRewardAdLoaded("Basic"));
    Settings::Set("device.network", "none");
    EXPECT_FALSE(Show());
}

TEST_F(Adverts, AnSdkThatCannotStartStillEndsTheConsentStep) {
    Settings::Set("services.adverts.useMetica", true);
    Settings::Set("standins.adverts.failToStart", true);
    Start();
    EXPECT_EQ(consents, 1);
    EXPECT_FALSE(ads->IsMeticaAds());
    EXPECT_FALSE(Show());
}

TEST_F(Adverts, InterstitialsAppOpenAndBanners) {
    Start();
    int closed = 0;
    EXPECT_FALSE(ads->ShowInterstitial([&] { ++closed; }));
    Run();
    EXPECT_TRUE(ads->ShowInterstitial([&] { ++closed; }));
    Run();
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(ads->IsInterstitialAdLoaded());

    ads->AppOpenAd([&] { ++closed; }, 3);
    Run(2);
    EXPECT_EQ(closed, 2);

    ads->ShowSmartBanner(true);
    ads->SetNoAds();
    ads->ShowSmartBanner(true);
    EXPECT_THAT(Calls<DirectAds>("show"), ElementsAre("show i1 at Inter", "show o1 at ", "show b1"));
    EXPECT_THAT(Calls<DirectAds>("hide"), ElementsAre("hide b1"));
}

}  // namespace
