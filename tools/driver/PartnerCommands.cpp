// Coupons and purchases made outside the game, booked on the game's own server as `quayside-server coupon` and
// `quayside-server purchase` book them.

#include "backend/Database.h"
#include "backend/Services.h"
#include "driver/Driver.h"
#include "engine/io/Paths.h"
#include "framework/online/purchases/nvCratelinkMng.h"
#include "game/player/Player/Player.h"

namespace {

backend::Database ServerDatabase() {
    return backend::Database(Paths::Data() / "server");
}

}  // namespace

DRIVER_COMMAND(MakeCoupon, "coupon CATEGORY CODE ITEMS [USES]") {
    backend::Database db = ServerDatabase();
    backend::CreateCode(db, {.Category = arguments[0],
                             .Code = arguments[1],
                             .Items = arguments[2],
                             .Uses = arguments.size() > 3 ? static_cast<int>(NumberArgument(arguments[3])) : 1});
}

// Books the purchase on the player's shop account and links the account as the player's, saved; the game looks for
// what waits when it next starts.
DRIVER_COMMAND(OutsidePurchase, "outside-purchase ITEMS [QUANTITY] [PRICE]") {
    Player& player = *Player::inst();
    backend::Database db = ServerDatabase();
    const std::string xid = backend::CreatePurchase(
        db, {.UserId = player.GetID(),
             .Sku = "bundle",
             .Title = "Harbour bundle",
             .Items = arguments[0],
             .Price = arguments.size() > 2 ? static_cast<int>(NumberArgument(arguments[2])) : 1200,
             .Quantity = arguments.size() > 1 ? static_cast<int>(NumberArgument(arguments[1])) : 1});
    player.XID.SetString(nvCratelinkMng::crypt64encode(xid));
    player.Save();
    driver.Step();
}
