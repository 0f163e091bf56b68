#include "game/events/levelup/uiLevelUpEventPass.h"

#include "game/player/Player/Player.h"
#include "game/shell/Main/Main.h"

REGISTER_COMPONENT(uiLevelUpEventPass, CollectEventPassScreen);

void uiLevelUpEventPass::onOpen() {
    if (isVisible()) return;
    // A run without a proper id is the first event's.
    if (Player::inst()->CEvt_id.AsString().size() < 3) Player::inst()->CEvt_id.SetString("crane");
    Open();
    Main::ShowBanner();
}

void uiLevelUpEventPass::Close() {
    if (!isVisible()) return;
    CollectEventPassScreen::Close();
    Main::HideBanner();
}
