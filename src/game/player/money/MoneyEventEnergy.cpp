#include "game/player/money/MoneyEventEnergy.h"

#include "engine/scene/Schema.h"
#include "game/player/ItemEnergy.h"
#include "game/player/Player/Player.h"
#include "game/player/RewardHold.h"

REGISTER_COMPONENT(MoneyEventEnergy, EnergyCounter);

MoneyEventEnergy::MoneyEventEnergy()
    : EnergyCounter(Traits{.holdKey = RewardHold::KEY_EVENT_ENERGY,
                           .shopScreen = "EventEnergyShop",
                           .landingSound = "coin_get",
                           .popScale = 0.2f,
                           .landingScale = 0.4f,
                           .roundsRunningValue = false}) {}

ItemEnergy& MoneyEventEnergy::Source() const {
    return *Player::inst()->EventEnergy;
}
