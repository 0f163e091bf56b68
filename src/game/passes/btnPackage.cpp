#include "game/passes/btnPackage.h"

#include "engine/scene/Schema.h"
#include "framework/foundation/containers/nvEncryptDictionary.h"
#include "framework/foundation/time/nvDateTime.h"
#include "framework/services/sound/GameSnd.h"
#include "framework/ui/widgets/nvHourTimer.h"
#include "game/player/Player/Player.h"
#include "game/shell/Main/Main.h"
#include "game/shops/packages/uiPackageEtc.h"
#include "game/tables/GameDataManager.h"
#include "game/tables/shops/ProductTables.h"

REGISTER_COMPONENT(btnPackage, Component);

namespace {

constexpr int64_t kDay = 86400;
// The record outlives the offer a little: a tenth of a day more for each of its days.
constexpr int64_t kRecordDay = 100000;

}  // namespace

void btnPackage::Describe(Schema<btnPackage>& schema) {
    schema.Field("PackageID", &btnPackage::PackageID)
        .Optional("EventTimer", &btnPackage::EventTimer)
        .Handler("OnClickOpenPackage", &btnPackage::OnClickOpenPackage)
        .Handler("Check", &btnPackage::Check);
}

std::string btnPackage::ScreenOf(const std::string& packageId) {
    if (packageId == "pack_1anniv01") return "PackageAnniversary01";
    if (packageId == "pack_1anniv02") return "PackageAnniversary02";
    return {};
}

bool btnPackage::TimerEnded() const {
    return !xDBPkg || xDBPkg->GetLong("Timer") < nvDateTime::GetUnixTimeStamp();
}

void btnPackage::Check() {
    SetActive(false);
    const Ref<Player> player = Player::inst();
    if (!player) return;
    if (!xDBPkg) {
        if (PackageID == "pack_1anniv01") xDBPkg = player->xAnniversary1Pkg;
        if (PackageID == "pack_1anniv02") xDBPkg = player->xAnniversary2Pkg;
    }
    m_cShop = GameDataManager::inst()->ShopItemManager->GetCheckDateLvShop(PackageID, player->GetLevel());
    if (!xDBPkg || !m_cShop) return;

    int state = CheckState();
    if (state == New && Main::IsLobby() && !Main::IsOpenActiveUI() && Main::MayInterrupt()) {
        SetState(Shown);
        state = Shown;
        player->Save();
        if (Open()) Main::CountInterruption();
    }
    if (state != Shown && state != LookedAt) return;
    SetActive(true);
    if (EventTimer) EventTimer->SetTimer(xDBPkg->GetLong("Timer"));
}

int btnPackage::CheckState() {
    if (!xDBPkg || !m_cShop) return Outside;
    Player& player = *Player::inst();
    const std::string campaign = m_cShop->xEventRCode.AsString();
    if (nvDateTime::IsExpired(xDBPkg->GetLong("ETimer"))) {
        // The same campaign runs once; a new one starts afresh, with nothing of it bought yet.
        if (!campaign.empty() && campaign == xDBPkg->GetString("RCode")) return Outside;
        xDBPkg->RemoveAll();
        player.CShop_Reset(PackageID);
    }
    int stored = xDBPkg->GetInt("State");
    if (stored >= New && stored <= LookedAt && !player.CShop_isBuyItem(PackageID)) {
        stored = Over;
        xDBPkg->Update("State", stored);
    }
    const std::string today = nvDateTime::Today();
    if (xDBPkg->GetString("Date") == today) return stored < Shown ? stored : TimerEnded() ? Over : stored;

    int state = stored;
    if (stored < Shown) {
        if (!nvDateTime::IsRangeDate(m_cShop->xEventDate.AsString(), false)) return Outside;
        state = New;
    } else if (TimerEnded()) {
        state = Over;
    }
    xDBPkg->Update("Date", today);
    xDBPkg->Update("State", state);
    xDBPkg->Update("RCode", campaign);
    return state;
}

void btnPackage::SetState(int state) {
    if (!xDBPkg) return;
    xDBPkg->Update("State", state);
    if (state != Shown || !m_cShop) return;
    const int64_t days = m_cShop->xEventDay.AsInt();
    xDBPkg->Update("Timer", nvDateTime::GetUnixTimeStamp(days * kDay));
    xDBPkg->Update("ETimer", nvDateTime::GetUnixTimeStamp(days * kRecordDay));
}

void btnPackage::OnClickOpenPackage() {
    GameSnd::Play("click");
    Open();
}

bool btnPackage::Open() {
    const std::string screen = ScreenOf(PackageID);
    if (screen.empty()) return false;
    const auto popup = Main::GetUI<uiPackage>(screen);
    if (!popup) return false;
    popup->Open(PackageID);
    return true;
}
