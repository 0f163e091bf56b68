#include "game/player/money/MoneyDiamond.h"

#include "engine/scene/Schema.h"
#include "engine/ui/Label.h"
#include "framework/services/sound/GameSnd.h"
#include "game/player/Player/Player.h"
#include "game/player/RewardHold.h"
#include "game/shell/Main/Main.h"

REGISTER_COMPONENT(MoneyDiamond, MoneyCounter);

MoneyDiamond::MoneyDiamond()
    : MoneyCounter({.holdKey = RewardHold::KEY_DIAMOND, .shopScreen = "DiamondShop", .landingSound = "dia_get"}) {}

void MoneyDiamond::Describe(Schema<MoneyDiamond>& schema) {
    schema.Field("DiamondText", &MoneyDiamond::m_text)
        .Field("DiamondPrefab", &MoneyDiamond::m_iconTemplate)
        .Field("DiamondImage", &MoneyDiamond::m_icon)
        .Field("DiamondGroup", &MoneyDiamond::m_iconGroup)
        .Handler("OnClickDiamondShop", &MoneyDiamond::OnClickDiamondShop);
}

void MoneyDiamond::OnClickDiamondShop() {
    GameSnd::Play("click");
    // The counter's "+" is for diamonds: the shop opens at them, past the day's deals.
    Main::OpenDiamondShop(true);
}

int MoneyDiamond::Balance() const {
    return Player::inst()->Diamond();
}

void MoneyDiamond::Grant(int n) {
    Player::inst()->AddDiamond(n, false);
}

Event<>& MoneyDiamond::BalanceChanged() const {
    return Player::inst()->OnChangeDiamond;
}
