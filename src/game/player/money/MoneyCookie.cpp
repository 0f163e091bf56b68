#include "game/player/money/MoneyCookie.h"

#include "engine/scene/Schema.h"
#include "engine/ui/Label.h"
#include "game/player/Player/Player.h"
#include "game/player/RewardHold.h"

REGISTER_COMPONENT(MoneyCookie, MoneyCounter);

MoneyCookie::MoneyCookie()
    : MoneyCounter({.holdKey = RewardHold::KEY_COOKIE, .shopScreen = "CookieShop", .landingSound = "dia_get"}) {}

void MoneyCookie::Describe(Schema<MoneyCookie>& schema) {
    schema.Field("CookieText", &MoneyCookie::m_text)
        .Field("CookiePrefab", &MoneyCookie::m_iconTemplate)
        .Field("CookieImage", &MoneyCookie::m_icon)
        .Field("CookieGroup", &MoneyCookie::m_iconGroup)
        .Handler("OnClickCookieShop", &MoneyCookie::OnClickShop);
}

int MoneyCookie::Balance() const {
    return Player::inst()->DisplayCookie();
}

void MoneyCookie::Grant(int n) {
    Player::inst()->AddCookie(n, false);
}

Event<>& MoneyCookie::BalanceChanged() const {
    return Player::inst()->OnChangeCookie;
}
