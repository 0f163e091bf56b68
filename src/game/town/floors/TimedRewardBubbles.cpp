#include "game/town/floors/TimedRewardBubbles.h"

#include <cmath>

#include "engine/animation/Tween.h"
#include "engine/render/Effects.h"
#include "engine/scene/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "framework/foundation/time/nvDateTime.h"
#include "framework/services/sound/GameSnd.h"
#include "framework/ui/motion/zScalePumpLoop.h"
#include "game/player/money/MoneyEnergy.h"
#include "game/player/money/MoneyGold.h"
#include "game/player/money/MoneyPanel.h"
#include "game/shell/Main/Main.h"
#include "game/town/Floors.h"
#include "game/town/uiLobby/uiLobby.h"
#include "game/town/upgrades/uiManagerUpgrade.h"
#include "game/town/upgrades/uiShopUpgrade.h"

namespace {

/// A shine takes a draw call of its own, so the bubbles take turns by the stage's clock: one sweep a turn, and the two
/// bubbles of each floor in a row one turn after the other, so that no two of any four floors in a row shine together.
constexpr int kShineTurns = 8;
constexpr float kShineSweep = 0.8f;
constexpr float kShineRound = kShineTurns * kShineSweep;

}  // namespace

REGISTER_COMPONENT(TimedRewardBubble, Component);
REGISTER_COMPONENT(ShopEnergyReward, TimedRewardBubble);
REGISTER_COMPONENT(ShopGoldReward, TimedRewardBubble);

void TimedRewardBubble::Describe(Schema<TimedRewardBubble>& schema) {
    schema.Field("GetButton", &TimedRewardBubble::GetButton)
        .Field("GetHelp", &TimedRewardBubble::GetHelp)
        .Field("TimerGroup", &TimedRewardBubble::TimerGroup)
        .Field("EffectImage", &TimedRewardBubble::EffectImage)
        .Field("FillImage", &TimedRewardBubble::FillImage)
        .Field("TimeText", &TimedRewardBubble::TimeText)
        .Field("Pump", &TimedRewardBubble::Pump)
        .Field("Shine", &TimedRewardBubble::Shine);
}

void TimedRewardBubble::SetUp(TimedReward reward) {
    if (!Floor().empty() || !Floors::Shop(reward.Floor())) return;
    m_reward = std::move(reward);
    m_shineTurn = (2 * Floors::Number(Floor()) + (GetComponent<ShopGoldReward>() ? 1 : 0)) % kShineTurns;
    SetActive(true);
}

// As its floor comes into view, which a scroll does for a floor or two at a time, and after a change.
void TimedRewardBubble::Refresh() {
    Main::OnTimer.Unsubscribe(this);
    if (Floor().empty() || !IsActiveAndEnabled()) return;
    // A ripe reward goes straight to its ready look, which showing it ripening first would only undo.
    if (ShowTime(m_reward.At(nvDateTime::Now()))) return ShowReady(true);
    ShowReady(false);
    Main::OnTimer.Subscribe(this, &TimedRewardBubble::OnTimer);
}

void TimedRewardBubble::OnDisable() {
    Main::OnTimer.Unsubscribe(this);
}

void TimedRewardBubble::OnTimer(DateTime now) {
    if (!ShowTime(m_reward.At(now))) return;
    Main::OnTimer.Unsubscribe(this);
    ShowReady(true);
}

bool TimedRewardBubble::ShowTime(TimedReward::Ripeness ripeness) {
    if (ripeness.remaining != m_shownRemaining) {
        m_shownRemaining = ripeness.remaining;
        TimeText->SetText(nvDateTime::SecToTime(static_cast<double>(ripeness.remaining)));
    }
    if (!Tween::IsTweening(FillImage)) FillImage->SetFillAmount(ripeness.progress);
    return ripeness.remaining <= 0;
}

void TimedRewardBubble::ShowReady(bool ready) {
    TimerGroup->SetActive(!ready);
    EffectImage->SetActive(ready);
    GetHelp->SetActive(ready);
    Tween::KillAll(Shine);
    Shine->SetEnabled(false);
    if (ready) {
        Shine->Duration = kShineSweep;
        Shine->LoopDelay = kShineRound - kShineSweep;
        const double wait =
            std::fmod(m_shineTurn * kShineSweep - std::fmod(Time::Now(), kShineRound) + kShineRound, kShineRound);
        Tween::DelayedCall(Shine, static_cast<float>(wait), [shine = Shine] { shine->SetEnabled(true); });
    }
    Pump->SetEnable(ready);
    ready ? Pump->Play() : Pump->Stop();
}

void TimedRewardBubble::Collect(MoneyCounter& counter) {
    if (!IsRewardable()) return;
    Main::LobbyUI()->OnManagerReward();
    counter.Add(Position(), m_reward.Collect());
    Tween::Fill(FillImage, 0, 2).SetDelay(0.7f);
    Refresh();
}

// ---- Energy

void ShopEnergyReward::Describe(Schema<ShopEnergyReward>& schema) {
    schema.Handler("OnClickRewardEnergy", &ShopEnergyReward::OnClickRewardEnergy)
        .Handler("OnClickShopUpgrade", &ShopEnergyReward::OnClickShopUpgrade);
}

void ShopEnergyReward::SetEnergyReward(const std::string& floor) {
    if (Floors::HasManager(floor)) SetUp(TimedReward::Energy(floor));
}

void ShopEnergyReward::ShowReady(bool ready) {
    TimedRewardBubble::ShowReady(ready);
    GetButton->SetInteractable(ready);
}

void ShopEnergyReward::OnClickRewardEnergy() {
    if (IsRewardable()) GameSnd::Play("click");
    Collect(*Main::LobbyUI()->Money->Energy);
}

void ShopEnergyReward::OnClickShopUpgrade() {
    GameSnd::Play("click");
    Main::GetUI<uiShopUpgrade>("ShopUpgrade")->Open(Floor(), Owned(this, [this] { OnUpdateEnergy(); }));
}

// ---- Gold

void ShopGoldReward::Describe(Schema<ShopGoldReward>& schema) {
    schema.Handler("OnClickShopManager", &ShopGoldReward::OnClickShopManager);
}

void ShopGoldReward::OnRewardGold() {
    Collect(*Main::LobbyUI()->Money->Gold);
}

void ShopGoldReward::OnClickShopManager() {
    GameSnd::Play("click");
    if (!TimerGroup->ActiveSelf()) return OnRewardGold();
    Main::GetUI<uiManagerUpgrade>("ManagerUpgrade")->Open(Floor(), Owned(this, [this] { OnUpdateGold(); }));
}
