#include "game/shell/services/InterstitialPolicy.h"

#include "framework/foundation/stores/nvEncryptDBMng.h"
#include "framework/foundation/time/nvDateTime.h"
#include "framework/online/ads/nvAdsMng.h"
#include "framework/online/server/nvRivetMng.h"
#include "game/player/Player/Player.h"
#include "game/shell/Main/Main.h"
#include "game/shops/ui_InterAdToast.h"
#include "game/tables/GameDataManager.h"
#include "game/tables/shops/ProductTables.h"

namespace {

constexpr const char* kWindowEnd = "AdInter_expire2";
constexpr const char* kFirstWindowGiven = "AdInter_seeded2";
/// How often a waiting advert looks whether the story has ended, in seconds.
constexpr float kStoryPoll = 0.5f;

bool BoughtRemoval() {
    return nvEncryptDBMng::GetInt("InApp:NoAds") == 1;
}

bool AdInter_IsCooltime() {
    return nvDateTime::GetUnixTimeStamp() < InterstitialPolicy::AdInter_GetExpire();
}

int AdInter_GetJoinElapsedDays() {
    const std::string began = Player::DB2->GetString("CDate");
    if (began.empty()) return 0;
    // A date that does not read would count from 1970 and give years of quiet.
    const int64_t start = nvDateTime::GetUnixTimestamp(began);
    if (start == 0) return 0;
    return static_cast<int>(std::max<int64_t>(nvDateTime::GetUnixTimeStamp() - start, 0) / 86400);
}

int EveryNth() {
    return Main::RvInt("adFullRestart", 3);
}

}  // namespace

void InterstitialPolicy::AdInter_LoadConfig() {
    const Json blocks = nvRivetMng::inst()->GetNode("adInter");
    const std::string country = nvRivetMng::inst()->GetCountryCode();
    const Json& block = blocks[blocks.Has(country) ? country : "DF"];
    m_cAdInterCfg.reset();
    if (!block.IsNull()) {
        m_cAdInterCfg = CAdInterCfg{.isAD = block["isAD"].AsBool(),
                                    .cooltime = block["cooltime"].AsInt(),
                                    .lv = block["lv"].AsInt(),
                                    .reward = block["reward"].AsInt(),
                                    .iap = block["iap"].AsInt(),
                                    .iap_rday = block["iap_rday"].AsInt(),
                                    .iap_ref = block["iap_ref"].AsString(),
                                    .amount = block["amount"].AsInt(),
                                    .adate = block["adate"].AsString(),
                                    .reg_rday = block["reg_rday"].AsBool()};
        Player::inst()->OnLevelUp.Subscribe(this, &InterstitialPolicy::AdInter_OnLevelUp);
        AdInter_InitCooltime();
    }
    AdInter_TryPreload();
    AdInter_ScheduleCooltimePreload();
}

bool InterstitialPolicy::AdInter_IsEligible() const {
    const CAdInterCfg& rule = *m_cAdInterCfg;
    Player& player = *Player::inst();
    if (!rule.isAD || player.GetLevel() < rule.lv) return false;
    if (rule.amount > 0 && player.xIAP_sum.AsInt() >= rule.amount) return false;
    return rule.adate.empty() || player.CheckDateOrMore(rule.adate);
}

bool InterstitialPolicy::AdInter_CanShow() const {
    return !m_cAdInterCfg || (AdInter_IsEligible() && !AdInter_IsCooltime());
}

bool InterstitialPolicy::AdInter_ShouldPreload() const {
    return !BoughtRemoval() && AdInter_CanShow();
}

int64_t InterstitialPolicy::AdInter_GetExpire() {
    return Player::DB2->GetLong(kWindowEnd);
}

void InterstitialPolicy::AdInter_ExtendMinutes(int nMin) {
    if (nMin <= 0) return;
    Player::DB2->SetLong(kWindowEnd,
                         std::max(nvDateTime::GetUnixTimeStamp(), AdInter_GetExpire()) + nMin * int64_t{60});
    AdInter_ScheduleCooltimePreload();
}

