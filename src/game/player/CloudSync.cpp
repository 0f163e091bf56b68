#include "game/player/CloudSync.h"

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/io/Preferences.h"
#include "engine/scene/Time.h"
#include "framework/foundation/cloud/nvCloud.h"
#include "framework/foundation/codecs/nvBase64.h"
#include "framework/foundation/stores/nvEncryptDBMng.h"
#include "framework/foundation/time/nvDateTime.h"
#include "framework/online/nvATTracking.h"
#include "framework/online/nvStageLogMng.h"
#include "framework/services/language/nvLangMng.h"
#include "game/player/PlatformSetting.h"
#include "game/player/Player/Player.h"
#include "game/shell/Main/Main.h"
#include "game/shell/dialogs/uiCloudSelect.h"
#include "game/shell/dialogs/uiSaveRescue.h"

namespace {

/// Preferences: 1 once the cloud has been scanned; and how many more offers may be made.
constexpr const char* kScanned = "CloudScanV2";
constexpr const char* kOffersLeft = "AutoSave";
constexpr int kNeverOffer = -1;

constexpr int kLastRestoreLevel = 3;
constexpr int kFirstAutoSaveLevel = 2;

nvCloud& Cloud() {
    return *nvCloudStorageMng::GetOrCreate();
}

bool HasScanned() {
    return Preferences::GetInt(kScanned) == 1;
}

int OffersAllowed() {
    return Main::RvIntCfg("Cloud" + PlatformWord() + "Repair", 3);
}

}  // namespace

// ---- The scan

void CloudSync::Start() {
    if (Cloud().IsLogin()) {
        OnLoginResultOk();
    } else if (CloudScan_IsAutoLoginTrying()) {
        Cloud().OnLoginResult.Subscribe(this, &CloudSync::OnLoginResult);
    }
}

bool CloudSync::CloudScan_IsAutoLoginTrying() {
    constexpr int kDeclined = 2;
    return !Platform::Get<Device>().IsIPhone() || Preferences::GetInt("IOSLogin") != kDeclined;
}

void CloudSync::OnLoginResult(const std::string& sResult) {
    Cloud().OnLoginResult.Unsubscribe(this);
    if (sResult == "OK") OnLoginResultOk();
}

void CloudSync::ResumeDeferredScan() {
    if (std::exchange(m_bCloudScanDeferred, false)) OnLoginResultOk();
}

void CloudSync::OnLoginResultOk() {
    const bool neverOffer = Preferences::GetInt(kOffersLeft) == kNeverOffer;
    if (m_player.GetLevel() > kLastRestoreLevel) {
        Preferences::SetInt(kScanned, 1);
        CloudRestore_GiveUp();
    } else if (m_bCloudManualBusy) {
        m_bCloudScanDeferred = m_bCloudRestorePending = true;
    } else if (HasScanned()) {
        m_bCloudRestorePending = !neverOffer;
        if (m_bCloudRestorePending) CheckCloudRestore();
    } else if (m_sCloudScanWaiting.empty()) {
        if (neverOffer) Preferences::SetInt(kOffersLeft, OffersAllowed());
        m_bCloudScanFailed = false;
        m_bCloudRestorePending = true;
        Cloud().OnLoadResult.Subscribe(this, &CloudSync::OnCloudLoadOk);
        CloudScan_Load(CLOUD_FILE_AUTO);
    }
}

void CloudSync::CloudScan_Load(const char* sFileName) {
    m_sCloudScanWaiting = sFileName;
    m_fCloudScanTime = Time::Real();
    Cloud().Load(sFileName);
}

void CloudSync::OnCloudLoadOk(const std::string& sResult, const std::string& sFileName) {
    if (sFileName != m_sCloudScanWaiting) return;

    if (sFileName == CLOUD_FILE_AUTO) {
        CloudScan_Store(sResult, kAuto);
        CloudScan_Load(CLOUD_FILE_USER);
    } else {
        CloudScan_Store(sResult, kUser);
        CloudScan_Finish();
    }
}

