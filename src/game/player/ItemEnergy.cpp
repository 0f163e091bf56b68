#include "game/player/ItemEnergy.h"

#include "engine/core/Format.h"
#include "engine/core/Numbers.h"
#include "engine/scene/Schema.h"
#include "framework/foundation/time/nvDateTime.h"
#include "framework/services/text/nvInteger.h"
#include "game/player/Player/Player.h"
#include "game/player/SpendingDrops.h"
#include "game/shell/Main/Main.h"

REGISTER_COMPONENT(ItemEnergy, Component);

namespace {

double SecondsSince(DateTime time) {
    return (nvDateTime::GetTime() - time).TotalSeconds();
}

}  // namespace

void ItemEnergy::Describe(Schema<ItemEnergy>& schema) {
    schema.Field("EnergyType", &ItemEnergy::EnergyType, {"None", "Main", "Event"});
}

void ItemEnergy::Set() {
    m_stPlayer = Player::inst();
    if (EnergyType != EnumEneryType::None) {
        const bool event = EnergyType == EnumEneryType::Event;
        xEnergy = event ? m_stPlayer->xEventEnergy : m_stPlayer->xEnergy;
        xEnergyTimer = event ? m_stPlayer->xEventEnergyTimer : m_stPlayer->xEnergyTimer;
    }
    m_dtEnergy = nvDateTime::FromUnixTime(xEnergyTimer.AsLong());

    // A booster that ended while the game was closed stays in force until the first catch-up has settled it.
    m_bBoosterSetting = IsBooster() || m_stPlayer->xBooster.AsLong() > xEnergyTimer.AsLong();
    LoadSettings();
}

void ItemEnergy::Start() {
    Main::OnForeGroundMode.Subscribe(this, &ItemEnergy::OnForeGroundMode);
    OnBoosterEnergy.Subscribe(this, &ItemEnergy::OnChangeTimer);
    UpdateEnergy(false);
}

// ---- Spending and adding

bool ItemEnergy::UseEnergy(int n) {
    if (Energy() < n) {
        Main::OpenUI(EnergyType == EnumEneryType::Main ? "EnergyShop" : "EventEnergyShop");
        return false;
    }
    AddEnergy(-n);
    return true;
}

void ItemEnergy::AddEnergy(int n, bool bNoti) {
    if (n == 0) return;

    if (n < 0) {
        m_stPlayer->xEnergy_use.AddInt(-n);
        EarnDropsForSpending("energy_0", -n);
    } else {
        m_stPlayer->xEnergy_get.AddInt(n);
    }
    xEnergy.AddInt(n);

    if (IsFullEnergy()) {
        StopChargeEnergy();
    } else {
        StartChargeEnergy();
    }
    if (bNoti) ChangeEnergy();
}

// ---- Regeneration

void ItemEnergy::StartChargeEnergy() {
    if (m_corEnergy) return;
    refreshBoosterSetting(false);
    if (IsFullEnergy()) return;

    BeginPeriodAt(nvDateTime::GetTime());
    m_corEnergy = StartRoutine(OnChargeEnergy(static_cast<float>(m_nEnergyTime)));
}

Routine ItemEnergy::OnChargeEnergy(float seconds) {
    co_await RealSeconds(seconds);
    m_corEnergy = {};
    UpdateEnergy(false);
}

void ItemEnergy::UpdateEnergy(bool bUpdate) {
    if (!IsActiveAndEnabled() || xEnergy.IsNull()) return;
    refreshBoosterSetting(true);
    if (IsFullEnergy()) return StopChargeEnergy();

    if (SecondsSince(m_dtEnergy) < 0) BeginPeriodAt(nvDateTime::GetTime());
    const int points = PointsDue(SecondsSince(m_dtEnergy));
    if (bUpdate && points == 0 && m_corEnergy) return;

    StopChargeEnergy();
    if (points > 0) Regenerate(points);
    if (!IsFullEnergy()) {
        m_corEnergy = StartRoutine(OnChargeEnergy(static_cast<float>(m_nEnergyTime - SecondsSince(m_dtEnergy))));
    }
    if (points > 0) ChangeEnergy();
}

/// Never more than there is room for. With no period, that is all of it.
int ItemEnergy::PointsDue(double seconds) const {
    const int room = m_nEnergyLimit - Energy();
    return m_nEnergyTime < 1 ? room : std::min(Numbers::ToInt(seconds / m_nEnergyTime), room);
}

void ItemEnergy::Regenerate(int points) {
    m_stPlayer->xEnergy_get.AddInt(points);
    m_stPlayer->xEnergy_charge.AddInt(points);
    xEnergy.AddInt(points);
    BeginPeriodAt(m_dtEnergy.AddSeconds(static_cast<double>(points) * m_nEnergyTime));
}

void ItemEnergy::BeginPeriodAt(DateTime start) {
    const int64_t wholeSeconds = nvDateTime::ToUnixTime(start);
    m_dtEnergy = nvDateTime::FromUnixTime(wholeSeconds);
    xEnergyTimer.SetString(std::to_string(wholeSeconds));
}

// ---- The booster

bool ItemEnergy::IsBooster() const {
    return m_stPlayer && !m_stPlayer->Booster_IsEndTimer();
}

void ItemEnergy::LoadSettings() {
    m_nEnergyLimit = Main::RvIntCfg(m_bBoosterSetting ? "BoosterEnergyLimit" : "EnergyLimit");
    m_nEnergyTime = Main::RvIntCfg(m_bBoosterSetting ? "BoosterEnergyTime" : "EnergyTime");
}

void ItemEnergy::refreshBoosterSetting(bool bSettle) {
    if (!m_stPlayer || IsBooster() == m_bBoosterSetting) return;

    if (bSettle)
        settleUntil(m_bBoosterSetting ? nvDateTime::FromUnixTime(m_stPlayer->xBooster.AsLong())
                                      : nvDateTime::GetTime());
    m_bBoosterSetting = IsBooster();
    LoadSettings();
    ChangeEnergy();
}

void ItemEnergy::settleUntil(DateTime until) {
    if (xEnergy.IsNull() || m_nEnergyTime < 1) return;
    if (const int points = PointsDue((until - m_dtEnergy).TotalSeconds()); points > 0) Regenerate(points);
}

void ItemEnergy::OnChangeTimer() {
    m_bBoosterSetting = IsBooster();
    LoadSettings();
    StopChargeEnergy();
    StartChargeEnergy();
}

// ---- Display

std::string ItemEnergy::GetEnergy(int n) {
    return nvInteger::ToComma(n);
}

float ItemEnergy::GetEnergyFillAmount() const {
    return m_nEnergyTime < 1 ? 1 : static_cast<float>(SecondsSince(m_dtEnergy) / m_nEnergyTime);
}

int ItemEnergy::GetRemainChargeTime() const {
    return IsFullEnergy() ? 0 : m_nEnergyTime * (m_nEnergyLimit - Energy());
}

std::string ItemEnergy::GetEnergyChargeTime() const {
    const int64_t remaining = std::max<int64_t>(0, m_nEnergyTime - Numbers::ToLong(SecondsSince(m_dtEnergy)));
    return Format("{0:D2}:{1:D2}", remaining / 60, remaining % 60);
}
