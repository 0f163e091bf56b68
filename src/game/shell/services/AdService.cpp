#include "game/shell/services/AdService.h"

#include "engine/core/Format.h"
#include "engine/io/Preferences.h"
#include "framework/online/ads/nvAdsMng.h"
#include "framework/online/marketing/nvAFlyerMng.h"
#include "framework/online/marketing/nvFBaseAnalyticsMng.h"
#include "framework/online/server/nvRivetMng.h"
#include "framework/services/sound/GameSnd.h"
#include "game/player/Player/Player.h"
#include "game/shell/Main/Main.h"
#include "game/shell/services/InterstitialPolicy.h"
#include "platform/Adverts.h"
#include "platform/Attribution.h"
#include "platform/Platform.h"

namespace {

constexpr int kViewsBeforePreloading = 3;
constexpr size_t kMostPendingPurchases = 20;

int CountOnDevice(const char* preference) {
    const int count = Preferences::GetInt(preference) + 1;
    Preferences::SetInt(preference, count);
    return count;
}

void OnInterstitialAdCnt(const std::string& result) {
    if (result != "Close") return;
    const int closed = CountOnDevice("InterstitialAdCnt");
    if (closed == 10) Main::EventLog("ad_view10");
    if (closed == 20) Main::EventLog("ad_view20");
}

void OnShowVideoAd() {
    Player& player = *Player::inst();
    const int views = player.xAdView.AddInt(1);
    Main::EventLog("af_ad_view",
                   Main::LogFields{{"userlv", std::to_string(player.GetLevel())}, {"reward", std::to_string(views)}});
}

void adStopLoading() {
    Main::StopLoading();
    Main::StopLoading2();
}

void ReportRevenue(const nvAdRevenuePaid& paid) {
    nvFBaseAnalyticsMng::inst()->Log("ad_impression",
                                     std::vector<AnalyticsParameter>{{"ad_platform", paid.network},
                                                                     {"ad_source", paid.adSource},
                                                                     {"ad_unit_name", paid.adUnit},
                                                                     {"ad_format", paid.adFormat},
                                                                     {"value", paid.revenue},
                                                                     {"currency", paid.currency}},
                                     true);
    Platform::Get<Attribution>().LogAdRevenue(paid.adSource, "AppLovin MAX", paid.currency, paid.revenue,
                                              {{"ad_unit", paid.adUnit},
                                               {"ad_type", paid.adFormat},
                                               {"placement", paid.placement},
                                               {"country", nvRivetMng::inst()->GetCountryCode()},
                                               {"af_quantity", "1"}});
}

Json Metica_BuildUserState() {
    Player& player = *Player::inst();
    return Json::Object({{"stateSchemaVersion", 1},
                         {"playerLevel", player.GetLevel()},
                         {"buildingFloor", player.GetFloor()},
                         {"diamondBalance", player.xDiamond.AsInt()},
                         {"goldBalance", player.xGold.AsInt()},
                         {"starBalance", player.xStar.AsInt()},
                         {"energyBalance", player.xEnergy.AsInt()},
                         {"eventEnergyBalance", player.xEventEnergy.AsInt()},
                         {"lifetimePurchaseCount", player.xIAP_num.AsInt()},
                         {"isPayer", player.xIAP_num.AsInt() > 0},
                         {"rewardAdShowCount", player.xAdView.AsInt()},
                         {"lifetimeGoldSpent", player.xGold_use.AsInt()},
                         {"lifetimeDiamondSpent", player.xDiamond_use.AsInt()}});
}

}  // namespace

void AdService::OnInitAd() {
    nvAdsMng& service = *nvAdsMng::inst();
    service.SetUserID(Player::inst()->GetID());
    service.SetLazyInterstitial(true);
    service.OnServerLog.Subscribe(this, &Main::SendLog);
    service.OnInitSuccessAd.Subscribe(this, [this] {
        if (Player::inst()->xAdView.AsInt() >= kViewsBeforePreloading) nvAdsMng::inst()->LoadRewardedAd("Reward");
        // The configuration usually arrives before the service is up, when a load is not yet possible.
        m_interstitials.AdInter_TryPreload();
    });
    service.OnMeticaAnalyticsReady.Subscribe(this, &AdService::Metica_OnInitSuccess);
    service.Init(nvRivetMng::inst()->IsEEAUserAccept());

    service.OnRewardAd.Subscribe(this, &AdService::OnRewardedAdCnt);
    service.OnShowVideoAd.Subscribe(this, &OnShowVideoAd);
    service.OnInterstitialAd.Subscribe(this, &OnInterstitialAdCnt);
    service.OnShowAd.Subscribe(this, &Main::OnClickBackground);
    service.OnInterstitialStopLoading.Subscribe(this, &adStopLoading);
    service.OnRewardedStopLoading.Subscribe(this, &adStopLoading);
    service.OnAdRevenuePaidEvent.Subscribe(this, &ReportRevenue);
}

void AdService::OnRewardedAdCnt(nvAdAction act) {
    if (act == nvAdAction::Close) GameSnd::OnEnterForegroundMusic();
    if (act != nvAdAction::Reward) return;

    m_interstitials.AdInter_OnRewarded();
    nvAFlyerMng::inst()->Log("ad_reward", Player::inst()->GetDefaultStage() + 1);
    const int earned = CountOnDevice("RewardAdCnt");
    if (earned == 5) Main::EventLog("ad_reward05");
    if (earned == 10) Main::EventLog("ad_reward10");
    Player::inst()->xAdReward.AddInt(1);
}

void AdService::Metica_OnInitSuccess() {
    if (!nvAdsMng::inst()->IsMeticaAnalytics() || std::exchange(m_bMeticaReady, true)) return;
    MeticaSdk& analytics = Platform::Get<MeticaSdk>();
    if (Preferences::GetInt("MeticaInstall") == 0) {
        Preferences::SetInt("MeticaInstall", 1);
        Preferences::Save();
        analytics.LogInstallEvent();
    }
    analytics.LogSessionStartEvent();
    analytics.LogFullStateUpdateEvent(Metica_BuildUserState());
    for (const Purchase& purchase : std::exchange(m_listMeticaPendingPurchase, {})) Metica_SendPurchase(purchase);
}

void AdService::Metica_LogPurchase(const std::string& productId, const std::string& currency, double amount,
                                   const std::string& orderNo) {
    Metica_SendPurchase({productId, currency, amount, "completed", orderNo, {}});
}

void AdService::Metica_LogPurchaseFailed(const std::string& productId, const std::string& currency, double amount,
                                         const std::string& errorCode) {
    Metica_SendPurchase({productId, currency, amount, "failed", {}, errorCode});
}

void AdService::Metica_SendPurchase(const Purchase& purchase) {
    const auto refuse = [&](const char* format) {
        Main::SendLog("metica",
                      Format(format, purchase.productId, purchase.currency, purchase.amount, purchase.status));
    };
    if (!std::isfinite(purchase.amount) || purchase.amount < 0) return refuse("결제금액 이상 {0},{1},{2},{3}");
    if (purchase.productId.empty() || purchase.currency.empty()) return refuse("결제정보 누락 {0},{1},{2},{3}");

    if (m_bMeticaReady) {
        Platform::Get<MeticaSdk>().LogPurchaseEvent(purchase.productId, purchase.currency, purchase.amount,
                                                    purchase.status, purchase.errorCode, purchase.reference);
    } else if (m_listMeticaPendingPurchase.size() < kMostPendingPurchases) {
        m_listMeticaPendingPurchase.push_back(purchase);
    }
}