void CloudSync::CloudScan_Store(const std::string& sResult, const Slot& slot) {
    if (sResult == "FAIL" || sResult == "LOADFAIL") {
        m_bCloudScanFailed = true;
        return;
    }
    Json blob = Json::Parse(sResult);
    if (!blob.Has("data")) {
        Preferences::DeleteKey(slot.sInfoKey);
        Preferences::DeleteKey(slot.sDataKey);
        return;
    }
    Preferences::SetString(slot.sDataKey, nvBase64::Decode(blob["data"].AsString()));
    blob.Remove("data");
    Preferences::SetString(slot.sInfoKey, blob.ToString());
}

void CloudSync::CloudScan_Finish() {
    Cloud().OnLoadResult.Unsubscribe(this);
    m_sCloudScanWaiting.clear();
    if (!m_bCloudScanFailed) Preferences::SetInt(kScanned, 1);
    Preferences::Save();
    if (!m_bCloudScanFailed) CheckCloudRestore();
}

bool CloudSync::CloudScan_IsWaiting() const {
    return !m_sCloudScanWaiting.empty() && Time::Real() - m_fCloudScanTime < CLOUD_REQ_TIMEOUT;
}

// ---- The offer

bool CloudSync::CheckCloudRestore() {
    // A save that waits for the player's word on its damage comes first.
    if (!nvATTracking::IsDetermined() || uiSaveRescue::IsAsking()) {
        m_player.Invoke(1, Main::DelayCheckCloudRestore);
        return false;
    }
    const std::vector<CCloudCandidate> candidates = CloudRestore_Collect();
    const int offersLeft = Preferences::GetInt(kOffersLeft, OffersAllowed());
    if (candidates.empty() || offersLeft < 1) {
        CloudRestore_GiveUp();
        return false;
    }
    Preferences::SetInt(kOffersLeft, offersLeft - 1);
    Preferences::Save();

    if (candidates.size() == 1) {
        CloudRestore_Confirm(candidates[0]);
    } else if (Main::GetUI("CloudSelect")) {
        CloudRestore_Select(candidates[0], candidates[1]);
    } else {
        CloudRestore_Confirm(CloudRestore_PickDominant(candidates[0], candidates[1]));
    }
    return true;
}

std::vector<CloudSync::CCloudCandidate> CloudSync::CloudRestore_Collect() {
    std::vector<CCloudCandidate> candidates;
    for (const Slot& slot : {kAuto, kUser}) {
        const Json info = Json::Parse(Preferences::GetString(slot.sInfoKey));
        if (!info.Has("lv") || !info.Has("utime") || Preferences::GetString(slot.sDataKey).empty()) continue;
        // Found out now, so that a damaged save is neither offered nor costs an offer.
        if (!nvEncryptDB::IsWhole(Preferences::GetString(slot.sDataKey))) {
            Log::Warning("[CloudSync] The cloud save {} is damaged, and is not offered", slot.sKey);
            Preferences::DeleteKey(slot.sInfoKey);
            Preferences::DeleteKey(slot.sDataKey);
            continue;
        }
        if (info["lv"].AsInt() > m_player.GetLevel())
            candidates.push_back({slot, info, info["lv"].AsInt(), info["utime"].AsLong()});
    }
    return candidates;
}

const CloudSync::CCloudCandidate& CloudSync::CloudRestore_PickDominant(const CCloudCandidate& automatic,
                                                                       const CCloudCandidate& manual) {
    return std::tie(manual.nLv, manual.lUtime) > std::tie(automatic.nLv, automatic.lUtime) ? manual : automatic;
}

std::string CloudSync::CloudRestore_GetInfoText(const CCloudCandidate& candidate) {
    return uiCloudSelect::SaveInfo(candidate.nLv, candidate.json["diamond"].AsInt(), candidate.lUtime);
}

