#include "game/events/dance/uiDanceParty.h"

#include "framework/foundation/random/nvProbability.h"
#include "game/events/dance/DanceSave.h"
#include "game/events/dance/DanceTables.h"
#include "game/player/Player/Player.h"
#include "game/shell/Main/Main.h"
#include "game/tables/GameDataManager.h"

REGISTER_COMPONENT(uiDanceParty, GamePopup);

void uiDanceParty::Open(std::function<void()> onDrawn) {
    if (isVisible()) return;
    m_actOK = std::move(onDrawn);
    OnClickDanceTime();
}

void uiDanceParty::OnClickDanceTime() {
    RewardItems();
    OnClose();
    if (const auto onDrawn = std::exchange(m_actOK, {})) onDrawn();
}

bool uiDanceParty::IsPremium() const {
    constexpr int kPartiesBeforePremium = 10;
    return DanceSave::Parties().GetInt("Step") >= kPartiesBeforePremium;
}

void uiDanceParty::ClearRewards() {
    Player::inst()->GetDanceRewards().Clear();
    Player::inst()->GetDanceRCRewards().Clear();
}

void uiDanceParty::RewardItems() {
    ClearRewards();
    Player& player = *Player::inst();
    const CDanceParty* party =
        GameDataManager::inst()->DancePartyManager->GetDanceTime(IsPremium() ? "diamond" : "free");
    if (!party) return;

    for (int guest = 1; guest <= player.GetFloor(); ++guest) {
        if (!player.IsActiveRC(guest)) continue;
        const auto drawn = Main::GetRandPlayable(party->xLinkRate.AsString(), party->xLinkRateLv.AsInt());
        if (!drawn || drawn->sItem == "blank") continue;
        player.AddRCItem(guest, nvEncryptItem::Make(drawn->sItem, drawn->nNum));
        player.SetDanceRCReward(guest);
        ++player.GetDanceRewards()[fmt::format("{}/{}", drawn->sItem, drawn->nNum)];
    }
}
