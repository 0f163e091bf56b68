// Coupons, purchases made outside the game and the partner mall's orders, booked on the game's own server as
// `quayside-server coupon` and `quayside-server purchase` book them.

#include <chrono>
#include <thread>

#include "backend/Database.h"
#include "backend/Services.h"
#include "driver/Driver.h"
#include "engine/io/Paths.h"
#include "framework/foundation/stores/nvEncryptDB.h"
#include "framework/online/marketing/nvAFlyerMng.h"
#include "framework/online/purchases/nvCratelinkMng.h"
#include "game/player/Player/Player.h"
#include "game/shell/Main/Main.h"
#include "game/shops/energy/uiAdpopcornPopup.h"
#include "game/shops/partners/AlmediaLinkManager.h"
#include "game/shops/partners/WebViewManager.h"
#include "platform/AccountLink.h"
#include "platform/Device.h"
#include "platform/InstalledApps.h"
#include "platform/Platform.h"
#include "platform/WebView.h"
#include "platform/desktop/online/StandInAccountLink.h"
#include "platform/desktop/online/StandInApps.h"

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

// The player's shop account for purchases made outside the game, as `quayside-server purchase` prints it, saved. The
// game has no screen of its own that links one.
DRIVER_COMMAND(ShopAccount, "shop-account ID") {
    Player& player = *Player::inst();
    player.XID.SetString(nvCratelinkMng::crypt64encode(arguments[0]));
    player.Save();
}

// Books the purchase on the player's shop account and links the account as the player's, saved; the game looks for
// what waits when it next starts.
DRIVER_COMMAND(OutsidePurchase, "outside-purchase ITEMS [QUANTITY] [PRICE] [TITLE]") {
    Player& player = *Player::inst();
    backend::Database db = ServerDatabase();
    const std::string xid = backend::CreatePurchase(
        db, {.UserId = player.GetID(),
             .Sku = "bundle",
             .Title = arguments.size() > 3 ? arguments[3] : "Harbour bundle",
             .Items = arguments[0],
             .Price = arguments.size() > 2 ? static_cast<int>(NumberArgument(arguments[2])) : 1200,
             .Quantity = arguments.size() > 1 ? static_cast<int>(NumberArgument(arguments[1])) : 1});
    player.XID.SetString(nvCratelinkMng::crypt64encode(xid));
    player.Save();
    driver.Step();
}

namespace {

WebViewManager& PartnerMall() {
    const auto mall = Main::GetUI<WebViewManager>("PartnerMall");
    if (!mall || !mall->GetWebView()) throw DriverError("the partner mall has no web view");
    return *mall;
}

}  // namespace

// Waits in real time, for the page is loaded by processes of its own.
DRIVER_COMMAND(WaitPage, "wait-page TEXT [S]") {
    const double patience = arguments.size() > 1 ? NumberArgument(arguments[1]) : 60;
    const auto start = std::chrono::steady_clock::now();
    while (PartnerMall().LoadedAddress().find(arguments[0]) == std::string::npos) {
        if (std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() > patience)
            throw DriverError("the page did not load; it is at " + WebAddresses::ForLog(PartnerMall().LoadedAddress()));
        driver.Step();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

// Runs a script in the partner mall's page, as a tap there would.
DRIVER_COMMAND(WebRun, "web-run SCRIPT") {
    PartnerMall().GetWebView()->Evaluate(arguments[0]);
    driver.Step();
}

// A paid order of the partner mall, as though the player had bought outside the game's view.
DRIVER_COMMAND(MallOrder, "mall-order PAID") {
    backend::Database db = ServerDatabase();
    backend::CreatePartnerOrder(db, Player::inst()->GetID(), static_cast<int>(NumberArgument(arguments[0])));
}

// The player links on the partner's page, as its button does, for the link that the game opened last.
DRIVER_COMMAND(PartnerLink, "partner-link") {
    const std::string click = Player::DB2->GetString(AlmediaLinkManager::PREF_OUTSTANDING);
    if (click.empty()) throw DriverError("no link is out");
    const Device& device = Platform::Get<Device>();
    backend::Database db = ServerDatabase();
    backend::ConfirmAccountLink(db, click, Player::inst()->GetID(),
                                device.AdvertisingId().empty() ? device.AppSetId() : device.AdvertisingId());
}

// The player finishes linking in the account-link SDK's own screens.
DRIVER_COMMAND(AccountLinkSdk, "account-link-sdk") {
    auto* sdk = dynamic_cast<StandInAccountLink*>(&Platform::Get<AccountLink>());
    if (!sdk) throw DriverError("the account-link SDK is the device's own");
    if (!sdk->CompleteLink()) throw DriverError("the account-link SDK has not started, or the player may not link");
    driver.Step();
}

// The account-link SDK shows its own popup, which offers the link.
DRIVER_COMMAND(AccountLinkPopup, "account-link-popup") {
    auto* sdk = dynamic_cast<StandInAccountLink*>(&Platform::Get<AccountLink>());
    if (!sdk) throw DriverError("the account-link SDK is the device's own");
    if (!sdk->OpenPopup()) throw DriverError("the account-link SDK has not started, or the player may not link");
    driver.Step();
}

// A deep link as the attribution service hands one over, with its values as a JSON object.
DRIVER_COMMAND(DeepLink, "deep-link JSON") {
    nvAFlyerMng::inst()->OnOneLink.Raise(Json::Parse(arguments[0]));
    driver.Step();
}

// The device has another app now, as far as the game's installed-app test can tell.
DRIVER_COMMAND(InstallApp, "install-app PACKAGE") {
    auto* apps = dynamic_cast<StandInApps*>(&Platform::Get<InstalledApps>());
    if (!apps) throw DriverError("the installed apps are the device's own");
    apps->Install(arguments[0]);
}

namespace {

uiAdpopcornPopup& PartnerBanner() {
    const auto banner = Main::GetUI<uiAdpopcornPopup>("CoupangAd");
    if (!banner || !banner->GetWebView()) throw DriverError("the partner's banner has no web view");
    return *banner;
}

void InRealTime(Driver& driver, const std::function<bool()>& done, const char* what) {
    const auto start = std::chrono::steady_clock::now();
    while (!done()) {
        if (std::chrono::steady_clock::now() - start > std::chrono::seconds(60)) throw DriverError(what);
        driver.Step();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

}  // namespace

// Waits until the loaded banner shows in its frame.
DRIVER_COMMAND(WaitPageBanner, "wait-page-banner") {
    InRealTime(driver, [] { return PartnerBanner().IsLoaded(); }, "the banner did not load");
    InRealTime(driver, [] { return PartnerBanner().IsPageShown(); }, "the loaded banner did not show in its frame");
}

DRIVER_COMMAND(WaitNavigated, "wait-navigated") {
    InRealTime(driver, [] { return PartnerBanner().IsNavigated(); }, "the banner's link was not followed");
}

// The player earns on an offer wall, as the wall's service books it for this device.
DRIVER_COMMAND(WallEarn, "wall-earn WALL AMOUNT") {
    backend::Database db = ServerDatabase();
    backend::EarnOnOfferWall(db, Platform::Get<Device>().UniqueId(), arguments[0], "dia",
                             static_cast<int64_t>(NumberArgument(arguments[1])));
}

// The player's id, for the server's own commands in a test that drives the game.
const bool kAddedPlayerId = Driver::AddState([](Json& state) {
    if (const Ref<Player> player = Player::inst()) state.Set("playerId", player->GetID());
});
