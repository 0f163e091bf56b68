#include "driver/Driver.h"
#include "engine/scene/Stage.h"
#include "framework/foundation/time/nvDateTime.h"
#include "game/player/ItemEnergy.h"
#include "game/player/Player/Player.h"
#include "game/player/money/MoneyPanel.h"

// Flies a reward from the middle of the screen into the foremost top bar.
DRIVER_COMMAND(Fly, "fly ID N") {
    const auto panels = Stage::Current().Root()->GetComponentsInChildren<MoneyPanel>();
    if (panels.empty()) throw DriverError("no top bar shows");
    panels.back()->Add(arguments[0], static_cast<int>(NumberArgument(arguments[1])), {});
}

DRIVER_COMMAND(SpendEnergy, "spend-energy N") {
    Player::inst()->Energy->UseEnergy(static_cast<int>(NumberArgument(arguments[0])));
}

DRIVER_COMMAND(EnergyBooster, "energy-booster SECONDS") {
    Player& player = *Player::inst();
    player.xBooster.SetLong(nvDateTime::GetUnixTimeStamp(static_cast<int64_t>(NumberArgument(arguments[0]))));
    player.Energy->OnBoosterEnergy.Raise();
    player.Energy->ChangeEnergy();
}

DRIVER_COMMAND(PowerMark, "power-mark MODE") {
    Player::inst()->xPowerMode.SetInt(static_cast<int>(NumberArgument(arguments[0])));
    Player::inst()->Energy->OnChangePowerMode.Raise();
}
