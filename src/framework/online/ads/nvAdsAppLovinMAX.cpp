#include "engine/core/Strings.h"
#include "engine/io/Wire.h"
#include "framework/online/ads/nvAdsMng.h"
#include "platform/Device.h"
#include "platform/Platform.h"

REGISTER_COMPONENT(nvAdsAppLovinMAX, nvAdsBase);
REGISTER_COMPONENT(nvAdsMng, nvAdsAppLovinMAX);

namespace {

constexpr const char* kConsentTimeout = "GDPRTimeout";

std::string PrivacyPolicyUrl() {
    return Wire::Address("policy");
}

}  // namespace

AdRoute& nvAdsAppLovinMAX::Route() const {
    if (m_bMeticaAds) return Platform::Get<MeticaSdk>();
    return Platform::Get<DirectAds>();
}

bool nvAdsAppLovinMAX::TakesMeticaRoute() const {
    return !Platform::Get<Device>().IsEditor() && IsMeticaKeyReady();
}

const MeticaConfig& nvAdsAppLovinMAX::GetMeticaConfig() {
    if (!m_cMeticaConfig) {
        m_cMeticaConfig = MeticaConfig{.ApiKey = MeticaApiKey,
                                       .AppId = MeticaAppID,
                                       .UserId = m_sUserID,
                                       .PrivacyPolicyUrl = PrivacyPolicyUrl(),
                                       .CustomDomain = Strings::Trim(MeticaCustomDomain)};
    }
    return *m_cMeticaConfig;
}

void nvAdsAppLovinMAX::Init(bool) {
    if (std::exchange(m_bCreate, true)) return;
    nvAdsBase::Init();
    for (const auto& [key, info] : m_dicAdID) {
        info->RetryBaseSec = RetryBaseSec;
        info->RetryMaxExp = RetryMaxExp;
    }

    StartSocialSdk();
    if (!Platform::Get<Device>().IsEditor() && IsMeticaAnalyticsKeyReady()) StartMeticaAnalytics();
    if (TakesMeticaRoute()) return StartMeticaAds();
    Log::Debug("[nvAdsAppLovinMAX] not routed through Metica: starting MAX directly");
    StartDirectly();
}

void nvAdsAppLovinMAX::StartSocialSdk() {
    SocialSdk& social = Platform::Get<SocialSdk>();
    if (social.IsInitialized()) return social.ActivateApp();
    social.Initialize(
        [&social] {
            if (!social.IsInitialized()) return Log::Info("Failed to Initialize the Facebook SDK");
            social.ActivateApp();
            social.ClearDataProcessingOptions();
        },
        [](bool gameShown) { Time::SetScale(gameShown ? 1 : 0); });
}

void nvAdsAppLovinMAX::StartMeticaAnalytics() {
    try {
        Platform::Get<MeticaSdk>().SetLogging(IsLog);
        Platform::Get<MeticaSdk>().InitializeAnalytics(GetMeticaConfig());
    } catch (const std::exception& failure) {
        return Log::Warning("[nvAdsAppLovinMAX] Metica analytics failed to start; going on without sending events: {}",
                            failure.what());
    }
    m_bMeticaAnalytics = true;
    OnMeticaAnalyticsReady.Raise();
}

void nvAdsAppLovinMAX::StartMeticaAds() {
    const auto onInitialized = [this] {
        CheckMeticaDefaultUnit(nvAdType::Inter, "Inter");
        CheckMeticaDefaultUnit(nvAdType::Reward, "Reward");
        OnSdkReady();
    };
    const auto onConsent = [this](const std::string& error) {
        if (!error.empty()) Log::Warning("[nvAdsAppLovinMAX] consent flow error (not fatal): {}", error);
        CompleteConsent();
    };
    try {
        m_bMeticaAds = true;
        MeticaSdk& metica = Platform::Get<MeticaSdk>();
        metica.SetLogging(IsLog);
        metica.InitializeAds(GetMeticaConfig(), MaxSdkKey, Owned(this, onInitialized), Owned(this, onConsent));
        Invoke(kConsentTimeout, GDPRTimeoutSec, [this] { CompleteConsent(); });
    } catch (const std::exception& failure) {
        Log::Warning("[nvAdsAppLovinMAX] Metica SDK failed to start; starting MAX directly instead: {}",
                     failure.what());
        m_bMeticaAds = false;
        StartDirectly();
    }
}

