#pragma once

#include <optional>
#include <string>

#include "engine/animation/Tween.h"
#include "engine/core/Object.h"

/// Decides when a full-screen advert may interrupt play. The rule comes from the configuration and depends on the
/// player: level, spending, age of the save, and a saved quiet window that adverts and purchases push forward.
class InterstitialPolicy : public Object {
public:
    static constexpr int kMinutesPerDay = 1440;

    void AdInter_LoadConfig();
    bool ShowInterstitial(bool bAlways);
    bool AdInter_CanShow() const;
    void AdInter_OnPurchase(int nPrice);
    void AdInter_OnRewarded() { AdInter_ExtendMinutes(m_cAdInterCfg ? m_cAdInterCfg->reward : 0); }
    /// From the end of the running window, or from now.
    void AdInter_ExtendMinutes(int nMin);
    static int64_t AdInter_GetExpire();
    static void AdInter_CloseToast();
    /// Loads one when none is ready and the rule allows it.
    void AdInter_TryPreload();

private:
    struct CAdInterCfg {
        bool isAD = false;
        int cooltime = 0;  // Minutes of quiet after an interstitial.
        int lv = 0;
        int reward = 0;    // Minutes of quiet after a rewarded advert.
        int iap = 0;       // Days of quiet after a purchase of at least the price of `iap_ref`.
        int iap_rday = 0;  // Days of the first window, for a player who has paid.
        std::string iap_ref;
        int amount = 0;     // The spending from which there are none; 0 for no such limit.
        std::string adate;  // Only saves from this date on see any.
        bool reg_rday = false;
    };

    bool AdInter_IsEligible() const;
    bool AdInter_ShouldPreload() const;
    int AdInter_GetRefPrice() const;
    void AdInter_InitCooltime();
    void AdInter_ScheduleCooltimePreload();
    void AdInter_OnLevelUp(int level);
    bool AdInter_ShowAdNow();
    void AdInter_OnClosed();

    /// With none, only the countdown and the purchased removal hold adverts back.
    std::optional<CAdInterCfg> m_cAdInterCfg;
    int m_refInterstitialAd = 2;
    Tween m_tweenAdInterPreload;
    /// Holds an advert back while a story plays.
    Tween m_tweenAdInterWait;
};
