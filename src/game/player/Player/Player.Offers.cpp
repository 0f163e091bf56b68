#include "game/player/Player/Player.h"
#include "framework/foundation/time/nvDateTime.h"
#include "game/shell/Main/Main.h"
#include "game/tables/GameDataManager.h"
#include "game/tables/shops/ProductTables.h"

namespace {

using namespace OfferState;

constexpr int64_t kHour = 3600, kDay = 24 * kHour;
constexpr int kDiamondPacks = 6;
constexpr const char* kOnePlusOneProduct = "pack_opo";
constexpr const char* kVipProduct = "pack_vip01";

/// The steps that the daily checks share, on one offer's dictionary. "Timer" ends the running offer, and "ETimer" the
/// whole cycle, after which it may be offered again.
class Offer {
public:
    explicit Offer(const nvEncryptDictionaryPtr& saved, int endState = Ended) : m_saved(*saved), m_endState(endState) {}

    int State() const { return m_saved.GetInt("State"); }
    bool HasStarted() const { return State() >= Running; }
    bool WasCheckedToday() const { return nvDateTime::IsToday(m_saved.GetString("Date")); }

    /// Forgets everything once the cycle is over, and says whether it did.
    bool EndCycle() {
        if (!nvDateTime::IsExpired(m_saved.GetLong("ETimer"))) return false;
        m_saved.RemoveAll();
        return true;
    }

    /// A new code is a new campaign.
    void FollowCampaign(const std::string& code) {
        if (m_saved.GetString("Code") == code) return;
        m_saved.RemoveAll();
        m_saved.Update("Code", code);
    }

    void EndIfSoldOut(Player& player, const std::string& product) {
        if (State() >= MayStart && State() <= SecondStage && !player.CShop_isBuyItem(product)) Store(Ended);
    }

    /// The state to report. It is derived anew, and stored, on the first check of a day.
    int Settle(bool offeredToday = true) {
        const int current = HasStarted() && IsOver(m_saved) ? m_endState : State();
        if (WasCheckedToday()) return current;

        m_saved.Update("Date", nvDateTime::Today());
        Store(!offeredToday ? NotOffered : HasStarted() ? current : MayStart);
        return State();
    }

    void Store(int state, int64_t runSeconds, std::optional<int64_t> cycleSeconds) {
        Store(state);
        if (state != Running) return;
        m_saved.Update("Timer", nvDateTime::GetUnixTimeStamp(runSeconds));
        if (cycleSeconds) m_saved.Update("ETimer", nvDateTime::GetUnixTimeStamp(*cycleSeconds));
    }

    static bool IsOver(const nvEncryptDictionary& saved) {
        return saved.GetLong("Timer") < nvDateTime::GetUnixTimeStamp();
    }

private:
    void Store(int state) { m_saved.Update("State", state); }

    nvEncryptDictionary& m_saved;
    int m_endState;
};

/// For the offers whose settings are `name`, `name`Lv and `name`Date.
bool IsCampaignOpen(const Offer& offer, const std::string& name, int level) {
    if (!Main::RvBool(name)) return false;
    return offer.HasStarted() ||
           (level >= Main::RvInt(name + "Lv") && nvDateTime::IsRangeDate(Main::RvString(name + "Date")));
}

/// For the offers whose settings are `name`_LimitLv and `name`_Date.
bool IsPackageOpen(const Offer& offer, const std::string& name, int level) {
    return offer.HasStarted() ||
           (level >= Main::RvIntCfg(name + "_LimitLv") && nvDateTime::IsRangeDate(Main::RvStringCfg(name + "_Date")));
}

bool IsMilestone(int level) {
    return level % 10 == 0;
}

/// The one-plus-one package and the cauldron package share their settings and their product.
void RenewPackageCampaign(Offer& offer, Player& player) {
    if (offer.EndCycle()) player.CShop_Reset(kOnePlusOneProduct);
    offer.FollowCampaign(Main::RvString("opoPkgCode"));
}

void StorePackageCampaign(Offer offer, int state) {
    offer.Store(state, Main::RvInt("opoPkgHour") * kHour, Main::RvInt("opoPkgResetDay", 15) * kDay);
}

int64_t WeekendSecondsLeft() {
    switch (nvDateTime::Now().DayOfWeek()) {
        case DayOfWeek::Saturday: return kDay;
        case DayOfWeek::Sunday: return kDay - nvDateTime::GetHour() * kHour;
        default: return 0;
    }
}

}  // namespace

bool Player::IsOfferOver(const nvEncryptDictionary& offer) {
    return Offer::IsOver(offer);
}

