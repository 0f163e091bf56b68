#include "game/shell/dialogs/uiStarPlay.h"

#include "game/shell/Main/Main.h"
#include "game/town/uiLobby/uiLobby.h"

REGISTER_COMPONENT(uiStarPlay, GamePopup);

void uiStarPlay::Describe(Schema<uiStarPlay>& schema) {
    schema.Handler("OnClickPlay", &uiStarPlay::OnClickPlay);
}

void uiStarPlay::Open(bool goMerge) {
    if (isVisible()) return;
    m_bGoMerge = goMerge;
    show();
}

void uiStarPlay::OnClickPlay() {
    OnClose();
    if (m_bGoMerge) Main::LobbyUI()->OnClickMerge();
}
