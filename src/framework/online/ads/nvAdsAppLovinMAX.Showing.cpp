#include "engine/core/Strings.h"
#include "framework/online/ads/nvAdsMng.h"
#include "framework/online/nvNetwork.h"

namespace {

using Kind = AdEvent::Kind;

constexpr const char* kInterstitialStopLoading = "InterstitialStopLoading";
constexpr const char* kRewardFinishDrain = "RewardFinishDrain";
constexpr const char* kRewardPauseApply = "RewardPauseApply";

constexpr float kStopLoadingSec = 5;
constexpr float kRetryMarginSec = 0.5f;
/// How long an earned reward waits for the advert to close.
constexpr float kCloseWaitSec = 30;
constexpr float kResumeApplySec = 0.2f, kResumeDrainSec = 0.5f;

nvAdType TypeOf(AdFormat format) {
    constexpr nvAdType kTypes[] = {nvAdType::Banner, nvAdType::Rect, nvAdType::Inter, nvAdType::Reward,
                                   nvAdType::Opened};
    return kTypes[static_cast<int>(format)];
}

}  // namespace

// ---- Banners

bool nvAdsAppLovinMAX::SetUpView(nvAdType type, AdFormat format, const char* placement, std::string& unitId) {
    const nvAdInfo* info = getUnitID(type, placement);
    if (!info) return false;
    unitId = info->UnitID;
    Route().CreateView(format, unitId);
    return true;
}

void nvAdsAppLovinMAX::ShowView(const std::string& unitId, bool& shown, bool show) {
    if (std::exchange(shown, show) != show) Route().SetViewVisible(unitId, show && !m_bNoAds);
}

void nvAdsAppLovinMAX::ShowSmartBanner(bool bActive) {
    if (m_bInitBanner) ShowView(m_sBannerUnitID, m_bSmartBanner, bActive);
}

void nvAdsAppLovinMAX::ShowRectBanner(bool bActive) {
    if (m_bInitRectBanner) ShowView(m_sRectUnitID, m_bRectBanner, bActive);
}

Vec2 nvAdsAppLovinMAX::GetRectBannerSize(float fW, float) const {
    return m_bInitRectBanner ? Vec2{0.8f * fW, 0.7f * fW} : Vec2{};
}

// ---- Events

nvAdInfo* nvAdsAppLovinMAX::getCallbackAdInfo(nvAdType type, const std::string& unitId) const {
    nvAdInfo* routed = m_bMeticaAds ? getDefaultAdInfo(type) : nullptr;
    return routed ? routed : getAdID(type, unitId);
}

void nvAdsAppLovinMAX::OnAdEvent(const AdEvent& event) {
    if (event.Format == AdFormat::AppOpen) return;
    nvAdInfo* info = getCallbackAdInfo(TypeOf(event.Format), event.UnitId);
    if (event.What == Kind::RevenuePaid) {
        OnRevenuePaid(event, info);
    } else if (event.Format == AdFormat::Interstitial) {
        OnInterstitialEvent(event, info);
    } else if (event.Format == AdFormat::Rewarded) {
        if (info) OnRewardedEvent(event, *info);
    } else if (event.What == Kind::Clicked) {
        OnShowAd.Raise();
    }
}

void nvAdsAppLovinMAX::OnRevenuePaid(const AdEvent& event, const nvAdInfo* info) {
    if (event.Revenue.value_or(-1) < 0) return;
    OnAdRevenuePaidEvent.Raise({.network = "AppLovin",
                                .adSource = event.Network.empty() ? "unknown" : event.Network,
                                .adUnit = event.UnitId,
                                .adFormat = event.FormatName,
                                .revenue = *event.Revenue,
                                .currency = "USD",
                                .placement = event.Placement.empty() && info ? info->ID : event.Placement});
}

