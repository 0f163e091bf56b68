#include "game/player/money/MoneyStar.h"

#include "engine/scene/Schema.h"
#include "engine/ui/Label.h"
#include "game/player/Player/Player.h"

REGISTER_COMPONENT(MoneyStar, MoneyCounter);

MoneyStar::MoneyStar()
    : MoneyCounter({.shopScreen = "StarShop",
                    .landingSound = "star_get",
                    .popScale = 0.6f,
                    .popOvershoot = 5,
                    .landingScale = 0.6f,
                    .roundsRunningValue = false}) {}

void MoneyStar::Describe(Schema<MoneyStar>& schema) {
    schema.Field("StarText", &MoneyStar::m_text)
        .Field("StarPrefab", &MoneyStar::m_iconTemplate)
        .Field("mStarImage", &MoneyStar::m_icon)
        .Field("StarPrefabGroup", &MoneyStar::m_iconGroup)
        .Field("StarGroup", &MoneyStar::StarGroup)
        .Field("IsAutoHide", &MoneyStar::IsAutoHide)
        .Handler("OnClickStarShop", &MoneyStar::OnClickShop);
}

int MoneyStar::Balance() const {
    return Player::inst()->Star();
}

void MoneyStar::Grant(int n) {
    Player::inst()->AddStar(n, false);
}

Event<>& MoneyStar::BalanceChanged() const {
    return Player::inst()->OnChangeStar;
}

void MoneyStar::OnEnable() {
    MoneyCounter::OnEnable();
    if (IsAutoHide) Slider().Park();
}

void MoneyStar::OnFlyInStarting() {
    if (IsAutoHide) Slider().SlideIn();
}

void MoneyStar::OnLastIconFaded() {
    OnBalanceChanged();  // Overlapping fly-ins each end on a running value of their own.
    if (IsAutoHide) Slider().SlideOut();
}
