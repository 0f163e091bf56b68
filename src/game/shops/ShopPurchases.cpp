#include "game/shops/ShopPurchases.h"

#include "framework/foundation/containers/nvEncryptDictionary.h"
#include "framework/foundation/time/nvDateTime.h"
#include "framework/online/ads/nvAdsMng.h"
#include "game/player/ItemEnergy.h"
#include "game/player/Player/Player.h"
#include "game/shell/Main/Main.h"
#include "game/tables/shops/ProductTables.h"

namespace ShopPurchases {

int64_t BoosterSeconds(std::string_view buyType) {
    if (buyType == "d7") return 604800;
    if (buyType == "d30") return 2592000;
    return 0;
}

void ExtendBooster(int64_t seconds) {
    Player& player = *Player::inst();
    const int64_t from = player.Booster_IsEndTimer() ? nvDateTime::GetUnixTimeStamp() : player.xBooster.AsLong();
    player.xBooster.SetLong(from + seconds);
    if (player.Energy) {
        player.Energy->OnBoosterEnergy.Raise();
        player.Energy->ChangeEnergy();
    }
}

void ApplyBoosterTime(const CShopItem& row) {
    const int64_t seconds = BoosterSeconds(row.BuyType);
    if (seconds == 0) return;
    const std::string shopId = row.xShopID.AsString();
    Player::inst()->xCShop->Update(shopId + "_date", nvDateTime::GetUnixTimeStamp(seconds));
    if (shopId.starts_with("booster_")) ExtendBooster(seconds);
}

bool AdvertReady(const std::string& placement) {
    return nvAdsMng::inst() && nvAdsMng::inst()->IsRewardAdLoaded(placement);
}

void StartLoading() {
    Main::StartLoading(0.85f, 10);
}

}  // namespace ShopPurchases
