#pragma once

#include "game/shell/GamePopup.h"

/// Asks whether to leave the game, and saves on the way out.
class uiQuit : public GamePopup {
public:
    static void Describe(Schema<uiQuit>& schema);

    void onOpen() override;
    /// For the scenes before the main one, where there is no player to save.
    void OpenFromAgreement();

private:
    void OneClickExit();
    void OnClickMore();
    void OnClickBanner();

    bool m_bFromAgreement = false;
};
