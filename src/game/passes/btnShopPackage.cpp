#include "game/passes/btnShopPackage.h"

#include <algorithm>

#include "engine/scene/Schema.h"
#include "framework/foundation/containers/nvEncryptDictionary.h"
#include "framework/foundation/nvTransform.h"
#include "framework/foundation/stores/nvEncryptDB.h"
#include "framework/foundation/time/nvDateTime.h"
#include "framework/services/sound/GameSnd.h"
#include "framework/ui/widgets/nvHourTimer.h"
#include "game/player/Player/Player.h"
#include "game/shell/Main/Main.h"
#include "game/shops/packages/uiPackageEtc.h"
#include "game/tables/GameDataManager.h"
#include "game/tables/shops/ProductTables.h"
#include "game/town/uiLobby/LobbyButtons.h"

REGISTER_COMPONENT(btnShopPackage, Component);

namespace {

constexpr int64_t kRecordAfterOffer = 86400;
constexpr std::string_view kWeeklyPrefix = "rweekly_";

}  // namespace

void btnShopPackage::Describe(Schema<btnShopPackage>& schema) {
    schema.Optional("PackageGroup", &btnShopPackage::PackageGroup)
        .Optional("NewImage", &btnShopPackage::NewImage)
        .Optional("EventTimer", &btnShopPackage::EventTimer)
        .Handler("OnClickOpenPackage", &btnShopPackage::OnClickOpenPackage)
        .Handler("Check", &btnShopPackage::Recheck);
}

void btnShopPackage::Recheck() {
    if (const CButtonShopPackage* record = m_cPackage) Check(*record);
}

bool btnShopPackage::TimerEnded() const {
    const int64_t timer = xDBPkg ? xDBPkg->GetLong("Timer") : 0;
    return timer < nvDateTime::GetUnixTimeStamp();
}

void btnShopPackage::Check(const CButtonShopPackage& record) {
    // One button serves one record: the others that name it wait until it is free.
    if (m_cPackage && m_cPackage != &record) return;
    SetActive(false);
    m_cPackage = nullptr;
    m_cShop = nullptr;
    const Ref<Player> player = Player::inst();
    if (!record.U || !player) return;
    m_cShop = GameDataManager::inst()->ShopItemManager->GetCheckDateLvShop(record.ID, player->GetLevel());
    if (!m_cShop) return;
    xDBPkg = Player::DB2->GetNewDictionary("Pkg_" + record.ID);

    int state = CheckState();
    // Its popup opens by itself only in a free town, as the other offers of the town do.
    if (state == New && Main::IsLobby() && !Main::IsOpenActiveUI() && Main::MayInterrupt()) {
        SetState(Shown);
        state = Shown;
        m_cPackage = &record;
        Player::inst()->Save();
        OnClickOpenPackage();
        Main::CountInterruption();
        // The popup may have found the package sold out and hidden the button.
        if (!m_cPackage) return;
        state = xDBPkg->GetInt("State");
    }
    if (state != Shown && state != LookedAt) {
        m_cPackage = nullptr;
        return;
    }
    m_cPackage = &record;
    SetActive(true);
    if (EventTimer) EventTimer->SetTimer(xDBPkg->GetLong("Timer"));
    if (NewImage) NewImage->SetActive(xDBPkg->GetInt("Open") < 2);
    if (PackageGroup) nvTransform::AllHideChildsStartsWith(PackageGroup.Get(), record.ID);
}

int btnShopPackage::CheckState() {
    if (!xDBPkg || !m_cShop) return Outside;
    if (nvDateTime::IsExpired(xDBPkg->GetLong("ETimer"))) xDBPkg->RemoveAll();
    Player& player = *Player::inst();
    int stored = xDBPkg->GetInt("State");
    if (stored >= New && stored <= LookedAt && !player.CShop_isBuyItem(m_cShop->xShopID.AsString())) {
        stored = Over;
        xDBPkg->Update("State", stored);
    }
    const std::string today = nvDateTime::Today();
    if (xDBPkg->GetString("Date") == today) return stored < Shown ? stored : TimerEnded() ? Over : stored;

    int state = stored;
    if (stored < Shown) {
        if (!nvDateTime::IsRangeDate(m_cShop->xEventDate.AsString(), true)) return Outside;
        if (m_cShop->BuyType.starts_with(kWeeklyPrefix)) {
            const std::string day = m_cShop->BuyType.substr(kWeeklyPrefix.size());
            char* end = nullptr;
            const long weekday = std::strtol(day.c_str(), &end, 10);
            if (day.empty() || *end != '\0' || weekday != nvDateTime::GetWeekNo()) return Outside;
        }
        // A new offer: what was bought of it in an earlier campaign no longer counts.
        player.CShop_Reset(m_cShop->xShopID.AsString());
        state = New;
    } else if (TimerEnded()) {
        state = Over;
    }
    xDBPkg->Update("Date", today);
    xDBPkg->Update("State", state);
    xDBPkg->Update("RCode", m_cShop->xEventRCode.AsString());
    return state;
}

void btnShopPackage::SetState(int state) {
    if (!xDBPkg) return;
    xDBPkg->Update("State", state);
    if (state != Shown || !m_cShop) return;
    const std::string range = m_cShop->xEventDate.AsString();
    const int64_t timer = nvDateTime::GetExpiredTimestamp(range, m_cShop->xEventDay.AsInt());
    xDBPkg->Update("Timer", timer);
    xDBPkg->Update("ETimer", std::max(timer, nvDateTime::GetExpiredTimestamp(range)) + kRecordAfterOffer);
}

void btnShopPackage::OnClickOpenPackage() {
    if (!m_cShop || !m_cPackage || !xDBPkg) return;
    const int opened = xDBPkg->GetInt("Open") + 1;
    xDBPkg->Update("Open", opened);
    if (opened > 1 && NewImage) NewImage->SetActive(false);
    GameSnd::Play("click");
    const auto popup = Main::GetUI<uiPackage>(m_cPackage->UI);
    if (!popup) return;
    const std::shared_ptr<nvEncryptDictionary> record = xDBPkg;
    popup->Open(m_cShop->xShopID.AsString(), xDBPkg->GetLong("Timer"),
                Owned(this, [this, record](const std::string& result) {
                    if (result != "SoldOut") return;
                    record->Update("State", int(Over));
                    if (record == xDBPkg) {
                        m_cPackage = nullptr;
                        SetActive(false);
                    }
                }));
}
