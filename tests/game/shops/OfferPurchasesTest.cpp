// Every paid offer of the town and the board, bought through the stand-in store with each of its answers.
#include <gtest/gtest.h>

#include <functional>

#include "driver/Driver.h"
#include "engine/io/Settings.h"
#include "framework/foundation/containers/nvEncryptDictionary.h"
#include "framework/foundation/time/nvDateTime.h"
#include "framework/online/purchases/nvIAPMng.h"
#include "game/board/uiMerge/uiMerge.h"
#include "game/orders/tiles/mgCopyBank.h"
#include "game/player/Player/Player.h"
#include "game/shell/Main/Main.h"
#include "game/shops/banks/mgPigBank.h"

namespace {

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
     "PigBank/BuyButton", "pigbank_01", "PigBank/wait", [] { return Player::inst()->Diamond(); }, 150},
    {"copy bank",
     [](Driver& driver) {
         driver.Run("level 7");
         FillBank(*Player::inst()->xCopyBank, "Copy", 24);
         Main::MergeUI()->CopyBank->Check();
         driver.Run("open CopyBank");
     },
     "CopyBank/BuyButton", "copybank_01", "CopyBank/wait", [] { return Pieces("copy_01"); }, 8},
    {"sale package",
     [](Driver& driver) {
         driver.Run("level 12");
         Main::OpenPackageEtc("pack_musthave");
     },
     "PackageEtc/pack_musthave/buy", "pack_musthave", "PackageEtc/wait", [] { return Player::inst()->Diamond(); }, 300},
};

class OfferPurchases : public testing::TestWithParam<Offer> {
protected:
    OfferPurchases() { driver.Run("skip-intro"); }

    void Buy(const char* outcome) {
        Settings::Set("standins.store.outcome", outcome);
        const Offer& offer = GetParam();
        offer.open(driver);
        before = offer.paid();
        driver.Run(fmt::format("tap {}\nwait 3", offer.buy));
    }

    Driver driver;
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
        EXPECT_EQ(Player::inst()->InAppBuy_Cnt(offer.product), 0);
        EXPECT_FALSE(Main::IsUIVisible("Loading"));
        EXPECT_TRUE(driver.FindAll(offer.busy).empty());
        driver.Run("wait 3");
    }
}

TEST_P(OfferPurchases, OnlyItsOwnProductIsGranted) {
    const Offer& offer = GetParam();
    Buy("ask");
    driver.Run("wait-for StoreSheet");
    nvIAPMng::inst()->OnIAPPurchase.Raise("OK", "diamond_1");
    driver.Run("wait 1");
    EXPECT_EQ(offer.paid(), before);
    EXPECT_FALSE(driver.FindAll(offer.busy).empty()) << "it still waits for its own";
    driver.Run("tap StoreSheet/Pay\nwait 3");
    EXPECT_EQ(offer.paid() - before, offer.expected);
}

INSTANTIATE_TEST_SUITE_P(Offers, OfferPurchases, testing::ValuesIn(kOffers), [](const auto& info) {
    std::string name = info.param.name;
    std::erase(name, ' ');
    return name;
});

}  // namespace
