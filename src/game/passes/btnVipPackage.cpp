#include "game/passes/btnVipPackage.h"

#include "engine/scene/Schema.h"
#include "framework/services/sound/GameSnd.h"
#include "framework/ui/widgets/nvHourTimer.h"
#include "game/passes/btnOnePlusOnePackage.h"
#include "game/player/Player/Player.h"
#include "game/shell/Main/Main.h"

REGISTER_COMPONENT(btnVipPackage, Component);
REGISTER_COMPONENT(btnCauldronPackage, btnVipPackage);
REGISTER_COMPONENT(btnOnePlusOnePackage, btnVipPackage);

void btnVipPackage::Describe(Schema<btnVipPackage>& schema) {
    schema.Optional("EventTimer", &btnVipPackage::EventTimer)
        .Handler("OnClickVipPackage", &btnVipPackage::OnClickVipPackage)
        .Handler("OnClickOnePlusOnePackage", &btnVipPackage::OnClickVipPackage)
        .Handler("Check", &btnVipPackage::Check);
}

void btnVipPackage::Check() {
    SetActive(false);
    int state = State();
    if (state == 0 && (!WaitsForFreeTown() || (Main::IsLobby() && !Main::IsOpenActiveUI() && Main::MayInterrupt()))) {
        SetState(1);
        state = 1;
        Player::inst()->Save();
        if (OpenOffer()) Main::CountInterruption();
    }
    if (!ShownIn(state)) return;
    SetActive(true);
    if (EventTimer) EventTimer->SetTimer(EndTimer());
}

void btnVipPackage::OnClickVipPackage() {
    GameSnd::Play("click");
    if (!OpenOffer()) Check();
}

int btnVipPackage::State() {
    return Player::inst()->VipPkg_CheckState(true);
}

void btnVipPackage::SetState(int state) {
    Player::inst()->VipPkg_SetState(state);
}

int64_t btnVipPackage::EndTimer() {
    return Player::inst()->VipPkg_GetEndTimer();
}

bool btnVipPackage::OpenOffer() {
    return Main::OpenPackageVip("vip");
}

int btnOnePlusOnePackage::State() {
    return Player::inst()->OnePlusOnePkg_CheckState(true);
}

void btnOnePlusOnePackage::SetState(int state) {
    Player::inst()->OnePlusOnePkg_SetState(state);
}

int64_t btnOnePlusOnePackage::EndTimer() {
    return Player::inst()->OnePlusOnePkg_GetTimer();
}

bool btnOnePlusOnePackage::OpenOffer() {
    return Main::OpenPackageOnePlusOne("opo");
}