void nvAdsAppLovinMAX::scheduleRetry(nvAdInfo& info, std::function<void()> load) {
    info.SetFailed();
    RoutineHandle& retry = m_dicRetry[info.UnitID];
    if (retry.IsRunning()) return;
    retry = StartRoutine([wait = info.GetRetryWaitSec() + kRetryMarginSec, load]() -> Routine {
        co_await RealSeconds(wait);
        load();
    });
}

// ---- Interstitials

void nvAdsAppLovinMAX::loadInterstitialAd() {
    nvAdInfo* info = m_bInitInterstitial ? getUnitID(nvAdType::Inter, DefInter) : nullptr;
    if (info && !Route().IsReady(info->UnitID) && info->SetLoading())
        Route().Load(AdFormat::Interstitial, info->UnitID);
}

bool nvAdsAppLovinMAX::IsInterstitialAdLoaded() {
    if (!m_bInitInterstitial || !nvNetwork::IsAvailable()) return false;
    const nvAdInfo* info = getUnitID(nvAdType::Inter, DefInter);
    return info && Route().IsReady(info->UnitID);
}

bool nvAdsAppLovinMAX::ShowInterstitial() {
    m_bInterstitialAdClosed = false;
    if (!IsInterstitialAdLoaded()) {
        loadInterstitialAd();
        return false;
    }
    nvAdInfo& info = *getUnitID(nvAdType::Inter, DefInter);
    info.SetShow();
    ++info.ShowCnt;
    Invoke(kInterstitialStopLoading, kStopLoadingSec, [this] { InterstitialStopLoading(); });
    Route().Show(AdFormat::Interstitial, info.UnitID, info.ID);
    return true;
}

void nvAdsAppLovinMAX::OnInterstitialEvent(const AdEvent& event, nvAdInfo* info) {
    switch (event.What) {
        case Kind::Loaded:
            if (info) info->SetLoaded(info->UnitID);
            break;
        case Kind::LoadFailed:
            if (info) scheduleRetry(*info, [this] { loadInterstitialAd(); });
            break;
        case Kind::Displayed:
            OnShowAd.Raise();
            OnInterstitialTrace.Raise("D", event.Network);
            break;
        case Kind::Clicked: OnInterstitialTrace.Raise("C", ""); break;
        case Kind::DisplayFailed:
        case Kind::Hidden:
            CancelInvoke(kInterstitialStopLoading);
            m_bInterstitialAdClosed = true;
            OnRewardApply();
            break;
        default: break;
    }
}

void nvAdsAppLovinMAX::InterstitialStopLoading() {
    OnInterstitialStopLoading.Raise();
    CancelInvoke(kInterstitialStopLoading);
}

// ---- Rewarded adverts

bool nvAdsAppLovinMAX::IsReady(const nvAdInfo* info) const {
    return info && info->IsLoaded && Route().IsReady(info->UnitID);
}

nvAdInfo* nvAdsAppLovinMAX::ResolveReward(const std::string& placement) {
    if (m_bMeticaAds) return getDefaultAdInfo(nvAdType::Reward);
    return getUnitID(nvAdType::Reward, Strings::IsBlank(placement) ? DefReward : placement);
}

nvAdInfo* nvAdsAppLovinMAX::loadRewardedAd(const std::string& sAdID) {
    nvAdInfo* own = m_bInitReward ? ResolveReward(sAdID) : nullptr;
    if (!own || IsReady(own)) return own;

    // A ready default unit stands in while the placement's own one loads.
    nvAdInfo* borrowed = own->IsDefault ? nullptr : getUnitID(nvAdType::Reward, DefReward);
    if (own->SetLoading()) Route().Load(AdFormat::Rewarded, own->UnitID);
    return IsReady(borrowed) ? borrowed : nullptr;
}

bool nvAdsAppLovinMAX::IsRewardAdLoaded(const std::string& sAdID) {
    return nvNetwork::IsAvailable() && loadRewardedAd(sAdID);
}

