#include "engine/io/Preferences.h"
#include "framework/foundation/time/nvDateTime.h"
#include "framework/online/DeviceIdentity.h"
#include "framework/online/nvNetwork.h"
#include "framework/online/nvVersion.h"
#include "framework/online/server/nvRivetMng.h"
#include "framework/services/screen/nvBackKey.h"
#include "game/player/Player/Player.h"
#include "game/shell/Main/Main.State.h"
#include "game/shell/dialogs/uiServiceAlert.h"

namespace {

void OpenServiceAlert(ServiceState state, int64_t seconds = 0) {
    Main::GetUI<uiServiceAlert>("ServiceAlert")->Open(state, seconds);
}

void StopService(ServiceState state, int64_t seconds = 0) {
    OpenServiceAlert(state, seconds);
    nvBackKey::SetEnable(false);
}

}  // namespace

void Main::State::OnConfigRecvOK() {
    if (std::exchange(m_bChkService, true)) return;
    interstitials.AdInter_LoadConfig();

    const Json service = nvRivetMng::inst()->GetNode("Android_Service");
    for (const auto& [versions, policy] : service.Members()) {
        if (!nvVersion::IsMatch(DeviceIdentity::AppVersion(), versions) || policy.Count() == 0) continue;
        if (!policy.Has("update")) return;

        const std::string update = policy["update"].AsString();
        if (update == "1") OpenServiceAlert(ServiceState::Update);
        if (update == "2") StopService(ServiceState::ForceUpdate);
        if (update == "3")
            StopService(ServiceState::ForceChecking, policy["edate"].AsLong() - nvDateTime::GetUnixTimestampUtc());
        m_bSvrDenyIAP = policy["iap"].AsInt() > 0;
        m_bSvrDenyCloud = policy["cloud"].AsInt() > 0;
    }
}

void Main::State::CheckLegacyData() {
    Player& player = *Player::inst();
    if (!m_bQuayside || player.GetLevel() <= 5 || player.CheckDateOrMore("2024-12-15")) return;
    const int count = Preferences::GetInt("ReInstall") + 1;
    Preferences::SetInt("ReInstall", count);
    SendLog("@데이타", std::to_string(count));
    Preferences::Save();
    StopService(ServiceState::ReInstall);
}

bool Main::CheckNetwork(const Action& onFailure) {
    if (nvNetwork::IsAvailable()) return true;
    if (onFailure) onFailure();
    Alert("#NETWORK_NOTCONNECT");
    return false;
}

bool Main::CheckIAP() {
    if (!CheckNetwork()) return false;
    if (!IsServiceIAP()) OpenServiceAlert(ServiceState::Checking);
    return IsServiceIAP();
}

bool Main::IsServiceIAP() {
    return !Self().m_bSvrDenyIAP;
}

bool Main::IsServiceCloud() {
    return !Self().m_bSvrDenyCloud;
}
