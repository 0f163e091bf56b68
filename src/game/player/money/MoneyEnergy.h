#pragma once

#include <string>

#include "game/player/money/EnergyCounter.h"

/// The main board's energy, with the marks of the booster and of power mode.
class MoneyEnergy : public EnergyCounter {
public:
    static void Describe(Schema<MoneyEnergy>& schema);
    MoneyEnergy();

private:
    ItemEnergy& Source() const override;
    void OnEnable() override;
    void OnBoosterEnergy();
    void OnChangePowerMode();

    Ref<Node> BoosterImage;
    Ref<Node> PowerModeGroup, PowerModeX1, PowerModeX2;
    Ref<Image> PowerModeDefSprite1, PowerModeDefSprite2, PowerModeDefSprite3;
    /// The first image's sprite in each mode.
    std::string PowerModeDefSprite1_1, PowerModeDefSprite1_2;
};
