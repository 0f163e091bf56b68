#include "game/player/money/MoneyEnergy.h"

#include "engine/scene/Schema.h"
#include "engine/ui/Image.h"
#include "game/player/ItemEnergy.h"
#include "game/player/Player/Player.h"
#include "game/player/RewardHold.h"

REGISTER_COMPONENT(MoneyEnergy, EnergyCounter);

MoneyEnergy::MoneyEnergy()
    : EnergyCounter(Traits{.holdKey = RewardHold::KEY_ENERGY,
                           .shopScreen = "EnergyShop",
                           .landingSound = "energy_get",
                           .popScale = 0.2f,
                           .landingScale = 0.4f}) {}

void MoneyEnergy::Describe(Schema<MoneyEnergy>& schema) {
    schema.Field("BoosterImage", &MoneyEnergy::BoosterImage)
        .Field("PowerModeGroup", &MoneyEnergy::PowerModeGroup)
        .Field("PowerModeX1", &MoneyEnergy::PowerModeX1)
        .Field("PowerModeX2", &MoneyEnergy::PowerModeX2)
        .Field("PowerModeDefSprite1", &MoneyEnergy::PowerModeDefSprite1)
        .Field("PowerModeDefSprite2", &MoneyEnergy::PowerModeDefSprite2)
        .Field("PowerModeDefSprite3", &MoneyEnergy::PowerModeDefSprite3)
        .Field("PowerModeDefSprite1_1", &MoneyEnergy::PowerModeDefSprite1_1)
        .Field("PowerModeDefSprite1_2", &MoneyEnergy::PowerModeDefSprite1_2);
}

ItemEnergy& MoneyEnergy::Source() const {
    return *Player::inst()->Energy;
}

void MoneyEnergy::OnEnable() {
    EnergyCounter::OnEnable();
    if (!Player::inst()) return;

    Listen(Source().OnBoosterEnergy, &MoneyEnergy::OnBoosterEnergy);
    Listen(Source().OnChangeEnergy, &MoneyEnergy::OnBoosterEnergy);  // Its end is only told this way.
    Listen(Source().OnChangePowerMode, &MoneyEnergy::OnChangePowerMode);
    OnBoosterEnergy();
    OnChangePowerMode();
}

void MoneyEnergy::OnBoosterEnergy() {
    BoosterImage->SetActive(Source().IsBooster());
}

void MoneyEnergy::OnChangePowerMode() {
    enum { NeverChosen, Single, Double };
    const int mode = Player::inst()->xPowerMode.AsInt();
    if (mode == NeverChosen) return;

    PowerModeDefSprite1->SetSprite(Sprite::Find(mode == Double ? PowerModeDefSprite1_2 : PowerModeDefSprite1_1));
    PowerModeDefSprite2->SetColor(Color::Hex(0xC86C30));
    PowerModeDefSprite3->SetColor(Color::Hex(mode == Double ? 0x7504F4 : 0xFFE042));
    PowerModeX1->SetActive(mode == Single);
    PowerModeX2->SetActive(mode == Double);

    Tween::KillAll(PowerModeGroup);
    PowerModeGroup->SetActive(true);
    PowerModeGroup->SetScale(1.2f);
    Tween::Scale(PowerModeGroup, 1, 0.3f).SetEase(Ease::InBack, 4.5f);
}
