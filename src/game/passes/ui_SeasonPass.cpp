#include "game/passes/ui_SeasonPass.h"

#include "framework/services/sound/GameSnd.h"
#include "game/passes/btnSeasonPass.h"
#include "game/player/Player/Player.h"
#include "game/shell/Main/Main.h"
#include "game/town/uiLobby/uiLobby.h"

REGISTER_COMPONENT(ui_SeasonPass, GamePopup);

void ui_SeasonPass::Describe(Schema<ui_SeasonPass>& schema) {
    schema.Field("PassGroup", &ui_SeasonPass::PassGroup)
        .Field("Money", &ui_SeasonPass::Money)
        .Handler("OnClickTestLevelUp", &ui_SeasonPass::OnClickTestLevelUp);
}

void ui_SeasonPass::Open(btnSeasonPass& button) {
    if (!Player::inst()) return;
    const std::string code = button.PassCode();
    Node* page = nullptr;
    for (Node* child : PassGroup->Children()) {
        const bool mine = !code.empty() && child->Name().starts_with(code);
        child->SetActive(mine && !page);
        if (mine && !page) page = child;
    }
    if (!page) return;
    m_cPass = page->GetComponentInChildren<uiPass>(Inactive::Include);
    if (!m_cPass) return;
    m_cButtonSeasonPass = Ref<btnSeasonPass>(&button);
    m_cPass->SetPassCode(code);
    show();
}

void ui_SeasonPass::Close() {
    if (!isVisible()) return;
    GamePopup::Close();
    Player::inst()->Save();
    if (!Main::IsUIVisible("Merge"))
        if (const Ref<uiLobby> lobby = Main::LobbyUI()) lobby->OnShow();
    if (m_cButtonSeasonPass) m_cButtonSeasonPass->CheckPassRewards();
}

void ui_SeasonPass::OnBuyPass() {
    if (m_cButtonSeasonPass) m_cButtonSeasonPass->OnBuyPass();
}

void ui_SeasonPass::OnClickTestLevelUp() {
    if (!Main::IsTestMode() || !m_cPass) return;
    GameSnd::Play("click");
    Player::inst()->GetCheckInSeasonPassCnt(m_cPass->GetPassCode(), true);
    m_cPass->Refresh();
}
