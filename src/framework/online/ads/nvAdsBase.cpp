#include <cctype>

#include "engine/core/Format.h"
#include "engine/core/Strings.h"
#include "engine/io/Preferences.h"
#include "engine/io/Settings.h"
#include "framework/online/ads/nvAdsMng.h"
#include "framework/online/server/nvRivetMng.h"
#include "platform/Device.h"
#include "platform/Platform.h"

REGISTER_COMPONENT(nvAdsBase, Component);

namespace {

constexpr const char* kRewardResultFail = "RewardResult_Fail";

std::string KeyOf(nvAdType type, const std::string& id) {
    return Format("{0}_{1}", type, id);
}

}  // namespace

void nvAdsBase::Describe(Schema<nvAdsBase>& schema) {
    schema.Field("IsRivetkitLink", &nvAdsBase::IsRivetkitLink)
        .Field("RivetkitArrayID", &nvAdsBase::RivetkitArrayID)
        .Field("IsLog", &nvAdsBase::IsLog)
        .Field("IsValidate", &nvAdsBase::IsValidate);
}

void nvAdsBase::OnSingletonAwake() {
    const Json settings = Settings::Get("services.adverts");
    UseMetica = settings["useMetica"].AsBool();
    MeticaApiKey = settings["meticaApiKey"].AsString();
    MeticaAppID = settings["meticaAppId"].AsString();
    MeticaCustomDomain = settings["meticaCustomDomain"].AsString();
    MaxSdkKey = settings["mediationKey"].AsString();
}

// ---- The table of units

void nvAdsBase::Init() {
    m_dicAdID.Clear();
    m_dicAdTypeNum.clear();
    if (!IsRivetkitLink) return;

    const Json rows = nvRivetMng::inst()->GetObjectArray(RivetkitArrayID);
    for (const auto& [key, row] : rows.Members()) {
        const auto info = std::make_shared<nvAdInfo>();
        info->UnitID = Strings::Trim(row[getOS()].AsString());
        if (info->UnitID.empty()) continue;
        info->Type = getAdType(row["type"].AsString());
        info->ID = Strings::Trim(row["id"].AsString());
        info->IsDefault = isDefaultAdType(info->Type, info->ID);
        info->ActiveCnt = row["active"].AsInt();

        ++m_dicAdTypeNum[info->Type];
        m_dicAdID.Set(KeyOf(info->Type, info->ID), info);
        m_dicAdID.TryAdd(KeyOf(info->Type, info->UnitID), info);
    }
}

std::string nvAdsBase::getOS() {
    const Device& device = Platform::Get<Device>();
    return device.IsIPhone() || device.Runtime() == RuntimePlatform::MacEditor ? "iOS" : "Android";
}

nvAdType nvAdsBase::getAdType(std::string_view name) {
    constexpr std::string_view kNames[] = {"", "appid", "opened", "banner", "rect", "inter", "interreward", "reward"};
    const auto found = std::ranges::find(kNames, name);
    return found == std::end(kNames) ? nvAdType::None : static_cast<nvAdType>(found - kNames);
}

bool nvAdsBase::isDefaultAdType(nvAdType type, const std::string& id) const {
    return m_dicDefaultAdID.contains(type) && m_dicDefaultAdID.at(type) == id;
}

nvAdInfo* nvAdsBase::getAdID(nvAdType type, const std::string& id) const {
    return m_dicAdID.Get(KeyOf(type, id)).get();
}

nvAdInfo* nvAdsBase::getUnitID(nvAdType type, const std::string& id) {
    const std::string memoKey = "_" + KeyOf(type, id);
    if (const auto* memo = m_dicAdID.Find(memoKey)) return memo->get();

    std::shared_ptr<nvAdInfo> unit;
    if (const nvAdInfo* row = getAdID(type, id)) {
        unit = m_dicAdID.Get(KeyOf(type, row->UnitID));
    } else if (m_dicDefaultAdID.contains(type)) {
        unit = m_dicAdID.Get(KeyOf(type, m_dicDefaultAdID.at(type)));
    }
    return m_dicAdID.Set(memoKey, unit).get();
}

nvAdInfo* nvAdsBase::getDefaultAdInfo(nvAdType type) const {
    return m_dicDefaultAdID.contains(type) ? getAdID(type, m_dicDefaultAdID.at(type)) : nullptr;
}

