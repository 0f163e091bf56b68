#pragma once

#include "game/player/money/EnergyCounter.h"

/// The energy of the event boards.
class MoneyEventEnergy : public EnergyCounter {
public:
    MoneyEventEnergy();

private:
    ItemEnergy& Source() const override;
    void OnLastIconFaded() override {}
};
