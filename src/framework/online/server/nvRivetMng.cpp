#include "framework/online/server/nvRivetMng.h"

#include "engine/core/Format.h"
#include "engine/core/Strings.h"
#include "engine/io/Preferences.h"
#include "engine/io/Settings.h"
#include "engine/io/SystemClock.h"
#include "engine/io/Wire.h"
#include "framework/foundation/codecs/nvBase64.h"
#include "framework/foundation/files/nvStorage.h"
#include "framework/online/DeviceIdentity.h"
#include "framework/online/server/CodeDesk.h"
#include "framework/online/server/ExceptionTrail.h"
#include "platform/Device.h"
#include "platform/Platform.h"

REGISTER_COMPONENT(nvRivetMng, Component);

namespace {

constexpr const char* kGameLogVersionKey = "GameLogVer";
constexpr const char* kConsentKey = "EEAUser";
constexpr int kUnchanged = 304, kFirstErrorResult = 400;
constexpr int kConsentLookupTimeOut = 7;

}  // namespace

nvRivetMng::nvRivetMng() = default;
nvRivetMng::~nvRivetMng() = default;

void nvRivetMng::Describe(Schema<nvRivetMng>& schema) {
    schema.Field("ServerUrl", &nvRivetMng::ServerUrl)
        .Field("AppID", &nvRivetMng::AppID)
        .Field("CfgID", &nvRivetMng::CfgID)
        .Field("IsSplitArray", &nvRivetMng::IsSplitArray)
        .Field("IsZipUse", &nvRivetMng::IsZipUse)
        .Field("TestVer", &nvRivetMng::TestVer)
        .Field("OnStartLoadConfig", &nvRivetMng::OnStartLoadConfig)
        .Field("OnStartLoadArray", &nvRivetMng::OnStartLoadArray)
        .Field("OnStartLoadProbability", &nvRivetMng::OnStartLoadProbability)
        .Field("EEAUserCheck", &nvRivetMng::EEAUserCheck)
        .Field("EEAUserUrl", &nvRivetMng::EEAUserUrl)
        .Field("IsExceptionLog", &nvRivetMng::IsExceptionLog)
        .Field("AndroidExceptionUse", &nvRivetMng::AndroidExceptionUse)
        .Field("AndroidVerList", &nvRivetMng::AndroidVerList)
        .Field("IsGameLog", &nvRivetMng::IsGameLog)
        .Field("GameLogVer", &nvRivetMng::GameLogVer);
}

void nvRivetMng::Init() {
    if (ServerUrl.empty()) ServerUrl = Wire::Address("framework");
    if (EEAUserUrl.empty()) EEAUserUrl = Wire::Address("eea");
    if (AppID.empty()) AppID = Settings::GetString("server.appId");
    if (CfgID.empty()) CfgID = Settings::GetString("server.configId");

    const Device& device = Platform::Get<Device>();
    m_sGEO = device.Region();
    m_sCC = device.CountryCode();
    m_sOS = DeviceIdentity::PlatformLetter();
    m_isMobileDevice = device.IsAndroid() || device.IsIPhone();
    m_startedAt = SystemClock::SecondsSinceBoot() - Time::Real();

    if (!Preferences::HasKey(kGameLogVersionKey)) Preferences::SetString(kGameLogVersionKey, GameLogVer);
    m_sGameLogVer = Preferences::GetString(kGameLogVersionKey);
    m_enumEEAUser = static_cast<EEAUserState>(Preferences::GetInt(kConsentKey));

    m_jsonRivet = loadJson("Rivet");
    EncryptFields(m_jsonRivet, true);
    downloadRivetConfig(GetInt("cfgver"), [this](const HttpReply& reply) { onRecvData(reply); });

    if (OnStartLoadConfig) LoadUConfig();
    if (OnStartLoadArray) LoadArray();
    if (OnStartLoadProbability) LoadProbability();
    LoadBundleInfo();
}

// ---- The remote configuration

void nvRivetMng::downloadRivetConfig(int version, onRecvHTTP onRecv) {
    const int platform = IsIOS() ? 2 : Platform::Get<Device>().IsAndroid() ? 1 : 0;
    GetHTTP(Query("config_engine.php", {{"cfg", Format("{0}_{1}", AppID, CfgID)},
                                        {"cfgver", std::to_string(version)},
                                        {"uver", Format("{0}_{1}", platform, DeviceIdentity::AppVersion())}}),
            std::move(onRecv));
}

void nvRivetMng::onRecvData(const HttpReply& reply) {
    const Json document = DecodeReply(reply);
    const int result = document["result"].AsInt();
    if (document.Count() <= 1 || result >= kFirstErrorResult) return;

    m_nAppUpdate = document["upt"].AsInt();
    if (m_actAppUpdate) Guarded(this, [this] { m_actAppUpdate(m_nAppUpdate); });
    if (result != kUnchanged) {
        nvStorage::SaveFile("Rivet" + TestVer, *reply);
        m_jsonRivet = document;
        for (const auto& [key, value] : m_overrides.Members()) m_jsonRivet.Set(key, value);
        EncryptFields(m_jsonRivet, true);
    }
    m_bConfigOk = true;
    // Before the event: its subscribers count a maintenance down from the server's time.
    SetServerTime(document["stime"].AsLong());
    OnConfigOK.Raise();
}

void nvRivetMng::OnConfigRecvOK(const Object* owner, std::function<void()> action) {
    if (m_bConfigOk || !IsNetwork()) return action();
    OnConfigOK.Subscribe(owner, std::move(action));
}

