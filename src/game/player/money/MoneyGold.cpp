#include "game/player/money/MoneyGold.h"

#include "engine/scene/Schema.h"
#include "engine/ui/Label.h"
#include "game/player/Player/Player.h"
#include "game/player/RewardHold.h"
#include "game/shell/Main/Main.h"

REGISTER_COMPONENT(MoneyGold, MoneyCounter);

MoneyGold::MoneyGold()
    : MoneyCounter({.holdKey = RewardHold::KEY_GOLD,
                    .shopScreen = "GoldPlay",
                    .landingSound = "coin_get",
                    .amountPerIcon = 50,
                    .popScale = 0.37f,
                    .landingScale = 0.5f,
                    .countThreshold = 5}) {}

void MoneyGold::Describe(Schema<MoneyGold>& schema) {
    schema.Field("GoldText", &MoneyGold::m_text)
        .Field("GoldPrefab", &MoneyGold::m_iconTemplate)
        .Field("mGoldImage", &MoneyGold::m_icon)
        .Field("GoldGroup", &MoneyGold::m_iconGroup)
        .Handler("OnClickEvent", &MoneyGold::OnClickEvent)
        .Handler("OnClickGoldShop", &MoneyGold::OnClickShop);
}

int MoneyGold::Balance() const {
    return Player::inst()->Gold();
}

void MoneyGold::Grant(int n) {
    Player::inst()->AddGold(n, false);
}

Event<>& MoneyGold::BalanceChanged() const {
    return Player::inst()->OnChangeGold;
}

void MoneyGold::OnClickEvent() {
    Main::OpenUI("Event");
}
