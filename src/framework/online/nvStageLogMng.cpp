#include "framework/online/nvStageLogMng.h"

#include "engine/core/Codecs.h"
#include "engine/core/Format.h"
#include "engine/core/Numbers.h"
#include "engine/core/Strings.h"
#include "engine/io/Preferences.h"
#include "engine/io/Settings.h"
#include "engine/io/Wire.h"
#include "framework/online/DeviceIdentity.h"
#include "framework/online/nvVersion.h"

REGISTER_COMPONENT(nvStageLogMng, Component);

namespace {

constexpr const char* kVersionKey = "StageLogVer";
constexpr const char* kPlaceholderAppId = "StageLogID";
constexpr size_t kShortestAddress = 10;

}  // namespace

void nvStage::Update(std::string_view field, int count) {
    if (!field.empty()) m_dicFields[field] = Numbers::WrapAdd(m_dicFields.Get(field), count);
}

std::string nvStage::ToData() const {
    std::string data;
    for (const auto& [field, count] : m_dicFields) data += count > 1 ? Format("{0}:{1};", field, count) : field + ";";
    return data;
}

std::string nvStageList::ToData() const {
    std::string data;
    for (const auto& [key, stage] : m_dicStages) data += key + "=" + stage.ToData() + "\n";
    return data;
}

void nvStageLogMng::Describe(Schema<nvStageLogMng>& schema) {
    schema.Field("AppID", &nvStageLogMng::AppID)
        .Field("ServerUrl", &nvStageLogMng::ServerUrl)
        .Field("Ver", &nvStageLogMng::Ver)
        .Field("IsEnable", &nvStageLogMng::IsEnable)
        .Field("IsTestMode", &nvStageLogMng::IsTestMode)
        .Field("ServerTimeOut", &nvStageLogMng::ServerTimeOut);
}

void nvStageLogMng::OnSingletonAwake() {
    if (AppID.empty()) AppID = Settings::GetString("server.appId", kPlaceholderAppId);
    if (ServerUrl.empty()) ServerUrl = Wire::Address("stageLog");
    if (!Preferences::HasKey(kVersionKey)) Preferences::SetString(kVersionKey, Ver);
    m_sVer = Preferences::GetString(kVersionKey);
    SetServer(ServerUrl);
    SetCategory("default");
    if (AppID == kPlaceholderAppId)
        Log::Warning("the stage log still uses the placeholder app id: set the one that was issued");
}

void nvStageLogMng::Set(const std::string& serverUrl, const std::string& requiredVersion) {
    if (!IsEnable || IsTestMode) return;
    IsEnable = serverUrl.size() >= kShortestAddress && nvVersion::Compare(Ver, requiredVersion) >= 0;
    if (IsEnable) SetServer(serverUrl);
}

void nvStageLogMng::SetServer(const std::string& serverUrl) {
    ServerUrl = Strings::Trim(IsTestMode ? ServerUrl : serverUrl);
    if (!ServerUrl.ends_with('/')) ServerUrl += '/';
}

void nvStageLogMng::SetCategory(const std::string& category) {
    m_sCategory = category;
    m_sKey = category + "~";
}

void nvStageLogMng::Stage(const std::string& category, int stage, const std::string& code, int count) {
    if (IsEnable && !code.empty()) m_stageLog.Update(Format("{0}~{1}", category, stage), code, count);
}

void nvStageLogMng::Stage(int stage, const std::string& code, int count) {
    const auto parts = Strings::Split(code, ':');
    if (parts.size() > 1) return Stage(parts[0], stage, parts[1], count);
    Stage(m_sCategory, stage, code, count);
}

void nvStageLogMng::Daily(const std::string& code, int count) {
    if (IsEnable && !code.empty()) m_dailyLog.Update(m_sKey + DeviceIdentity::Today(), code, count);
}

bool nvStageLogMng::IsLog() const {
    return IsEnable && (m_stageLog.IsLog() || m_dailyLog.IsLog());
}

void nvStageLogMng::SendServer() {
    if (!IsActiveAndEnabled()) return;
    if (IsLog()) return Post();
    OnQuit();
}

void nvStageLogMng::Post() {
    const std::string provided = VerProvider ? VerProvider() : "";
    PostHTTP(ServerUrl + "stagelog?t=1",
             {{"appid", AppID},
              {"ver", provided.empty() ? m_sVer : provided},
              {"stagelog", Codecs::ToBase64(m_stageLog.ToData())},
              {"dailylog", Codecs::ToBase64(m_dailyLog.ToData())},
              {"sdate", DeviceIdentity::Today()}},
             [this](const HttpReply&) { OnQuit(); });
    m_stageLog.Clear();
    m_dailyLog.Clear();
}

void nvStageLogMng::SetQuit(std::function<void()> action) {
    m_actQuit = std::move(action);
    SendServer();
}

void nvStageLogMng::PostHTTP(const std::string& url, const HttpFields& fields, onRecvHTTP onRecv) {
    Http::Send(HttpRequest::PostForm(url, fields, ServerTimeOut), this, [onRecv](const HttpResponse& response) {
        if (onRecv) onRecv(ReplyOf(response));
    });
}

void nvStageLogMng::OnQuit() {
    if (m_actQuit) std::exchange(m_actQuit, nullptr)();
}

void nvStageLogMng::OnSingletonDestroy() {
    if (IsLog()) Post();
}

void nvStageLogMng::OnApplicationPause(bool paused) {
    if (paused) SendServer();
}

void nvStageLogMng::OnApplicationFocus(bool focused) {
    if (!focused) SendServer();
}