void CloudSync::CloudRestore_Confirm(const CCloudCandidate& cPick) {
    const auto answer = [this, slot = cPick.slot](const std::string& result) {
        if (result == "OK") CloudRestore_Apply(slot);
    };
    Main::AlertConfirm(nvLangMng::GetText("CLOUD_LOAD_CONFIRM") + "\n\n" + CloudRestore_GetInfoText(cPick),
                       Owned(this, answer), true);
}

void CloudSync::CloudRestore_Select(const CCloudCandidate& automatic, const CCloudCandidate& manual) {
    const auto answer = [this](const std::string& key) {
        for (const Slot& slot : {kAuto, kUser}) {
            if (key == slot.sKey) CloudRestore_Apply(slot);
        }
    };
    Main::CloudSelect(CloudRestore_GetInfoText(automatic), automatic.nLv, CloudRestore_GetInfoText(manual), manual.nLv,
                      CloudRestore_PickDominant(automatic, manual).slot.sKey, Owned(this, answer));
}

void CloudSync::CloudRestore_Apply(const Slot& slot) {
    const std::string data = Preferences::GetString(slot.sDataKey);
    if (data.empty()) return;
    if (!Player::DB2->SetData(data)) {
        Preferences::DeleteKey(slot.sDataKey);
        Preferences::Save();
        Main::Alert("#CLOUD_SAVE_EMPTY");
        return;
    }
    MarkRestored();
    Preferences::SetInt(kOffersLeft, kNeverOffer);
    Preferences::SetInt("StageLogRestore", 1);
    CloudRestore_ClearBlob();
    Preferences::Save();

    m_player.MemSvr_UpdateState("R");
    Main::StageLog(std::string_view(slot.sKey) == kUser.sKey ? "cldrsu" : "cldrsa");
    if (nvStageLogMng::inst()) nvStageLogMng::inst()->SendServer();
    Main::AlertRestart("#CLOUD_LOAD_OK_RESTART", [](const std::string&) { Main::Restart(); });
}

void CloudSync::CloudRestore_GiveUp() {
    m_bCloudRestorePending = false;
    CloudRestore_ClearBlob();
    Preferences::SetInt(kOffersLeft, kNeverOffer);
    Preferences::Save();
}

void CloudSync::CloudRestore_ClearBlob() {
    Preferences::DeleteKey(kAuto.sDataKey);
    Preferences::DeleteKey(kUser.sDataKey);
}

// ---- The automatic save

bool CloudSync::CloudAutoSave() {
    if (!Cloud().IsCloud() || m_bCloudRestorePending || !HasScanned() || IsRestored()) return false;
    // What could not be read whole must not replace the cloud's copy, nor a backup held in memory.
    if (Preferences::IsHeld() || !nvEncryptDBMng::Damaged().empty()) return false;
    if (m_player.GetLevel() < kFirstAutoSaveLevel || m_bCloudManualBusy || CloudAutoSave_IsWaiting()) return false;

    m_player.OnCloudAutoSave.Raise(true);
    m_bCloudAutoSaving = true;
    m_fCloudAutoSaveTime = Time::Real();
    Cloud().OnSaveResult.Unsubscribe(this);
    Cloud().OnSaveResult.Subscribe(this, &CloudSync::OnResultSaveOK);
    Cloud().Save(CLOUD_FILE_AUTO, m_player.GetSaveData());
    return true;
}

void CloudSync::OnResultSaveOK(const std::string&, const std::string& sFileName) {
    if (sFileName != CLOUD_FILE_AUTO) return;
    m_bCloudAutoSaving = false;
    Cloud().OnSaveResult.Unsubscribe(this);
    m_player.OnCloudAutoSave.Raise(false);
}

bool CloudSync::CloudAutoSave_IsWaiting() const {
    return m_bCloudAutoSaving && Time::Real() - m_fCloudAutoSaveTime < CLOUD_REQ_TIMEOUT;
}