void InterstitialPolicy::AdInter_InitCooltime() {
    Player& player = *Player::inst();
    if (!m_cAdInterCfg || Player::DB2->GetInt(kFirstWindowGiven) == 1 || BoughtRemoval() || !AdInter_IsEligible())
        return;
    if (m_cAdInterCfg->reg_rday) AdInter_ExtendMinutes(AdInter_GetJoinElapsedDays() * 60);
    if (player.xIAP_sum.AsInt() > 0) AdInter_ExtendMinutes(m_cAdInterCfg->iap_rday * kMinutesPerDay);
    Player::DB2->SetInt(kFirstWindowGiven, 1);
}

int InterstitialPolicy::AdInter_GetRefPrice() const {
    const auto* product = GameDataManager::inst()->InAppItemManager->GetInApp(m_cAdInterCfg->iap_ref);
    return product ? product->xPrice.AsInt() : 0;
}

void InterstitialPolicy::AdInter_OnPurchase(int nPrice) {
    const int reference = m_cAdInterCfg ? AdInter_GetRefPrice() : 0;
    if (reference > 0 && nPrice >= reference) AdInter_ExtendMinutes(m_cAdInterCfg->iap * kMinutesPerDay);
}

void InterstitialPolicy::AdInter_OnLevelUp(int) {
    AdInter_InitCooltime();
    AdInter_TryPreload();
}

void InterstitialPolicy::AdInter_TryPreload() {
    nvAdsMng& service = *nvAdsMng::inst();
    if (!service.IsInterstitialAdLoaded() && AdInter_ShouldPreload()) service.LoadInterstitialAd();
}

void InterstitialPolicy::AdInter_ScheduleCooltimePreload() {
    m_tweenAdInterPreload.Kill();
    const int64_t left = AdInter_GetExpire() - nvDateTime::GetUnixTimeStamp();
    if (left < 1) return;
    m_tweenAdInterPreload =
        Tween::DelayedCall(this, static_cast<float>(left + 1), [this] { AdInter_TryPreload(); }).SetUnscaled();
}

bool InterstitialPolicy::ShowInterstitial(bool bAlways) {
    AdInter_TryPreload();
    if (!AdInter_CanShow() || BoughtRemoval()) return false;
    if (!bAlways && --m_refInterstitialAd > 0) return false;
    // An offer may have had this visit's turn already.
    if (!nvAdsMng::inst()->IsInterstitialAdLoaded() || !Main::MayInterrupt()) return false;

    const Ref<ui_InterAdToast> toast = Main::ToastInterAd();
    if (toast && toast->isVisible()) return false;
    if (toast) {
        m_refInterstitialAd = EveryNth();
        Player::inst()->Save(false);
        toast->Open(Owned(this, [this] { AdInter_ShowAdNow(); }));
    } else if (!AdInter_ShowAdNow()) {
        return false;
    }
    Main::CountInterruption();
    return true;
}

bool InterstitialPolicy::AdInter_ShowAdNow() {
    // A story that plays is never cut by an advert: the advert waits until it ends.
    if (Main::IsUIVisible("Story")) {
        AdInter_CloseToast();
        m_tweenAdInterWait.Kill();
        m_tweenAdInterWait = Tween::DelayedCall(this, kStoryPoll, [this] { AdInter_ShowAdNow(); }).SetUnscaled();
        return true;
    }
    const bool started = nvAdsMng::inst()->ShowInterstitial(Owned(this, [this] { AdInter_OnClosed(); }));
    AdInter_CloseToast();
    if (started) m_refInterstitialAd = EveryNth();
    return started;
}

void InterstitialPolicy::AdInter_OnClosed() {
    AdInter_CloseToast();
    AdInter_ExtendMinutes(m_cAdInterCfg ? m_cAdInterCfg->cooltime : 0);
    Main::StopLoading2();
}

void InterstitialPolicy::AdInter_CloseToast() {
    if (Main::IsUIVisible("AdInterToast")) Main::ToastInterAd()->CloseNow();
}
