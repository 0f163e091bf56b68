// Every paid offer of the town and the board, bought through the stand-in store with each of its answers.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>

#include "driver/Driver.h"
#include "engine/io/Paths.h"
#include "engine/io/Settings.h"
#include "framework/foundation/containers/nvEncryptDictionary.h"
#include "framework/foundation/time/nvDateTime.h"
#include "framework/online/purchases/nvIAPMng.h"
#include "game/board/uiMerge/uiMerge.h"
#include "game/events/cardalbum/rules/uie_CardAlbum_Main.h"
#include "game/events/common/nvUIEventCenter.h"
#include "game/orders/tiles/mgCopyBank.h"
#include "game/player/Player/Player.h"
#include "game/shell/Main/Main.h"
#include "game/shops/banks/mgPigBank.h"
#include "game/shops/packages/uiPackageEtc.h"
#include "game/shops/packages/uiPackageShop.h"

namespace {

/// Starts the card album, which a player meets from level 8, and closes its start notice.
void StartCardAlbum(Driver& driver) {
    driver.Run("level 8\nwait 1\nstart-event CardAlbum");
}

namespace fs = std::filesystem;

struct Offer {
    const char* name;
    /// Opens the offer, ready to buy.
    std::function<void(Driver&)> open;
    const char* buy;
    /// The product, and the node that shows the offer busy.
    const char* product;
    const char* busy;
    /// What a purchase must have paid, read from the player.
    std::function<int()> paid;
    int expected;
    /// Whether the offer has moved on as a purchase moves it.
    std::function<bool()> done;
};

int Pieces(std::string_view id) {
    int count = 0;
    for (const nvEncryptItemPtr& entry : *Player::inst()->xQInven) count += entry->xID.AsString() == id;
    return count;
}

void PrintTo(const Offer& offer, std::ostream* out) {
    *out << offer.name;
}

/// A bank in the middle of its cycle, holding that much.
void FillBank(nvEncryptDictionary& bank, const char* key, int amount) {
    const int64_t now = nvDateTime::GetUnixTimeStamp();
    bank.Update("Timer", now + 3600);
    bank.Update("ETimer", now + 3 * 24 * 3600);
    bank.Update("PStep", 1);
    bank.Update(key, amount);
}

const Offer kOffers[] = {
    {"piggy bank",
     [](Driver& driver) {
         driver.Run("level 6");
         FillBank(*Player::inst()->xPigBank, "Diamond", 150);
         Main::MergeUI()->PigBank->Check();
         driver.Run("open PigBank");
     },
     "PigBank/BuyButton", "pigbank1", "PigBank/wait", [] { return Player::inst()->Diamond(); }, 150,
     [] { return Player::inst()->xPigBank->GetInt("Step") == 1; }},
    {"copy bank",
     [](Driver& driver) {
         driver.Run("level 7");
         FillBank(*Player::inst()->xCopyBank, "Copy", 24);
         Main::MergeUI()->CopyBank->Check();
         driver.Run("open CopyBank");
     },
     "CopyBank/BuyButton", "greenchest01", "CopyBank/wait", [] { return Pieces("copy_01"); }, 8,
     [] { return Player::inst()->xCopyBank->GetInt("Step") == 1; }},
    {"sale package",
     [](Driver& driver) {
         driver.Run("level 12");
         Main::OpenPackageEtc("pack_musthave");
     },
     "PackageEtc/pack_musthave/buy", "pack_musthave", "PackageEtc/wait", [] { return Player::inst()->Diamond(); }, 300,
     [] { return Player::inst()->BlackFriday_CheckState() == 3; }},
    {"upgrade package",
     [](Driver& driver) {
         driver.Run("level 12");
         Main::OpenPackageEtc("upgrade_pkg");
     },
     "PackageEtc/upgrade_pkg/buy", "upgrade_pkg", "PackageEtc/wait", [] { return Pieces("chest_02"); }, 2,
     [] { return Player::inst()->xCShop->GetInt("upgrade_pkg_t") == 1; }},
    {"anniversary package",
     [](Driver& driver) {
         driver.Run("level 9");
         Main::GetUI<uiPackage>("PackageAnniversary01")->Open("pack_1anniv01");
     },
     "PackageAnniversary01/pack_1anniv01/buy", "pack_1anniv01", "PackageAnniversary01/wait",
     [] { return Player::inst()->Diamond(); }, 120,
     [] { return Player::inst()->xAnniversary1Pkg->GetInt("State") == 3; }},
    {"level up package",
     [](Driver& driver) {
         driver.Run("level 5");
         Player::inst()->xPackShop_id.SetString("generator01");
         Player::inst()->xPackShop_edate.SetLong(nvDateTime::GetUnixTimeStamp(3600));
         Main::GetUI<uiPackageShop>("PackageShop")->Open("generator01");
     },
     "PackageShop/BuyButton", "pack_generator01", "PackageShop/soldOut", [] { return Pieces("basket_02"); }, 1,
     [] { return Player::inst()->xPackShop_buyNum.AsInt() == 1; }},
    // While the card album runs the same package holds one of its packs, which waits in the order reward box.
    {"level up package card pack",
     [](Driver& driver) {
         // The album starts only on line; a test may have taken the network away before it opens the offer.
         const std::string network = Settings::GetString("device.network", "wifi");
         Settings::Set("device.network", "wifi");
         StartCardAlbum(driver);
         driver.Run("dismiss-popups\nwait 1");
         Settings::Set("device.network", network);
         Player::inst()->xPackShop_id.SetString("generator01");
         Player::inst()->xPackShop_edate.SetLong(nvDateTime::GetUnixTimeStamp(3600));
         Main::GetUI<uiPackageShop>("PackageShop")->Open("generator01");
     },
     "PackageShop/BuyButton", "pack_generator01", "PackageShop/soldOut", [] { return Pieces("capack1_01"); }, 1,
     // The album's statistics count the pack as bought.
     [] {
         return Player::inst()->xPackShop_buyNum.AsInt() == 1 && uie_CardAlbum_Main::inst &&
                uie_CardAlbum_Main::inst->GetIntDB("PackGain_iap.capack1_01") == 1;
     }},
    {"ninth row", [](Driver& driver) { driver.Run("open BoardExpand"); }, "BoardExpand/BuyButton", "board_7extend",
     "BoardExpand/wait", [] { return Player::inst()->xCShop->GetInt("board_7extend_t"); }, 1,
     [] { return Player::inst()->InApp_isBuy("board_7extend"); }},
};

/// The whole game on one installation, whose folder can be copied as it stands on the disk at any moment.
class OfferPurchases : public testing::TestWithParam<Offer> {
protected:
    OfferPurchases() {
        driver.emplace(DriverOptions{.launch = {.dataFolder = live}});
        driver->Run("skip-intro");
    }