bool nvAdsAppLovinMAX::ShowRewardedAd(const std::string& sAdID) {
    if (!IsRewardAdLoaded(sAdID)) return false;
    loadRewardedAd(DefReward);
    nvAdInfo* asked = ResolveReward(sAdID);
    nvAdInfo* shown = m_bMeticaAds ? asked : getLoadedAdID(nvAdType::Reward, sAdID, DefReward);
    if (!IsReady(shown)) return false;

    shown->SetShow();
    shown->RewardAdRefCnt = 2;
    m_cShowingReward = shown;
    m_sShowingRewardUnit = m_sLastRewardUnit = shown->UnitID;
    m_bRewardClosed = m_bRewardOk = m_bLastRewardPaid = false;

    CancelInvoke(kRewardFinishDrain);
    CancelInvoke(kRewardPauseApply);
    Invoke("RewardedStopLoading", kStopLoadingSec, [this] { RewardedStopLoading(); });
    ++asked->ShowCnt;
    Route().Show(AdFormat::Rewarded, shown->UnitID, sAdID);
    return true;
}

void nvAdsAppLovinMAX::OnRewardedEvent(const AdEvent& event, nvAdInfo& info) {
    const bool showing = info.UnitID == m_sShowingRewardUnit;
    switch (event.What) {
        case Kind::Loaded:
            info.SetLoaded(info.UnitID);
            OnRewardAd.Raise(nvAdAction::Load);
            break;
        case Kind::LoadFailed: scheduleRetry(info, [this, id = info.ID] { loadRewardedAd(id); }); break;
        case Kind::Displayed:
            if (!showing) break;
            OnShowAd.Raise();
            OnShowVideoAd.Raise();
            break;
        case Kind::DisplayFailed:
            if (!showing) break;
            RewardedStopLoading();
            RewardFinishDrain();
            loadRewardedAd(info.ID);
            break;
        case Kind::RewardReceived: OnRewardReceived(info); break;
        case Kind::Hidden: OnRewardedHidden(info); break;
        default: break;
    }
}

void nvAdsAppLovinMAX::OnRewardReceived(const nvAdInfo& info) {
    if (info.UnitID != m_sLastRewardUnit || std::exchange(m_bLastRewardPaid, true)) return;
    m_bRewardOk = true;
    if (m_sShowingRewardUnit.empty()) return OnRewardApply();
    checkFinish(kCloseWaitSec);
}

void nvAdsAppLovinMAX::OnRewardedHidden(nvAdInfo& info) {
    if (info.UnitID == m_sLastRewardUnit) info.ClearLoadingLock();
    if (info.UnitID != m_sShowingRewardUnit) return;
    RewardedStopLoading();
    m_bRewardClosed = true;
    checkFinish(RewardDrainSec);
    loadRewardedAd(info.ID);
}

void nvAdsAppLovinMAX::checkFinish(float drainDelay) {
    if (--m_cShowingReward->RewardAdRefCnt > 0) return ScheduleDrain(drainDelay);
    m_sShowingRewardUnit.clear();
    OnRewardApply();
}

void nvAdsAppLovinMAX::ScheduleDrain(float delay) {
    Invoke(kRewardFinishDrain, delay, [this] { RewardFinishDrain(); });
}

void nvAdsAppLovinMAX::RewardFinishDrain() {
    if (m_cShowingReward->RewardAdRefCnt <= 0) return;
    m_cShowingReward->RewardAdRefCnt = 0;
    m_sShowingRewardUnit.clear();
    m_bRewardClosed = true;
    OnRewardApply();
}

void nvAdsAppLovinMAX::OnApplicationPause(bool paused) {
    if (!paused) Invoke(kRewardPauseApply, kResumeApplySec, [this] { RewardPauseApply(); });
}

void nvAdsAppLovinMAX::RewardPauseApply() {
    if (m_sShowingRewardUnit.empty()) return OnRewardApply();
    if (m_bRewardClosed) ScheduleDrain(kResumeDrainSec);
}
