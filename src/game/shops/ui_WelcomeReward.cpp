#include "game/shops/ui_WelcomeReward.h"

#include "framework/foundation/stores/nvEncryptDB.h"
#include "framework/services/screen/nvBackKey.h"
#include "framework/services/sound/GameSnd.h"
#include "game/player/Player/Player.h"
#include "game/rewards/RewardQueueManager.h"
#include "game/shops/packages/PackageEtcShop.h"
#include "game/tables/shops/ProductTables.h"

REGISTER_COMPONENT(ui_WelcomeReward, uiPackage);

namespace {

constexpr const char* PENDING_KEY = "WelcomeReward_Pending";

}  // namespace

bool ui_WelcomeReward::Pending_Is() {
    return Player::DB2 && Player::DB2->GetInt(PENDING_KEY) == 1;
}

void ui_WelcomeReward::Pending_Set(bool pending) {
    if (Player::DB2) Player::DB2->SetInt(PENDING_KEY, pending ? 1 : 0);
}

// Claimed through the road of a paid package, so that a claim cut short is delivered later, and only once.
void ui_WelcomeReward::BuyItem(PackageEtcShop& cell) {
    GameSnd::Play("click");
    Player& player = *Player::inst();
    const std::string product = cell.Shop()->xInApp.AsString();
    Pending_Set(false);
    player.InAppBuy_Push(product);
    nvBackKey::Remove(GetNode());
    cell.BuyItemOk(product);
    RewardQueueManager::RequestSave();
    player.WelcomeReward_log();
}
