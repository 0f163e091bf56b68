#include "game/passes/btnSeasonPass.h"

#include <algorithm>

#include "framework/foundation/containers/nvEncryptDictionary.h"
#include "framework/foundation/time/nvDateTime.h"
#include "framework/services/sound/GameSnd.h"
#include "framework/ui/widgets/nvHourTimer.h"
#include "game/passes/ui_SeasonPass.h"
#include "game/player/Player/Player.h"
#include "game/shell/Main/Main.h"
#include "game/tables/GameDataManager.h"
#include "game/tables/events/PassTables.h"
#include "game/town/uiLobby/LobbyButtons.h"
#include "game/town/uiLobby/uiLobby.h"

REGISTER_COMPONENT(btnSeasonPass, Component);

namespace {

/// A run lasts this long past the last day of its window, and its record a day more.
constexpr int64_t kRunAfterWindow = 2678400, kRecordAfterRun = 86400;

}  // namespace

void btnSeasonPass::Describe(Schema<btnSeasonPass>& schema) {
    schema.Optional("SeasonGroup", &btnSeasonPass::SeasonGroup)
        .Optional("NewImage", &btnSeasonPass::NewImage)
        .Optional("EventTimer", &btnSeasonPass::EventTimer)
        .Handler("OnClickOpenPass", &btnSeasonPass::OnClickOpenPass);
}

std::string btnSeasonPass::PassCode() const {
    return m_cPass ? m_cPass->ID : std::string();
}

bool btnSeasonPass::isEndTimer() const {
    return !xDicPass || xDicPass->GetLong("Timer") < nvDateTime::GetUnixTimeStamp();
}

int btnSeasonPass::checkState() {
    if (!xDicPass || !m_cPass) return Outside;
    if (nvDateTime::IsExpired(xDicPass->GetLong("ETimer"))) xDicPass->RemoveAll();
    const std::string today = nvDateTime::Today();
    const int state = xDicPass->GetInt("State");
    if (today == xDicPass->GetString("Date")) return state < Running ? state : isEndTimer() ? Ended : state;
    int next = state;
    if (state < Running) {
        if (!nvDateTime::IsRangeDate(m_cPass->xEventDate.AsString(), true)) return Outside;
        // A new run: what the last one claimed or bought in the shop's record of runs is forgotten.
        Player& player = *Player::inst();
        const int steps = m_cPass->xNum.AsInt();
        player.CShop_Reset(m_cPass->xInApp.AsString());
        player.PassReward_Clear(m_cPass->ID, steps);
        player.PassReward_Clear(m_cPass->ID + "_ad", steps);
        next = New;
    } else if (isEndTimer()) {
        next = Ended;
    }
    xDicPass->Update("Date", today);
    xDicPass->Update("State", next);
    return next;
}

void btnSeasonPass::SetState(int state) {
    if (!xDicPass) return;
    xDicPass->Update("State", state);
    if (state != Running || !m_cPass) return;
    const int64_t end = nvDateTime::GetExpiredTimestamp(m_cPass->xEventDate.AsString()) + kRunAfterWindow;
    xDicPass->Update("Timer", end);
    xDicPass->Update("ETimer", end + kRecordAfterRun);
}

void btnSeasonPass::Check(const CButtonSeasonPass& entry) {
    if (m_cButtonPass && m_cButtonPass != &entry) return;
    SetActive(false);
    m_cButtonPass = nullptr;
    const Ref<Player> player = Player::inst();
    m_cPass = !entry.U || !player ? nullptr : GameDataManager::inst()->PassManager->GetPass(entry.ID);
    if (!m_cPass || player->GetLevel() < m_cPass->xLimitLv.AsInt()) return;
    xDicPass = Player::DB2->GetNewDictionary("SPass_" + m_cPass->ID);
    // The store's record counts too: a purchase handed over while no screen was open never reached "Pass".
    m_bBuyPass = xDicPass->GetInt("Pass") > 0 || player->InApp_isBuy(m_cPass->xInApp.AsString());
    int state = checkState();
    if (state == New) {
        SetState(Running);
        state = Running;
    }
    if (state < New || state > 2) return;
    SetActive(true);
    if (EventTimer) EventTimer->SetTimer(xDicPass->GetLong("Timer"));
    if (SeasonGroup)
        for (Node* season : SeasonGroup->Children()) season->SetActive(season->Name().starts_with(m_cPass->ID));
    m_cButtonPass = &entry;
    CheckPassNew();
}

int btnSeasonPass::GetNewRewardCount() {
    if (!m_cPass || !Player::inst()) return 0;
    const int days = Player::inst()->GetCheckInSeasonPassCnt(m_cPass->ID, false);
    // One step a day, and no step past the last: days beyond it would keep the badge lit for good.
    const int steps = std::min(days, m_cPass->xNum.AsInt());
    return uiLobby::IsPassRewards(m_cPass->ID, steps, m_bBuyPass);
}

void btnSeasonPass::CheckPassNew() {
    const int count = GetNewRewardCount();
    if (NewImage) NewImage->SetActive(count > 0);
}

void btnSeasonPass::OnClickOpenPass() {
    if (!m_cPass || !m_cButtonPass) return;
    if (isEndTimer()) return Check(*m_cButtonPass);
    if (xDicPass->Add("Open", 1) > 1 && NewImage) NewImage->SetActive(false);
    GameSnd::Play("click");
    if (const Ref<ui_SeasonPass> screen = Main::GetUI<ui_SeasonPass>("SeasonPass_" + m_cPass->ID)) screen->Open(*this);
}

void btnSeasonPass::OnBuyPass() {
    if (!xDicPass) return;
    m_bBuyPass = true;
    xDicPass->Update("Pass", 1);
    CheckPassNew();
}

void btnSeasonPass::CheckPassRewards() {
    if (!xDicPass || !m_cPass) return;
    CheckPassNew();
    if (NewImage && NewImage->ActiveSelf()) return;
    if (uiLobby::IsPassRewards(m_cPass->ID, m_cPass->xNum.AsInt(), m_bBuyPass) > 0) return;
    xDicPass->Update("State", static_cast<int>(Ended));
    SetActive(false);
    Player::inst()->Save();
}