    void Buy(const char* outcome) {
        Settings::Set("standins.store.outcome", outcome);
        const Offer& offer = GetParam();
        offer.open(*driver);
        before = offer.paid();
        driver->Run(fmt::format("tap {}\nwait 3", offer.buy));
    }

    /// Keeps what the disk holds once the purchase is recorded as paid, before the offer has granted it.
    void SnapshotWhenPaid() {
        nvIAPMng::inst()->OnIAPMainPurchase.Subscribe(&listener, [this](auto&&...) {
            fs::remove_all(killed);
            fs::copy(live, killed, fs::copy_options::recursive);
        });
    }

    /// Starts the game again on the snapshot, as far as the board.
    void Relaunch() {
        driver.reset();
        driver.emplace(DriverOptions{.launch = {.dataFolder = killed}});
        ASSERT_TRUE(driver->WaitUntil([] { return Main::IsUIVisible("Merge"); }, 60));
        driver->Wait(3);
    }

    const fs::path live = Paths::Data() / "live";
    const fs::path killed = Paths::Data() / "killed";
    std::optional<Driver> driver;
    Object listener;
    int before = 0;
};

TEST_P(OfferPurchases, APaidOneIsDeliveredOnceAndAFailedOneChangesNothing) {
    struct Case {
        const char* outcome;
        bool paid;
    };
    const Offer& offer = GetParam();
    for (const auto [outcome, paid] : {Case{"cancel", false}, {"decline", false}, {"pay", true}}) {
        SCOPED_TRACE(outcome);
        Buy(outcome);
        EXPECT_EQ(offer.paid() - before, paid ? offer.expected : 0);
        EXPECT_EQ(offer.done(), paid);
        EXPECT_EQ(Player::inst()->InAppBuy_Cnt(offer.product), 0);
        EXPECT_FALSE(Main::IsUIVisible("Loading"));
        EXPECT_TRUE(driver->FindAll(offer.busy).empty());
        // A refusal ends with a word that nothing was charged.
        EXPECT_EQ(Main::IsUIVisible("Alert"), !paid);
        if (!paid) driver->Run("tap Alert/ok");
        driver->Run("wait 3");
    }
}

TEST_P(OfferPurchases, ARefusedGateLeavesNothingBusy) {
    const Offer& offer = GetParam();
    Settings::Set("device.network", "none");
    Buy("pay");
    driver->Run("tap Alert/ok\nwait 1");
    EXPECT_EQ(offer.paid(), before);
    EXPECT_TRUE(driver->FindAll(offer.busy).empty());
    EXPECT_FALSE(Main::IsUIVisible("Loading"));

    Settings::Set("device.network", "wifi");
    driver->Run(fmt::format("tap {}\nwait 3", offer.buy));
    EXPECT_EQ(offer.paid() - before, offer.expected) << "nothing waits any more";
}

TEST_P(OfferPurchases, OnlyItsOwnProductIsGranted) {
    const Offer& offer = GetParam();
    Buy("ask");
    driver->Run("wait-for StoreSheet");
    nvIAPMng::inst()->OnIAPPurchase.Raise("OK", "diamond_1");
    driver->Run("wait 1");
    EXPECT_EQ(offer.paid(), before);
    EXPECT_FALSE(driver->FindAll(offer.busy).empty()) << "it still waits for its own";
    driver->Run("tap StoreSheet/Pay\nwait 3");
    EXPECT_EQ(offer.paid() - before, offer.expected);
}

TEST_P(OfferPurchases, AKillBeforeTheGrantLeavesItOwedAndDeliveredOnce) {
    const Offer& offer = GetParam();
    SnapshotWhenPaid();
    Buy("pay");
    ASSERT_TRUE(fs::exists(killed));

    // Nothing of it was saved but the debt, which the next visit to the board pays.
    Relaunch();
    const int owed = Player::inst()->InAppBuy_Cnt(offer.product);
    if (std::string_view(offer.product) == "board_7extend") {
        EXPECT_EQ(owed, 0) << "it is owned for good at once";
        EXPECT_TRUE(Player::inst()->InApp_isBuy(offer.product));
        return;
    }
    EXPECT_EQ(owed, 1);
    EXPECT_EQ(offer.paid(), before);
    EXPECT_FALSE(offer.done());
    ASSERT_TRUE(Main::IsUIVisible("BuyConfirm2"));
    driver->Run("tap BuyConfirm2/Claim\nwait 3");
    EXPECT_EQ(offer.paid() - before, offer.expected);
    EXPECT_EQ(Player::inst()->InAppBuy_Cnt(offer.product), 0);
    EXPECT_TRUE(offer.done());

    Relaunch();
    EXPECT_EQ(offer.paid() - before, offer.expected);
    EXPECT_FALSE(Main::IsUIVisible("BuyConfirm2"));
}

INSTANTIATE_TEST_SUITE_P(Offers, OfferPurchases, testing::ValuesIn(kOffers), [](const auto& info) {
    std::string name = info.param.name;
    std::erase(name, ' ');
    return name;
});

}  // namespace
