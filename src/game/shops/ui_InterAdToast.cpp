#include "game/shops/ui_InterAdToast.h"

REGISTER_COMPONENT(ui_InterAdToast, GamePopup);

void ui_InterAdToast::Describe(Schema<ui_InterAdToast>& schema) {
    schema.Field("m_fAdDelaySec", &ui_InterAdToast::m_fAdDelaySec);
}

void ui_InterAdToast::Open(std::function<void()> callback) {
    m_onShowAd = std::move(callback);
    show();
    m_coShowAd.Stop();
    m_coShowAd = StartRoutine(ShowAdAfter(m_fAdDelaySec));
}

Routine ui_InterAdToast::ShowAdAfter(float seconds) {
    co_await RealSeconds(seconds);
    TriggerAd();
}

void ui_InterAdToast::TriggerAd() {
    m_coShowAd.Stop();
    if (const auto action = std::exchange(m_onShowAd, nullptr)) action();
}

void ui_InterAdToast::CloseNow() {
    m_coShowAd.Stop();
    m_onShowAd = nullptr;
    if (isVisible()) hide();
}
