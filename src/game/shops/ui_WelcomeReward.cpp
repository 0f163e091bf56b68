#include "game/shops/ui_WelcomeReward.h"

#include "framework/foundation/stores/nvEncryptDB.h"
#include "game/player/Player/Player.h"

namespace {

constexpr const char* PENDING_KEY = "WelcomeReward_Pending";

}  // namespace

bool ui_WelcomeReward::Pending_Is() {
    return Player::DB2 && Player::DB2->GetInt(PENDING_KEY) == 1;
}

void ui_WelcomeReward::Pending_Set(bool pending) {
    if (Player::DB2) Player::DB2->SetInt(PENDING_KEY, pending ? 1 : 0);
}
