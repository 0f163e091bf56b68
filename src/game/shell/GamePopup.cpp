#include "game/shell/GamePopup.h"

#include "framework/services/sound/GameSnd.h"
#include "game/shell/Main/Main.h"

REGISTER_COMPONENT(GamePopup, zViewBehaviour);

void GamePopup::Describe(Schema<GamePopup>& schema) {
    schema.Handler("Close", &GamePopup::Close)
        .Handler("OnClose", &GamePopup::OnClose)
        .Handler("OnBackKeyClicked", &GamePopup::OnBackKeyClicked);
}

void GamePopup::Close() {
    if (!isVisible()) return;
    Breadcrumb("Close");
    hide();
}

void GamePopup::OnClose() {
    GameSnd::Play("click");
    Close();
}

void GamePopup::Breadcrumb(std::string_view step) const {
    Main::ExceptionLog(fmt::format("{}::{}", TypeName(typeid(*this)), step));
}
