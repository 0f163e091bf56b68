#pragma once

#include "game/shell/GamePopup.h"
#include "game/shell/Main/Main.h"

/// Explains the platform's tracking question before it is asked.
class uiATTAlert : public GamePopup {
public:
    /// Runs the action once the player has read the explanation, or at once if the question has been answered.
    void Check(Main::Action initAds);
    void Close() override;

private:
    void OnGDPRComplete();

    Main::Action m_actInitAd;
};
