#include "game/shell/options/uiOption.h"
#include "engine/core/Format.h"
#include "engine/core/Json.h"
#include "engine/core/Strings.h"
#include "engine/io/Preferences.h"
#include "engine/ui/Label.h"
#include "framework/foundation/cloud/nvCloud.h"
#include "framework/foundation/codecs/nvBase64.h"
#include "framework/foundation/stores/nvEncryptDB.h"
#include "framework/foundation/time/nvDateTime.h"
#include "framework/online/nvStageLogMng.h"
#include "framework/services/language/nvLangMng.h"
#include "game/player/Player/Player.h"
#include "game/shell/dialogs/uiCloudSelect.h"

namespace {

constexpr const char* CLOUD_FILE_USER = "UserSave";
constexpr float CLOUD_REQ_TIMEOUT = 30;
/// The preference that describes the last known cloud save.
constexpr const char* kCloudInfo = "CloudInfo";

bool IsCloudEmpty(const std::string& text) {
    const std::string trimmed = Strings::Trim(text);
    return trimmed.empty() || trimmed == "{}";
}

std::string SaveDate(const Json& save, std::string_view pattern) {
    return Format(nvLangMng::GetText("CLOUD_SAVE_DATE"),
                  nvDateTime::FromUnixTime(save["utime"].AsLong()).ToString(pattern));
}

std::string GetSaveInfoText(const Json& save) {
    return uiCloudSelect::SaveInfo(save["lv"].AsInt(), save["diamond"].AsInt(), save["utime"].AsLong());
}

void StopListening(const Object* listener) {
    nvCloud& cloud = *nvCloud::inst();
    cloud.OnLoginResult.Unsubscribe(listener);
    cloud.OnLoadResult.Unsubscribe(listener);
    cloud.OnSaveResult.Unsubscribe(listener);
}

}  // namespace

void uiOption::RefreshCloudInfo() {
    const Json save = Json::Parse(Preferences::GetString(kCloudInfo));
    CloudInfoText->SetActive(save["utime"].AsLong() >= 1);
    CloudInfoText->SetText(SaveDate(save, "yyyy-MM-dd HH:mm:ss") + ", " +
                           uiCloudSelect::Standing(save["lv"].AsInt(), save["diamond"].AsInt()));
}

void uiOption::OnClickCloudStorage() {
    CloudCancelStale();
    if (m_bCloudBusy) return;
    Player& player = *Player::inst();
    if (player.IsCloudBusy()) return Main::Alert("#CLOUD_LOAD_ERROR");

    m_bCloudBusy = true;
    player.CloudManual_Begin();
    if (player.IsLogin()) return checkCloud();
    BeginCloudStep();
    nvCloud::inst()->OnLoginResult.Subscribe(this, &uiOption::OnLoginResult);
    nvCloud::inst()->Login();
}

void uiOption::BeginCloudStep() {
    StopListening(this);
    CloudLoading->SetActive(true);
    m_fCloudReqTime = Time::Real();
}

void uiOption::OnLoginResult(const std::string& result) {
    result == "OK" ? checkCloud() : CloudEnd("#CLOUD_SAVE_ERROR");
}

void uiOption::checkCloud() {
    BeginCloudStep();
    nvCloud::inst()->OnLoadResult.Subscribe(this, &uiOption::OnLoadResult);
    nvCloud::inst()->Load(CLOUD_FILE_USER);
}

void uiOption::OnLoadResult(const std::string& result, const std::string& file) {
    if (file != CLOUD_FILE_USER) return;
    StopListening(this);
    if (result == "FAIL" || result == "LOADFAIL") return CloudEnd("#CLOUD_SAVE_ERROR");

    if (!IsCloudEmpty(result)) {
        const Json save = Json::Parse(result);
        if (!save["lv"].IsNumber() || save["data"].AsString().empty()) return CloudEnd("#CLOUD_SAVE_EMPTY");
        if (save["lv"].AsInt() > Player::inst()->GetLevel()) return OfferCloudSave(save);
    }
    Main::StageLog("dn2");
    saveCloud();
}

void uiOption::OfferCloudSave(Json save) {
    m_sLoadData = nvBase64::Decode(save["data"].AsString());
    save.Remove("data");
    Preferences::SetString(kCloudInfo, save.ToString());
    RefreshCloudInfo();
    CloudLoading->SetActive(false);
    Main::StageLog("dn3");

    Player& player = *Player::inst();
    Main::mCloudSelectUI()->OpenLoadOrSave(
        GetSaveInfoText(save), uiCloudSelect::Standing(player.GetLevel(), player.xDiamond.AsInt()),
        Owned(this, [this](const std::string& result) { OnCloudSelectResult(result); }),
        Owned(this, [this] { CloudEnd(); }));
}

void uiOption::OnCloudSelectResult(const std::string& result) {
    if (result == uiCloudSelect::RESULT_LOAD) return OnConfirmCloudLoad();
    m_sLoadData.clear();
    Main::StageLog("dn8");
    saveCloud();
}

void uiOption::OnConfirmCloudLoad() {
    // The store refuses a text that is not a whole save, and then the player's own stays as it is.
    if (!Player::DB2->SetData(std::exchange(m_sLoadData, {}))) return CloudEnd("#CLOUD_SAVE_EMPTY");
    Player::inst()->CloudRestore_MarkApplied();
    Preferences::Save();
    Main::StageLog("dn4");
    nvStageLogMng::inst()->SendServer();
    Main::AlertRestart("#CLOUD_LOAD_OK_RESTART", [](const std::string&) { Main::Restart(); });
}

void uiOption::saveCloud() {
    nvCloud& cloud = *nvCloud::inst();
    if (!cloud.IsCloud()) return CloudEnd("#CLOUD_SAVE_ERROR");
    BeginCloudStep();
    Main::StageLog("dn5");
    cloud.OnSaveResult.Subscribe(this, &uiOption::OnSaveResult);
    cloud.Save(CLOUD_FILE_USER, Player::inst()->GetSaveData());
}

void uiOption::OnSaveResult(const std::string& result, const std::string& file) {
    if (file != CLOUD_FILE_USER) return;
    if (result != "OK") {
        Main::StageLog("dn7");
        return CloudEnd("#CLOUD_SAVE_ERROR");
    }
    Player& player = *Player::inst();
    const Json save = Json::Object({{"lv", player.GetLevel()},
                                    {"diamond", player.xDiamond.AsInt()},
                                    {"gold", player.xGold.AsInt()},
                                    {"utime", nvDateTime::GetUnixTimeStamp()}});
    Preferences::SetString(kCloudInfo, save.ToString());
    RefreshCloudInfo();
    Main::StageLog("dn6");
    CloudEnd("#CLOUD_SAVE_OK");
}

void uiOption::CloudEnd(const std::string& message) {
    StopListening(this);
    m_bCloudBusy = false;
    CloudLoading->SetActive(false);
    Player::inst()->CloudManual_End();
    if (!message.empty()) Main::Alert(message);
}

// A service that never answers is given up on at the next opening or press.
void uiOption::CloudCancelStale() {
    if (m_bCloudBusy && Time::Real() - m_fCloudReqTime < CLOUD_REQ_TIMEOUT) return;
    CloudLoading->SetActive(false);
    if (!std::exchange(m_bCloudBusy, false)) return;
    StopListening(this);
    Player::inst()->CloudManual_Cancel();
}
