#pragma once

#include <optional>
#include <vector>

#include "framework/online/ads/nvAdsBase.h"
#include "platform/Adverts.h"

/// The advert service's backend: it starts the mediation SDK, directly or through Metica, loads with a back-off, and
/// turns a rewarded advert's separate end events into one result.
class nvAdsAppLovinMAX : public nvAdsBase {
public:
    static constexpr float GDPRTimeoutSec = 60;
    static constexpr int RetryBaseSec = 1;
    static constexpr int RetryMaxExp = 6;
    /// How long a closed advert waits for its reward event before the close is applied.
    static constexpr float RewardDrainSec = 0.3f;

    using nvAdsBase::ShowInterstitial;
    using nvAdsBase::ShowRewardedAd;

    void Init(bool bEEAUser) override;
    void ResetGDPR() override;

    bool IsRewardAdLoaded(const std::string& sAdID = DefReward) override;
    void LoadRewardedAd(const std::string& sAdID = DefReward) override { loadRewardedAd(sAdID); }
    bool ShowRewardedAd(const std::string& sAdID) override;

    bool IsInterstitialAdLoaded() override;
    void LoadInterstitialAd() override { loadInterstitialAd(); }
    bool ShowInterstitial() override;

    void ShowSmartBanner(bool bActive) override;
    void ShowRectBanner(bool bActive) override;
    Vec2 GetRectBannerSize(float fW, float fH) const override;
    void AppOpenAd(std::function<void()> actResult, int nCheckTime) override;

protected:
    nvAdsAppLovinMAX() = default;

    nvAdInfo* loadRewardedAd(const std::string& sAdID) override;
    void loadInterstitialAd() override;
    void OnSingletonDestroy() override;
    void OnApplicationPause(bool paused) override;

private:
    // ---- Start-up (nvAdsAppLovinMAX.cpp)

    AdRoute& Route() const;
    bool TakesMeticaRoute() const;
    const MeticaConfig& GetMeticaConfig();
    void StartSocialSdk();
    void StartMeticaAnalytics();
    void StartMeticaAds();
    void StartDirectly();
    /// Runs the action when the mediation SDK reports its start. Throws what the SDK throws.
    void InitializeDirectSdk(std::function<void()> whenStarted);
    void CheckMeticaDefaultUnit(nvAdType type, const char* typeName) const;
    void OnSdkReady();
    void CompleteConsent();
    Routine AwaitAppOpenAd(std::string unitId, std::function<void()> actResult, int checks);

    // ---- Loading and showing (nvAdsAppLovinMAX.Showing.cpp)

    bool SetUpView(nvAdType type, AdFormat format, const char* placement, std::string& unitId);
    void ShowView(const std::string& unitId, bool& shown, bool show);
    bool IsReady(const nvAdInfo* info) const;
    nvAdInfo* ResolveReward(const std::string& placement);
    nvAdInfo* getCallbackAdInfo(nvAdType type, const std::string& unitId) const;
    void scheduleRetry(nvAdInfo& info, std::function<void()> load);

    void OnAdEvent(const AdEvent& event);
    void OnInterstitialEvent(const AdEvent& event, nvAdInfo* info);
    void OnRewardedEvent(const AdEvent& event, nvAdInfo& info);
    void OnRevenuePaid(const AdEvent& event, const nvAdInfo* info);
    void InterstitialStopLoading();

    void OnRewardReceived(const nvAdInfo& info);
    void OnRewardedHidden(nvAdInfo& info);
    void checkFinish(float drainDelay);
    void ScheduleDrain(float delay);
    void RewardFinishDrain();
    void RewardPauseApply();

    bool m_bSdkInitialized = false;
    bool m_bAppOpenShowAd = false;
    bool m_bGDPRComplete = false;
    std::optional<MeticaConfig> m_cMeticaConfig;
    std::vector<std::function<void()>> m_whenSdkStarts;
    /// By unit id.
    std::map<std::string, RoutineHandle> m_dicRetry;
    std::string m_sBannerUnitID, m_sRectUnitID;

    nvAdInfo* m_cShowingReward = nullptr;
    /// Empty when no end event is awaited.
    std::string m_sShowingRewardUnit;
    /// These two let a reward that comes after the bookkeeping has ended count, once.
    std::string m_sLastRewardUnit;
    bool m_bLastRewardPaid = false;
};