void nvRivetMng::CheckAppAutoUpdate(std::function<void(int)> onFlag) {
    if (m_nAppUpdate >= 0) return onFlag(m_nAppUpdate);
    m_actAppUpdate = std::move(onFlag);
}

void nvRivetMng::Override(const std::string& key, const Json& value) {
    if (const size_t dot = key.find('.'); dot != key.npos) {
        m_jsonUConfig.Set(key.substr(0, dot),
                          m_jsonUConfig[key.substr(0, dot)].Clone().Set(key.substr(dot + 1), value));
    } else {
        m_overrides.Set(key, value);
        m_jsonRivet.Set(key, value);
    }
}

Json nvRivetMng::GetNode(std::string_view key, const Json& fallback) const {
    const Json& node = findNode(key);
    return node.IsNull() ? fallback : node;
}

std::string nvRivetMng::GetString(std::string_view key, std::string_view fallback) const {
    return GetNode(key, fallback).AsString();
}

nvEncrypt nvRivetMng::GetEncrypt(std::string_view key, nvEncrypt fallback) const {
    const Json& node = findNode(key);
    return node.IsNull() ? fallback : AsEncrypt(node);
}

// ---- The user configuration

void nvRivetMng::LoadUConfig() {
    m_jsonUConfig = loadJson("RivetUConfig");
    for (auto [name, block] : m_jsonUConfig.Members()) EncryptFields(block, true);
}

Json nvRivetMng::GetNodeCfg(std::string_view block, std::string_view key, const Json& fallback) const {
    const Json& node = findNodeCfg(block, key);
    return node.IsNull() ? fallback : node;
}

int nvRivetMng::GetIntCfg(std::string_view block, std::string_view key, int fallback) const {
    return GetNodeCfg(block, key, fallback).AsInt();
}

float nvRivetMng::GetFloatCfg(std::string_view block, std::string_view key, float fallback) const {
    return GetNodeCfg(block, key, double{fallback}).AsFloat();
}

double nvRivetMng::GetDoubleCfg(std::string_view block, std::string_view key, double fallback) const {
    return GetNodeCfg(block, key, fallback).AsDouble();
}

bool nvRivetMng::GetBoolCfg(std::string_view block, std::string_view key, bool fallback) const {
    return GetNodeCfg(block, key, fallback).AsBool();
}

std::string nvRivetMng::GetStringCfg(std::string_view block, std::string_view key, std::string_view fallback) const {
    return GetNodeCfg(block, key, fallback).AsString();
}

nvEncrypt nvRivetMng::GetEncryptCfg(std::string_view block, std::string_view key, nvEncrypt fallback) const {
    const Json& node = findNodeCfg(block, key);
    return node.IsNull() ? fallback : AsEncrypt(node);
}

// ---- The server's time

int64_t nvRivetMng::GetUnixTimeStamp(int offset) {
    return SystemClock::Now().EpochSeconds() + offset;
}

int64_t nvRivetMng::SecondsSinceStart() const {
    return static_cast<int64_t>(SystemClock::SecondsSinceBoot() - m_startedAt);
}

void nvRivetMng::SetServerTime(int64_t time) {
    m_lServerTime = m_lServerTimeDiff = 0;
    if (time <= 0 || time > DateTime::MaxValue().EpochSeconds()) return;
    m_lServerTime = time - SecondsSinceStart();
    m_lServerTimeDiff = time - GetUnixTimeStamp();
    OnTimeOK.Raise();
}

int64_t nvRivetMng::GetServerTimestamp() const {
    return m_lServerTime == 0 ? 0 : m_lServerTime + SecondsSinceStart();
}

void nvRivetMng::CheckServerTime() {
    GetHTTP(Query("config_engine.php", {{"action", "time"}}),
            [this](const HttpReply& reply) { OnResultServerTime(reply); });
}

void nvRivetMng::OnResultServerTime(const HttpReply& reply) {
    if (const Json document = DecodeReply(reply); document.Count() > 1) SetServerTime(document["stime"].AsLong());
}

// ---- Consent

void nvRivetMng::CheckEEAUser(std::function<void(EEAUserState)> onResult) {
    if (!EEAUserCheck || m_enumEEAUser == EEAUserState::No || IsEEAUserAccept()) return onResult(EEAUserState::No);
    if (m_enumEEAUser == EEAUserState::Yes) return onResult(EEAUserState::Yes);
    m_actEEAUser = std::move(onResult);
    GetHTTP(EEAUserUrl, [this](const HttpReply& reply) { OnRecvEEAUser(reply); }, kConsentLookupTimeOut);
}

void nvRivetMng::OnRecvEEAUser(const HttpReply& reply) {
    const std::string text = reply.value_or("");
    if (text.empty()) {
        m_enumEEAUser = EEAUserState::None;
    } else {
        if (Strings::Contains(text, "true")) {
            m_enumEEAUser = EEAUserState::Yes;
        } else if (Strings::Contains(text, "false")) {
            m_enumEEAUser = EEAUserState::No;
        }
        Preferences::SetInt(kConsentKey, static_cast<int>(m_enumEEAUser));
    }
    if (const auto onResult = m_actEEAUser) onResult(m_enumEEAUser);
}

void nvRivetMng::AcceptEEAUser() {
    m_enumEEAUser = EEAUserState::Accept;
    Preferences::SetInt(kConsentKey, static_cast<int>(m_enumEEAUser));
}

void nvRivetMng::ResetGDPR() {
    Preferences::SetInt(kConsentKey, static_cast<int>(EEAUserState::Yes));
}
