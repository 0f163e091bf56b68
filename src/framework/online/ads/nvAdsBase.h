#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/core/OrderedMap.h"
#include "framework/foundation/nvSingleton.h"
#include "framework/online/ads/nvAdInfo.h"

class nvAdsMng;

/// The half of the advert service that knows no SDK: the table of units, the guards on requests, and the contract of
/// their results. Callers include nvAdsMng.h.
class nvAdsBase : public nvSingleton<nvAdsMng> {
public:
    using nvAdInfo = ::nvAdInfo;

    static constexpr const char* DefAppID = "AppID";
    static constexpr const char* DefOpened = "Opened";
    static constexpr const char* DefBanner = "Banner";
    static constexpr const char* DefRect = "Rect";
    static constexpr const char* DefInter = "Inter";
    static constexpr const char* DefInterReward = "InterReward";
    static constexpr const char* DefReward = "Reward";
    static constexpr const char* m_sNoAdsKey = "_NoAds_";
    /// How long after the close a reward still counts.
    static constexpr float RewardResultGraceSec = 1.5f;
    /// After this long an unanswered request no longer blocks the next.
    static constexpr float RewardResultTimeoutSec = 180;

    static void Describe(Schema<nvAdsBase>& schema);

    /// Starts the SDK, once.
    virtual void Init(bool bEEAUser) = 0;
    virtual void ResetGDPR() = 0;
    void SetUserID(const std::string& userId);
    const std::string& GetUserID() const { return m_sUserID; }

    // ---- Rewarded adverts

    /// Starts a load when none is ready.
    virtual bool IsRewardAdLoaded(const std::string& sAdID = DefReward) = 0;
    virtual void LoadRewardedAd(const std::string& sAdID = DefReward) {}
    /// After true, `onResult` runs exactly once, with whether the reward was earned. After false it never runs. A
    /// request still unanswered after `RewardResultTimeoutSec` gets false when the next one takes its place.
    bool ShowRewardedAd(const std::string& sAdID, std::function<void(bool)> onResult);
    virtual bool ShowRewardedAd(const std::string& sAdID) = 0;
    bool IsRewardInProgress() const;

    // ---- Interstitials

    virtual bool IsInterstitialAdLoaded() = 0;
    virtual void LoadInterstitialAd() {}
    /// After true, `onClosed` runs exactly once: at the close, or when the next request replaces it after
    /// `RewardResultTimeoutSec`. After false it never runs.
    bool ShowInterstitial(std::function<void()> onClosed);
    virtual bool ShowInterstitial() = 0;
    bool IsInterstitialInProgress() const;
    /// A lazy service loads an interstitial only when asked to.
    void SetLazyInterstitial(bool lazy) { m_bLazyInterstitial = lazy; }

    // ---- Banners and the rest

    virtual void ShowSmartBanner(bool bActive) = 0;
    virtual void ShowRectBanner(bool bActive) = 0;
    virtual Vec2 GetRectBannerSize(float fW, float fH) const = 0;
    /// Calls back once an advert is shown, or `nCheckTime` seconds have passed without one.
    virtual void AppOpenAd(std::function<void()> actResult, int nCheckTime);
    void SetNoAds();
    bool IsNoAds() const;

    void sendAdLog(const std::string& sCode, const std::string& sLog);
    /// Visits each table entry of the type that holds a loaded handle.
    void foreachAd(nvAdType type, const std::function<void(nvAdInfo&)>& onAd);
    template <class Handle>
    void foreachAd(nvAdType type, const std::function<void(Handle&)>& onAd) {
        foreachAd(type, [&](nvAdInfo& info) {
            if (auto* handle = std::any_cast<Handle>(&info.Ad)) onAd(*handle);
        });
    }

    bool IsMeticaAnalyticsKeyReady() const { return UseMetica && !MeticaApiKey.empty() && !MeticaAppID.empty(); }
    bool IsMeticaKeyReady() const { return IsMeticaAnalyticsKeyReady() && !MaxSdkKey.empty(); }
    const std::string& meticaAppID() const { return MeticaAppID; }
    bool IsMeticaAds() const { return m_bMeticaAds; }
    bool IsMeticaAnalytics() const { return m_bMeticaAnalytics; }

    Event<> OnInitSuccessAd;
    /// Once a run.
    Event<> OnGDPRComplete;
    Event<> OnMeticaAnalyticsReady;
    /// `Load`, `Reward` or `Close`.
    Event<nvAdAction> OnRewardAd;
    /// "Close".
    Event<const std::string&> OnInterstitialAd;
    /// "D" and the network's name when one is displayed; "C" and an empty text when it is clicked.
    Event<const std::string&, const std::string&> OnInterstitialTrace;
    /// A code and a text. Without a subscriber they go to the server log.
    Event<const std::string&, const std::string&> OnServerLog;
    Event<> OnRewardedStopLoading, OnInterstitialStopLoading;
    Event<> OnShowAd, OnShowVideoAd;
    Event<const nvAdRevenuePaid&> OnAdRevenuePaidEvent;

    bool IsRivetkitLink = true;
    std::string RivetkitArrayID = "adid_admob";
    bool IsLog = false;
    bool IsValidate = false;
    bool m_bLazyInterstitial = false;
    // From the settings "services.adverts".
    bool UseMetica = false;
    std::string MeticaApiKey, MeticaAppID, MaxSdkKey, MeticaCustomDomain;

protected:
    void OnSingletonAwake() override;

    /// Builds the table of units.
    void Init();
    virtual nvAdInfo* loadRewardedAd(const std::string& sAdID) = 0;
    virtual void loadInterstitialAd() = 0;

    static std::string getOS();
    static nvAdType getAdType(std::string_view name);
    bool isDefaultAdType(nvAdType type, const std::string& id) const;
    /// By placement or by unit id, with no fallback.
    nvAdInfo* getAdID(nvAdType type, const std::string& id) const;
    /// The record that loads for a placement: that of the first row with its unit, else the type's default.
    nvAdInfo* getUnitID(nvAdType type, const std::string& id);
    nvAdInfo* getDefaultAdInfo(nvAdType type) const;
    nvAdInfo* getLoadedAdID(nvAdType type, const std::string& id, const std::string& defaultId);
    int getAdIdNum(nvAdType type) const;

    /// Applies the events that the backend has flagged: the reward before the close.
    void OnRewardApply();
    void RewardedStopLoading();

    bool m_bCreate = false;
    bool m_bInitBanner = false, m_bInitRectBanner = false, m_bInitInterstitial = false, m_bInitReward = false;
    bool m_bSmartBanner = false, m_bRectBanner = false;
    bool m_bNoAds = false;
    bool m_bRewardOk = false, m_bRewardClosed = false, m_bInterstitialAdClosed = false;
    bool m_bMeticaAds = false, m_bMeticaAnalytics = false;
    std::string m_sUserID;
    OrderedMap<std::string, std::shared_ptr<nvAdInfo>> m_dicAdID;

private:
    void RewardResult_On(nvAdAction action);
    void RewardResult_Send(bool rewarded);
    void RewardResult_Fail() { RewardResult_Send(false); }

    std::function<void(bool)> m_actRewardResult;
    double m_fRewardRequestTime = 0;
    std::function<void()> m_actInterClosed;
    double m_fInterRequestTime = 0;
    std::map<nvAdType, int> m_dicAdTypeNum;
    const std::map<nvAdType, std::string> m_dicDefaultAdID{{nvAdType::Reward, DefReward},
                                                           {nvAdType::Inter, DefInter},
                                                           {nvAdType::Banner, DefBanner},
                                                           {nvAdType::Rect, DefRect}};
};