void nvAdsAppLovinMAX::CheckMeticaDefaultUnit(nvAdType type, const char* typeName) const {
    const int rows = getAdIdNum(type);
    if (rows > 0 && !getDefaultAdInfo(type)) {
        Log::Warning(
            "[nvAdsAppLovinMAX] routed through Metica, but the list lacks the default id row of {0}; its callbacks "
            "cannot be tied to a unit",
            typeName);
    } else if (rows > 1) {
        Log::Info("[nvAdsAppLovinMAX] routed through Metica with {1} units of {0}; only the default one is used",
                  typeName, rows);
    }
}

void nvAdsAppLovinMAX::StartDirectly() {
    try {
        DirectAds& sdk = Platform::Get<DirectAds>();
        sdk.SetUserId(m_sUserID);
        if (m_bSdkInitialized) return OnSdkReady();
        if (IsLog) sdk.EnableVerboseLogging();
        InitializeDirectSdk([this] { OnSdkReady(); });
        Invoke(kConsentTimeout, GDPRTimeoutSec, [this] { CompleteConsent(); });
    } catch (const std::exception& failure) {
        Log::Warning("[nvAdsAppLovinMAX] MAX SDK failed to start (not fatal); going on without adverts: {}",
                     failure.what());
        CompleteConsent();
    }
}

void nvAdsAppLovinMAX::InitializeDirectSdk(std::function<void()> whenStarted) {
    DirectAds& sdk = Platform::Get<DirectAds>();
    sdk.DeliverEventsOnMainThread();
    sdk.OnInitialized.Unsubscribe(this);
    sdk.OnInitialized.Subscribe(this, [this] {
        m_bSdkInitialized = true;
        for (const auto& action : std::exchange(m_whenSdkStarts, {})) action();
    });
    sdk.Initialize();
    m_whenSdkStarts.push_back(std::move(whenStarted));
}

void nvAdsAppLovinMAX::OnSdkReady() {
    if (!m_bMeticaAds) CompleteConsent();
    Route().OnEvent.Subscribe(this, &nvAdsAppLovinMAX::OnAdEvent);
    m_bInitBanner = SetUpView(nvAdType::Banner, AdFormat::Banner, DefBanner, m_sBannerUnitID);
    m_bInitRectBanner = SetUpView(nvAdType::Rect, AdFormat::Rectangle, DefRect, m_sRectUnitID);
    m_bInitInterstitial = getAdIdNum(nvAdType::Inter) > 0;
    if (!m_bLazyInterstitial) loadInterstitialAd();
    m_bInitReward = getAdIdNum(nvAdType::Reward) > 0;

    OnInitSuccessAd.Raise();
    if (IsValidate) Route().ShowMediationDebugger();
}

void nvAdsAppLovinMAX::CompleteConsent() {
    if (std::exchange(m_bGDPRComplete, true)) return;
    CancelInvoke(kConsentTimeout);
    OnGDPRComplete.Raise();
}

void nvAdsAppLovinMAX::ResetGDPR() {
    Route().ShowConsentForm();
}

void nvAdsAppLovinMAX::AppOpenAd(std::function<void()> actResult, int nCheckTime) {
    if (!actResult) actResult = [] {};
    const nvAdInfo* info = getUnitID(nvAdType::Opened, DefOpened);
    if (!info || m_bAppOpenShowAd || IsNoAds() || TakesMeticaRoute()) return actResult();

    const auto await = [=, this] { StartRoutine(AwaitAppOpenAd(info->UnitID, actResult, nCheckTime)); };
    if (m_bSdkInitialized) return await();
    try {
        InitializeDirectSdk(await);
    } catch (const std::exception& failure) {
        Log::Warning("[nvAdsAppLovinMAX] AppOpenAd: MAX SDK failed to start (not fatal); going on without adverts: {}",
                     failure.what());
        actResult();
    }
}

Routine nvAdsAppLovinMAX::AwaitAppOpenAd(std::string unitId, std::function<void()> actResult, int checks) {
    DirectAds& sdk = Platform::Get<DirectAds>();
    if (!sdk.IsReady(unitId)) sdk.Load(AdFormat::AppOpen, unitId);
    for (; checks > 0 && !sdk.IsReady(unitId); --checks) co_await Seconds(1);
    if (sdk.IsReady(unitId)) {
        m_bAppOpenShowAd = true;
        sdk.Show(AdFormat::AppOpen, unitId, "");
    }
    actResult();
}

void nvAdsAppLovinMAX::OnSingletonDestroy() {
    if (m_bInitBanner) Route().DestroyView(m_sBannerUnitID);
    if (m_bInitRectBanner) Route().DestroyView(m_sRectUnitID);
}
