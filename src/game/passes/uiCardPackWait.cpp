#include "game/passes/uiCardPackWait.h"

#include "engine/scene/Schema.h"
#include "framework/services/sound/GameSnd.h"
#include "game/shell/Main/Main.h"

REGISTER_COMPONENT(uiCardPackWait, GamePopup);

void uiCardPackWait::Describe(Schema<uiCardPackWait>& schema) {
    schema.Handler("OnClickReceive", &uiCardPackWait::OnClickReceive)
        .Handler("OnClickWait", &uiCardPackWait::OnClickWait);
}

void uiCardPackWait::Open(std::function<void()> receive, std::function<void()> wait) {
    m_actReceive = std::move(receive);
    m_actWait = std::move(wait);
    m_bOpened = true;
    GameSnd::Play("alert");
    show();
}

void uiCardPackWait::onOpen() {
    // Opened by name, it has no owner to answer.
    if (!m_bOpened) Guard();
}

void uiCardPackWait::Guard() {
    if (isVisible()) hide();
    if (!std::exchange(s_bGuardLogged, true)) Main::SendLog("cardpack_tap2", "result=popup_guard");
}

void uiCardPackWait::OnClickReceive() {
    CloseWith(std::exchange(m_actReceive, nullptr));
}

void uiCardPackWait::OnClickWait() {
    CloseWith(std::exchange(m_actWait, nullptr));
}

void uiCardPackWait::CloseWith(std::function<void()> chosen) {
    if (!isVisible()) return;
    m_actReceive = nullptr;
    m_actWait = nullptr;
    m_bOpened = false;
    GameSnd::Play("click");
    Close();
    if (chosen) chosen();
}
