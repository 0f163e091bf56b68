#include "game/shell/dialogs/uiATTAlert.h"

#include "framework/online/ads/nvAdsMng.h"
#include "framework/online/nvATTracking.h"

REGISTER_COMPONENT(uiATTAlert, GamePopup);

namespace {

Routine ReportTrackingAnswer() {
    constexpr int kMostPolls = 500;
    for (int poll = 0; poll < kMostPolls; ++poll) {
        co_await Seconds(0.5f);
        if (!nvATTracking::IsDetermined()) continue;
        Main::EventLog(nvATTracking::IsAuthorization() ? "idfa_opt_in" : "idfa_opt_out");
        co_return;
    }
}

}  // namespace

void uiATTAlert::Check(Main::Action initAds) {
    if (nvATTracking::IsDetermined()) return initAds();
    m_actInitAd = std::move(initAds);
    show();
}

void uiATTAlert::Close() {
    if (!isVisible()) return;
    GamePopup::Close();
    nvAdsMng::inst()->OnGDPRComplete.Subscribe(this, &uiATTAlert::OnGDPRComplete);
    if (const auto initAds = std::exchange(m_actInitAd, nullptr)) initAds();
}

void uiATTAlert::OnGDPRComplete() {
    nvAdsMng::inst()->OnGDPRComplete.Unsubscribe(this);
    nvATTracking::RequestAuthorizationTracking();
    // On the root, since this screen is hidden by now.
    Main::inst()->StartRoutine(ReportTrackingAnswer());
}
