#include "game/town/upgrades/UpgradeScreen.h"

#include "engine/animation/Tween.h"
#include "engine/core/Format.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "framework/foundation/time/nvDateTime.h"
#include "framework/services/sound/GameSnd.h"
#include "game/player/money/EffectPoint.h"
#include "game/shell/Main/Main.h"
#include "game/tables/town/TownTables.h"
#include "game/town/PointBurst.h"
#include "game/town/upgrades/ShopUpgrade.h"

REGISTER_COMPONENT(UpgradeScreen, GamePopup);

namespace {

constexpr int kCoins = 5;

void Pulse(Node* text) {
    Tween::KillAll(text);
    text->SetScale(1);
    Tween::Scale(text, 1.2f, 0.5f).SetEase(Ease::OutBack).SetLoops(2, LoopType::Yoyo);
}

}  // namespace

void UpgradeScreen::Describe(Schema<UpgradeScreen>& schema) {
    schema.Field("NameText", &UpgradeScreen::NameText)
        .Field("DescText", &UpgradeScreen::DescText)
        .Field("FillImage", &UpgradeScreen::FillImage)
        .Field("TimeUpgrade", &UpgradeScreen::TimeUpgrade)
        .Field("AmountUpgrade", &UpgradeScreen::AmountUpgrade)
        .Field("TimeText", &UpgradeScreen::TimeText)
        .Field("AmountText", &UpgradeScreen::AmountText)
        .Field("AmountPrefix", &UpgradeScreen::AmountPrefix)
        .Field("EffectGroup", &UpgradeScreen::EffectGroup)
        .Field("Point", &UpgradeScreen::Point);
}

void UpgradeScreen::onCreate() {
    Point->Set();
    m_coins.init(EffectGroup, {});
}

void UpgradeScreen::Show(TimedReward reward, Action onChange) {
    show();
    m_reward = std::move(reward);
    m_onChange = std::move(onChange);
    m_bUpgraded = false;
    for (const Ref<ShopUpgrade>& row : {TimeUpgrade, AmountUpgrade})
        row->Set(m_reward.Floor(),
                 [this](const Image& icon, const FloorUpgrade& upgrade) { AddEffect(icon, upgrade); });
    ShowAmount();
    Main::OnTimer.Unsubscribe(this);
    Main::OnTimer.Subscribe(this, &UpgradeScreen::OnTimer);
    Tick();
}

void UpgradeScreen::Close() {
    if (!isVisible()) return;
    Main::OnTimer.Unsubscribe(this);
    GamePopup::Close();
    if (m_bUpgraded && m_onChange) m_onChange();
}

void UpgradeScreen::Tick() {
    OnTimer(nvDateTime::Now());
}

void UpgradeScreen::OnTimer(DateTime now) {
    TimeText->SetText(nvDateTime::SecToTime(static_cast<double>(m_reward.Remaining(now))));
    FillImage->SetFillAmount(m_reward.Progress(now));
    ShowReady(m_reward.IsReady());
}

void UpgradeScreen::ShowAmount() {
    AmountText->SetText(AmountPrefix + std::to_string(m_reward.Amount()));
}

void UpgradeScreen::AddEffect(const Image& icon, const FloorUpgrade& upgrade) {
    m_bUpgraded = true;
    Point->Effect(icon.Position(), upgrade.Row().xStep.AsInt());
    const Ref<Node> value = (upgrade.IsPeriod() ? TimeText : AmountText)->GetNode();
    const auto onArrival = [this, value](Node& coin, int number) {
        if (number == 0) {
            ShowAmount();
            Tick();
            Pulse(value);
        }
        GameSnd::Play("coin_get");
        PointBurst::Flare(coin, this);
    };
    PointBurst{
        .From = icon.Position(), .Target = value, .Count = kCoins, .Spread = {0.3f, 0.15f}, .OnArrival = onArrival}
        .Launch(this, m_coins, [&icon](Node& coin) { coin.GetComponent<Image>()->SetSprite(icon.GetSprite()); });
}
