#include "game/rewards/flight/UI_Asset_Panel.h"

#include "engine/animation/Tween.h"
#include "engine/core/Format.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Time.h"
#include "engine/ui/Label.h"
#include "game/rewards/Extensions_ZoviDivave.h"
#include "game/rewards/RewardQueueManager.h"
#include "game/rewards/flight/AssetController.h"
#include "game/rewards/flight/UI_FlyingAssetController.h"

REGISTER_COMPONENT(UI_Asset_Panel, Component);
REGISTER_COMPONENT(UI_Asset_Panel_Gold, UI_Asset_Panel);
REGISTER_COMPONENT(UI_Asset_Panel_Star, UI_Asset_Panel);

namespace {

void Pulse(Node* icon) {
    Tween::KillAll(icon);
    icon->SetScale(1);
    Tween::Sequence(icon)
        .Append(Tween::Scale(icon, 1.3f, 0.12f).SetEase(Ease::OutBack))
        .Append(Tween::Scale(icon, 0.9f, 0.08f).SetEase(Ease::InOutQuad))
        .Append(Tween::Scale(icon, 1.2f, 0.08f))
        .Append(Tween::Scale(icon, 1, 0.12f).SetEase(Ease::InOutQuad));
}

}  // namespace

void UI_Asset_Panel::Describe(Schema<UI_Asset_Panel>& schema) {
    schema.Field("trs_Icon", &UI_Asset_Panel::trs_Icon)
        .Field("text_Amount", &UI_Asset_Panel::text_Amount)
        .Field("ps_FlyingAsset_Effect_Start", &UI_Asset_Panel::ps_FlyingAsset_Effect_Start)
        .Field("ps_FlyingAsset_Effect_End", &UI_Asset_Panel::ps_FlyingAsset_Effect_End);
}

/// The balance, less what still lies in unopened boxes and later batches: the top bar under this panel shows the same.
int64_t UI_Asset_Panel::Goal() const {
    const auto queue = RewardQueueManager::instance;
    const int64_t unseen = queue ? queue->GetPaidHold(Extensions_ZoviDivave::AssetName(assetType)) : 0;
    return std::max<int64_t>(AssetController::GetAssetAmount(assetType) - unseen, 0);
}

void UI_Asset_Panel::Show(int64_t amount) {
    previous_Amount = amount;
    text_Amount->SetText(ToText(amount, "n0"));
}

void UI_Asset_Panel::ShowAmountBefore(int64_t amount) {
    if (!m_count) Show(std::max<int64_t>(Goal() - amount, 0));
}

void UI_Asset_Panel::RefreshAssetTextWithTime(float duration, float delay) {
    m_count = StartRoutine(CountUp(duration, delay));
}

Routine UI_Asset_Panel::CountUp(float duration, float delay) {
    RoutineHandle earlier = m_count;
    if (delay > 0) co_await Seconds(delay);
    earlier.Stop();
    const int64_t start = previous_Amount, end = Goal();
    for (float elapsed = 0; elapsed < duration; elapsed += Time::Delta()) {
        Show(start + static_cast<int64_t>(static_cast<double>(end - start) * elapsed / duration));
        co_await NextFrame();
    }
    Show(end);
}

int UI_Asset_Panel::CalculateFlyCount(int64_t amount) const {
    return static_cast<int>(assetType == AssetType::gold ? (amount + 99) / 100 : amount);
}

void UI_Asset_Panel::UseAsset(int64_t amount, Node* target, Action afterFly) {
    AssetController::BalanceCell(assetType).AddLong(-amount);
    PlayFlyAnimation(amount, target, std::move(afterFly));
}

void UI_Asset_Panel::PlayFlyAnimation(int64_t amount, Node* target, Action afterFly) {
    RefreshAssetTextWithTime(0.3f, 0);
    StartRoutine(CRT_FlyAsset(CalculateFlyCount(amount), target, std::move(afterFly)));
}

Routine UI_Asset_Panel::CRT_FlyAsset(int flyCount, Ref<Node> target, Action afterFly) {
    for (int i = 0; i < flyCount; ++i) {
        ps_FlyingAsset_Effect_Start->Restart();
        UI_FlyingAssetController::Instance->Fly(Extensions_ZoviDivave::AssetName(assetType), trs_Icon->Position(),
                                                target, afterFly);
        Pulse(trs_Icon);
        co_await Seconds(0.2f);
    }
}
