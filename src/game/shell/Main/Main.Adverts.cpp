#include "engine/io/Preferences.h"
#include "engine/ui/DrawnOver.h"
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
    // The town keeps its controls above the banner's strip. The board shows the banner only beneath a popup that wants
    // it, over the board's foot on purpose.
    if (const Ref<Node> place = inst() && ScreenParent() ? ScreenParent()->Find("AdvertViews") : nullptr)
        place->GetOrAddComponent<DrawnOver>()->SetEnabled(!IsLobby());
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