nvAdInfo* nvAdsBase::getLoadedAdID(nvAdType type, const std::string& id, const std::string& defaultId) {
    nvAdInfo* own = getUnitID(type, id);
    if (own && own->IsLoaded) return own;
    if (own && own->IsDefault) return nullptr;
    nvAdInfo* fallback = getUnitID(type, defaultId);
    return fallback && fallback->IsLoaded ? fallback : nullptr;
}

int nvAdsBase::getAdIdNum(nvAdType type) const {
    return m_dicAdTypeNum.contains(type) ? m_dicAdTypeNum.at(type) : 0;
}

void nvAdsBase::foreachAd(nvAdType type, const std::function<void(nvAdInfo&)>& onAd) {
    for (const auto& info : m_dicAdID.Values()) {
        if (info && info->Type == type && info->Ad.has_value()) onAd(*info);
    }
}

// ---- Requests and their results

bool nvAdsBase::IsRewardInProgress() const {
    return m_actRewardResult && Time::Real() - m_fRewardRequestTime < RewardResultTimeoutSec;
}

bool nvAdsBase::IsInterstitialInProgress() const {
    return m_actInterClosed && Time::Real() - m_fInterRequestTime < RewardResultTimeoutSec;
}

bool nvAdsBase::ShowRewardedAd(const std::string& sAdID, std::function<void(bool)> onResult) {
    if (!onResult || IsRewardInProgress()) return false;
    // A request left unanswered for too long still gets its one answer before this one takes its place.
    RewardResult_Fail();
    if (m_actRewardResult) return false;  // That answer asked for another advert.
    m_actRewardResult = std::move(onResult);
    m_fRewardRequestTime = Time::Real();
    if (ShowRewardedAd(sAdID)) return true;

    CancelInvoke(kRewardResultFail);
    m_actRewardResult = nullptr;
    return false;
}

bool nvAdsBase::ShowInterstitial(std::function<void()> onClosed) {
    if (!onClosed || IsInterstitialInProgress()) return false;
    if (const auto stale = std::exchange(m_actInterClosed, nullptr)) Guarded(this, stale);
    if (m_actInterClosed) return false;
    m_actInterClosed = std::move(onClosed);
    m_fInterRequestTime = Time::Real();
    if (ShowInterstitial()) return true;

    m_actInterClosed = nullptr;
    return false;
}

void nvAdsBase::OnRewardApply() {
    if (std::exchange(m_bRewardOk, false)) {
        OnRewardAd.Raise(nvAdAction::Reward);
        RewardResult_On(nvAdAction::Reward);
    }
    if (std::exchange(m_bRewardClosed, false)) {
        OnRewardAd.Raise(nvAdAction::Close);
        RewardResult_On(nvAdAction::Close);
    }
    if (std::exchange(m_bInterstitialAdClosed, false)) {
        OnInterstitialAd.Raise("Close");
        if (m_actInterClosed) Guarded(this, std::exchange(m_actInterClosed, nullptr));
        if (!m_bLazyInterstitial) loadInterstitialAd();
    }
}

void nvAdsBase::RewardResult_On(nvAdAction action) {
    if (!m_actRewardResult) return;
    if (action == nvAdAction::Reward) return RewardResult_Send(true);
    if (!IsInvoking(kRewardResultFail))
        Invoke(kRewardResultFail, RewardResultGraceSec, [this] { RewardResult_Fail(); });
}

void nvAdsBase::RewardResult_Send(bool rewarded) {
    CancelInvoke(kRewardResultFail);
    if (const auto onResult = std::exchange(m_actRewardResult, nullptr)) Guarded(this, [&] { onResult(rewarded); });
}

void nvAdsBase::RewardedStopLoading() {
    OnRewardedStopLoading.Raise();
    CancelInvoke("RewardedStopLoading");
}

// ---- The rest

void nvAdsBase::AppOpenAd(std::function<void()>, int) {
    Log::Warning("AppOpenAd");
}

void nvAdsBase::SetUserID(const std::string& userId) {
    m_sUserID = userId;
    std::erase_if(m_sUserID, [](unsigned char character) { return !std::isalnum(character); });
}

void nvAdsBase::SetNoAds() {
    m_bNoAds = true;
    ShowSmartBanner(false);
    ShowRectBanner(false);
    Preferences::SetString(m_sNoAdsKey, "1");
}

bool nvAdsBase::IsNoAds() const {
    return Preferences::HasKey(m_sNoAdsKey);
}

void nvAdsBase::sendAdLog(const std::string& sCode, const std::string& sLog) {
    if (OnServerLog.HasSubscribers()) return OnServerLog.Raise(sCode, sLog);
    nvRivetMng::inst()->SendLog(sCode, sLog, "", 0);
}
