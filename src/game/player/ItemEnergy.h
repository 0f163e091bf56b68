#pragma once

#include <string>

#include "engine/core/DateTime.h"
#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "framework/foundation/cells/nvEncrypt.h"

class Player;

enum class EnumEneryType { None, Main, Event };

/// One store of energy. It regains a point each period up to a limit, also while the game is closed, and has a larger
/// limit and a shorter period while the energy booster runs. Grants may exceed the limit.
class ItemEnergy : public Component {
public:
    static void Describe(Schema<ItemEnergy>& schema);

    /// Binds the player's cells and loads the settings.
    void Set();

    int Energy() const { return xEnergy.AsInt(); }
    bool IsFullEnergy() const { return Energy() >= m_nEnergyLimit; }
    bool IsBooster() const;

    /// When there is too little, opens the energy shop and gives false.
    bool UseEnergy(int n);
    /// A negative amount spends.
    void AddEnergy(int n, bool bNoti = true);
    void ChangeEnergy() const { OnChangeEnergy.Raise(); }

    std::string GetEnergy() const { return GetEnergy(Energy()); }
    static std::string GetEnergy(int n);
    int GetEnergyLimit() const { return m_nEnergyLimit; }
    /// Seconds a point.
    int GetEnergyTime() const { return m_nEnergyTime; }
    /// The elapsed part of the current period.
    float GetEnergyFillAmount() const;
    /// Seconds until full, in whole periods.
    int GetRemainChargeTime() const;
    /// The time to the next point, "01:42".
    std::string GetEnergyChargeTime() const;

    /// Grants what the clock owes. With `bUpdate`, a running wait is left alone when no point is due.
    void UpdateEnergy(bool bUpdate);
    void StartChargeEnergy();
    void StopChargeEnergy() { m_corEnergy.Stop(); }

    EnumEneryType EnergyType = EnumEneryType::None;
    nvEncrypt xEnergy;
    /// When the current period began.
    nvEncrypt xEnergyTimer;

    Event<> OnChangeEnergy;
    /// Raised by the shops after a booster was bought or extended.
    Event<> OnBoosterEnergy;
    /// Raised by the board, for the top bar.
    Event<> OnChangePowerMode;

private:
    void Start() override;
    void OnForeGroundMode() { UpdateEnergy(true); }
    void OnChangeTimer();
    Routine OnChargeEnergy(float seconds);

    void LoadSettings();
    void refreshBoosterSetting(bool bSettle);
    void settleUntil(DateTime until);
    int PointsDue(double seconds) const;
    void Regenerate(int points);
    void BeginPeriodAt(DateTime start);

    Ref<Player> m_stPlayer;
    DateTime m_dtEnergy;
    int m_nEnergyLimit = 0;
    int m_nEnergyTime = 0;
    bool m_bBoosterSetting = false;
    RoutineHandle m_corEnergy;
};
