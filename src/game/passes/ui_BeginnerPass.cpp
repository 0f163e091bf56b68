#include "game/passes/ui_BeginnerPass.h"

#include "framework/services/sound/GameSnd.h"
#include "game/passes/btnBeginnerPass.h"
#include "game/player/Player/Player.h"
#include "game/shell/Main/Main.h"
#include "game/town/uiLobby/uiLobby.h"

REGISTER_COMPONENT(ui_BeginnerPass, GamePopup);
REGISTER_COMPONENT(ui_BeginnerPassStart, GamePopup);
REGISTER_COMPONENT(ui_BeginnerPassEnd, GamePopup);

void ui_BeginnerPass::Describe(Schema<ui_BeginnerPass>& schema) {
    schema.Field("PassGroup", &ui_BeginnerPass::PassGroup)
        .Field("Money", &ui_BeginnerPass::Money)
        .Handler("OnClickTestRefresh", &ui_BeginnerPass::OnClickTestRefresh);
}

void ui_BeginnerPass::Open(btnBeginnerPass& button) {
    if (!Player::inst()) return;
    m_cButtonBeginnerPass = Ref<btnBeginnerPass>(&button);
    m_cPass = PassGroup->GetComponentInChildren<uiPass>(Inactive::Include);
    if (!m_cPass) return;
    m_cPass->SetPassCode(button.PassCode());
    show();
}

void ui_BeginnerPass::Close() {
    if (!isVisible()) return;
    GamePopup::Close();
    Player::inst()->Save();
    if (!Main::IsUIVisible("Merge"))
        if (const Ref<uiLobby> lobby = Main::LobbyUI()) lobby->OnShow();
    if (m_cButtonBeginnerPass) m_cButtonBeginnerPass->CheckPassRewards();
}

void ui_BeginnerPass::OnBuyPass() {
    if (m_cButtonBeginnerPass) m_cButtonBeginnerPass->OnBuyPass();
}

void ui_BeginnerPass::OnClickTestRefresh() {
    if (!Main::IsTestMode() || !m_cPass) return;
    GameSnd::Play("click");
    m_cPass->Refresh();
}

void ui_BeginnerPassStart::Describe(Schema<ui_BeginnerPassStart>& schema) {
    schema.Handler("OnClickStart", &ui_BeginnerPassStart::OnClickStart);
}

void ui_BeginnerPassStart::Open(std::function<void()> onClosed) {
    if (isVisible()) return;
    show();
    m_actResult = std::move(onClosed);
}

void ui_BeginnerPassStart::Close() {
    if (!isVisible()) return;
    GamePopup::Close();
    if (auto then = std::exchange(m_actResult, {})) then();
}

void ui_BeginnerPassEnd::Describe(Schema<ui_BeginnerPassEnd>& schema) {
    schema.Handler("OnClickEnd", &ui_BeginnerPassEnd::OnClickEnd);
}
