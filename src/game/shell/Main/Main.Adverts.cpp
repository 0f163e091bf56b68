#include "engine/io/Preferences.h"
#include "framework/online/ads/nvAdsMng.h"
#include "game/player/Player/Player.h"
#include "game/shell/Main/Main.State.h"

bool Main::ShowInterstitial(bool bAlways, bool) {
    return Self().interstitials.ShowInterstitial(bAlways);
}

void Main::AdInter_ExtendMinutes(int nMin) {
    Self().interstitials.AdInter_ExtendMinutes(nMin);
}

void Main::AdInter_ExtendDays(int nDay) {
    AdInter_ExtendMinutes(nDay * InterstitialPolicy::kMinutesPerDay);
}

bool Main::AdInter_CanShow() {
    return Self().interstitials.AdInter_CanShow();
}

int64_t Main::AdInter_GetExpire() {
    return InterstitialPolicy::AdInter_GetExpire();
}

void Main::AdInter_CloseToast() {
    InterstitialPolicy::AdInter_CloseToast();
}

void Main::ShowBanner() {
    if (Player::inst() && Player::inst()->GetLevel() < RvInt("bannerLv")) return;
    // The town keeps its controls above the banner's strip; the board stands on the bottom of the screen and keeps no
    // such strip, so a popup opened on it shows no banner rather than one over the board's bottom bar.
    if (!IsLobby() && IsUIVisible("Merge")) return;
    nvAdsMng::inst()->ShowSmartBanner(true);
}

void Main::HideBanner(bool bForce) {
    if (bForce || !IsLobby()) nvAdsMng::inst()->ShowSmartBanner(false);
}

bool Main::MayInterrupt() {
    const int most = RvInt("visitInterruptions");
    return most <= 0 || Self().m_nInterruptions < most;
}

void Main::CountInterruption() {
    ++Self().m_nInterruptions;
}

void Main::State::OnReturn(double secondsAway) {
    if (secondsAway >= RvInt("visitAwayMinutes", kVisitAwayMinutes) * 60.0) m_nInterruptions = 0;
}

int Main::GetTotalClearMission() {
    return Preferences::GetInt("TotalClearMission");
}

int Main::GetMaxClearMission() {
    return 100;
}

bool Main::IsFreeNoAds() {
    return GetTotalClearMission() >= GetMaxClearMission();
}
