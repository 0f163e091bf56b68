#include "game/player/money/EnergyCounter.h"

#include "engine/scene/Schema.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/player/ItemEnergy.h"
#include "game/player/Player/Player.h"

REGISTER_COMPONENT(EnergyCounter, MoneyCounter);

namespace {

/// Often enough for the countdown to show every second.
constexpr float kLongestRedrawDelay = 0.5f;

}  // namespace

void EnergyCounter::Describe(Schema<EnergyCounter>& schema) {
    schema.Field("EnergyText", &EnergyCounter::m_text)
        .Field("EnergyPrefab", &EnergyCounter::m_iconTemplate)
        .Field("EnergyImage", &EnergyCounter::m_icon)
        .Field("EnergyGroup", &EnergyCounter::m_iconGroup)
        .Field("FillEnergyImage", &EnergyCounter::FillEnergyImage)
        .Field("EnergyRig", &EnergyCounter::EnergyRig)
        .Field("TimeGroup", &EnergyCounter::TimeGroup)
        .Field("TimeText", &EnergyCounter::TimeText)
        .Handler("OnClickEnergyShop", &EnergyCounter::OnClickShop);
}

int EnergyCounter::Balance() const {
    return Source().Energy();
}

void EnergyCounter::Grant(int n) {
    Source().AddEnergy(n, false);
}

Event<>& EnergyCounter::BalanceChanged() const {
    return Source().OnChangeEnergy;
}

void EnergyCounter::OnEnable() {
    MoneyCounter::OnEnable();
    if (Player::inst()) OnBalanceChanged();
}

void EnergyCounter::OnBalanceChanged() {
    MoneyCounter::OnBalanceChanged();

    const bool charging = !Source().IsFullEnergy();
    EnergyRig->SetActive(charging);
    TimeGroup->SetActive(charging);
    if (!charging) {
        StopChargeEnergy();
        FillEnergyImage->SetFillAmount(1);
    } else if (!m_corEnergy) {
        const float secondsPerPixel =
            static_cast<float>(Source().GetEnergyTime()) / FillEnergyImage->GetSprite()->size.y;
        m_corEnergy = StartRoutine(OnChargeEnergy(std::min(secondsPerPixel, kLongestRedrawDelay)));
    }
}

Routine EnergyCounter::OnChargeEnergy(float fDelayTime) {
    while (true) {
        FillEnergyImage->SetFillAmount(Source().GetEnergyFillAmount());
        TimeText->SetText(Source().GetEnergyChargeTime());
        co_await RealSeconds(fDelayTime);
    }
}
