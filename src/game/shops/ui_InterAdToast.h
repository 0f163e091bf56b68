#pragma once

#include <functional>

#include "game/shell/GamePopup.h"

/// A short notice before an interstitial advert. The advert's action runs after a moment, or at once on the back key;
/// whoever shows the advert closes the notice, and may cancel it before.
class ui_InterAdToast : public GamePopup {
public:
    static void Describe(Schema<ui_InterAdToast>& schema);

    /// Replaces a pending action and starts the delay again.
    void Open(std::function<void()> callback);
    /// Drops the pending action without running it.
    void CloseNow();
    void OnBackKeyClicked() override { TriggerAd(); }
    void onOpen() override {}

private:
    Routine ShowAdAfter(float seconds);
    /// Runs the pending action at most once. The notice stays until it is closed.
    void TriggerAd();

    float m_fAdDelaySec = 0.5f;
    std::function<void()> m_onShowAd;
    RoutineHandle m_coShowAd;
};
