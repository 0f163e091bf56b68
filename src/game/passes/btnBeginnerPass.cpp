#include "game/passes/btnBeginnerPass.h"

#include <algorithm>

#include "framework/foundation/containers/nvEncryptDictionary.h"
#include "framework/services/sound/GameSnd.h"
#include "game/passes/ui_BeginnerPass.h"
#include "game/player/Player/Player.h"
#include "game/shell/Main/Main.h"
#include "game/tables/GameDataManager.h"
#include "game/tables/events/PassTables.h"
#include "game/town/uiLobby/uiLobby.h"

REGISTER_COMPONENT(btnBeginnerPass, Component);

void btnBeginnerPass::Describe(Schema<btnBeginnerPass>& schema) {
    schema.Field("Pass", &btnBeginnerPass::Pass)
        .Optional("NewImage", &btnBeginnerPass::NewImage)
        .Handler("OnClickOpenPass", &btnBeginnerPass::OnClickOpenPass);
}

void btnBeginnerPass::Check() {
    SetActive(false);
    const Ref<Player> player = Player::inst();
    m_cPass = Pass.empty() || !player ? nullptr : GameDataManager::inst()->PassManager->GetPass(Pass);
    if (!m_cPass || player->GetLevel() < m_cPass->xLimitLv.AsInt()) return;
    xDicPass = Player::DB2->GetNewDictionary("BPass_" + m_cPass->ID);
    if (xDicPass->GetInt("Open") < 1 && player->GetLevel() > Main::RvIntCfg("BeginnerPass_MaxLv", 20)) return;
    if (xDicPass->GetInt("State") > 2) return;
    const int count = GetNewRewardCount();
    if (count < 1 && IsAllRewardGet()) {
        xDicPass->Update("State", 3);
        return;
    }
    SetActive(true);
    if (!std::exchange(m_bEventRegistered, true)) player->OnLevelUp.Subscribe(this, &btnBeginnerPass::OnPlayerLevelUp);
    if (NewImage) NewImage->SetActive(count > 0);
    if (xDicPass->GetInt("Open") < 1) {
        xDicPass->Update("Open", 1);
        Player::inst()->Save();
        Main::GetUI<ui_BeginnerPassStart>("BeginnerPassStart")->Open(Owned(this, [this] { OnClickOpenPass(); }));
    }
}

bool btnBeginnerPass::IsBought() const {
    // The store's record counts too: a purchase handed over while no screen was open never reached "Pass".
    return (xDicPass && xDicPass->GetInt("Pass") > 0) ||
           (m_cPass && Player::inst()->InApp_isBuy(m_cPass->xInApp.AsString()));
}

int btnBeginnerPass::GetNewRewardCount() const {
    const Ref<Player> player = Player::inst();
    if (!m_cPass || !player) return 0;
    const int steps = std::min(player->GetLevel() / std::max(1, m_cPass->xStep.AsInt()), m_cPass->xNum.AsInt());
    return uiLobby::IsPassRewards(m_cPass->ID, steps, IsBought());
}

bool btnBeginnerPass::IsAllRewardGet() const {
    return m_cPass && uiLobby::IsPassRewards(m_cPass->ID, m_cPass->xNum.AsInt(), IsBought()) < 1;
}

void btnBeginnerPass::CheckPassNew() {
    if (NewImage && m_cPass && Player::inst()) NewImage->SetActive(GetNewRewardCount() > 0);
}

void btnBeginnerPass::OnClickOpenPass() {
    if (!m_cPass) return;
    GameSnd::Play("click");
    Main::GetUI<ui_BeginnerPass>("BeginnerPass")->Open(*this);
}

void btnBeginnerPass::OnBuyPass() {
    if (!xDicPass) return;
    xDicPass->Update("Pass", 1);
    CheckPassNew();
}

void btnBeginnerPass::CheckPassRewards() {
    if (!xDicPass) return;
    CheckPassNew();
    if ((NewImage && NewImage->ActiveSelf()) || !IsAllRewardGet()) return;
    xDicPass->Update("State", 3);
    SetActive(false);
    Player::inst()->Save();
    Main::OpenUI("BeginnerPassEnd");
}

void btnBeginnerPass::OnDestroy() {
    if (m_bEventRegistered && Player::inst()) Player::inst()->OnLevelUp.Unsubscribe(this);
}