int Player::WeekendPack_CheckState(bool) {
    Offer offer(xWeekendPack, WeekendEnded);
    const CShopItem* pack = GameDataManager::inst()->ShopItemManager->GetShop("weekly_pack_pop01");
    if (!offer.HasStarted() && GetLevel() < (pack ? pack->xLv.AsInt() : 9)) return NotOffered;

    if (!offer.WasCheckedToday() && !nvDateTime::IsWeekEnd()) WeekendPack_SetPopup2(0);
    return offer.Settle(nvDateTime::IsWeekEnd());
}

void Player::WeekendPack_SetState(int nState) {
    Offer(xWeekendPack).Store(nState, WeekendSecondsLeft(), std::nullopt);
}

bool Player::WeekendPack_IsPayRound() const {
    const int64_t paidFor = xWeekendPack->GetLong("PayTimer");
    return paidFor == 0 || paidFor == WeekendPack_GetTimer();
}

void Player::WeekendPack_AutoPopup2(bool bLobby) {
    if (WeekendPack_GetPopup2() != (bLobby ? 2 : 1) || !Main::MayInterrupt()) return;
    if (Main::OpenPackageEtc("weekly_pack_pop02")) Main::CountInterruption();
    WeekendPack_SetPopup2(0);
}

int Player::OnePlusOne_CheckState(bool) {
    Offer offer(xOnePlusOne);
    if (!IsCampaignOpen(offer, "opo", GetLevel())) return NotOffered;

    offer.EndCycle();
    offer.FollowCampaign(Main::RvString("opoCode"));
    return xOnePlusOne->GetInt("BuyNum") == kDiamondPacks ? NotOffered : offer.Settle();
}

void Player::OnePlusOne_SetState(int nState) {
    Offer(xOnePlusOne).Store(nState, Main::RvInt("opoHour") * kHour, Main::RvInt("opoResetDay", 30) * kDay);
}

int Player::BlackFriday_CheckState(bool) {
    Offer offer(xBlackFriday);
    if (!IsPackageOpen(offer, "BlackFriday", GetLevel())) return NotOffered;

    offer.EndCycle();
    offer.EndIfSoldOut(*this, "pack_musthave");
    return offer.Settle();
}

void Player::BlackFriday_SetState(int nState) {
    Offer(xBlackFriday).Store(nState, Main::RvIntCfg("BlackFriday_Day") * kDay, 7 * kDay);
}

int Player::MusthavePkg_CheckState(bool) {
    Offer offer(xMusthavePkg);
    if (!IsPackageOpen(offer, "MusthavePkg", GetLevel())) return NotOffered;

    offer.EndCycle();
    offer.EndIfSoldOut(*this, "pack_musthave02");
    if (!offer.WasCheckedToday() && !offer.HasStarted() && !IsMilestone(GetLevel())) return NotOffered;
    return offer.Settle();
}

void Player::MusthavePkg_SetState(int nState) {
    Offer(xMusthavePkg).Store(nState, Main::RvIntCfg("MusthavePkg_Day") * kDay, 3 * kDay);
}

int Player::VipPkg_CheckState(bool) {
    Offer offer(xVipPkg);
    if (!IsPackageOpen(offer, "VipPkg", GetLevel())) return NotOffered;
    if (!offer.HasStarted() && GetIAPAmount() < Main::RvIntCfg("VipPkg_Amount")) return NotOffered;

    const bool hadFirstCycle = xVipPkg->GetInt("Start") != 0;
    if (offer.EndCycle()) {
        CShop_Reset(kVipProduct);
        if (hadFirstCycle) xVipPkg->Update("Start", 1);
    }
    offer.EndIfSoldOut(*this, kVipProduct);
    if (!offer.WasCheckedToday() && !offer.HasStarted()) {
        if (hadFirstCycle && !IsMilestone(GetLevel())) return NotOffered;
        xVipPkg->Update("Start", 1);
    }
    return offer.Settle();
}

void Player::VipPkg_SetState(int nState) {
    Offer(xVipPkg).Store(nState, Main::RvIntCfg("VipPkg_Day") * kDay, Main::RvIntCfg("VipPkg_ResetDay") * kDay);
}

int Player::OnePlusOnePkg_CheckState(bool) {
    Offer offer(xOnePlusOnePkg);
    if (!IsCampaignOpen(offer, "opoPkg", GetLevel())) return NotOffered;

    RenewPackageCampaign(offer, *this);
    if (!offer.WasCheckedToday() && !offer.HasStarted()) CShop_Reset(kOnePlusOneProduct);
    return offer.Settle();
}

void Player::OnePlusOnePkg_SetState(int nState) {
    StorePackageCampaign(Offer(xOnePlusOnePkg), nState);
}

int Player::CauldronPkg_CheckState(bool) {
    Offer offer(xCauldronPkg);
    RenewPackageCampaign(offer, *this);
    return offer.Settle();
}

void Player::CauldronPkg_SetState(int nState) {
    StorePackageCampaign(Offer(xCauldronPkg), nState);
}
