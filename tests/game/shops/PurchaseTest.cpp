#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>

#include "driver/Driver.h"
#include "engine/io/Files.h"
#include "engine/io/Paths.h"
#include "engine/io/Preferences.h"
#include "engine/io/Settings.h"
#include "engine/ui/ScrollView.h"
#include "framework/foundation/containers/nvEncryptDictionary.h"
#include "framework/foundation/stores/nvEncryptDBMng.h"
#include "framework/foundation/time/nvDateTime.h"
#include "framework/online/purchases/nvIAPMng.h"
#include "framework/ui/zViewBehaviour.h"
#include "game/player/ItemEnergy.h"
#include "game/player/Player/Player.h"
#include "game/shell/Main/Main.h"
#include "platform/Platform.h"
#include "platform/Store.h"
#include "support/FullDisk.h"

namespace {

namespace fs = std::filesystem;

/// A paid offer: where it is bought, and what the player has that it should add to.
struct PaidOffer {
    const char* name;
    std::function<void(Driver&)> open;
    const char* button;
    const char* product;
    std::function<int64_t()> measure;
    int64_t gain;
    /// False for what is owned for good, which takes effect as soon as it is paid.
    bool handedOverLater = true;
};

void PrintTo(const PaidOffer& offer, std::ostream* out) {
    *out << offer.name;
}

Player& Me() {
    return *Player::inst();
}

/// Whole hours that the energy booster still runs.
int64_t BoosterHours() {
    return std::max<int64_t>(0, Me().xBooster.AsLong() - nvDateTime::GetUnixTimeStamp() + 60) / 3600;
}

/// The diamond shop on a day of the 1+1 offer.
void OpenOnePlusOne(Driver& driver) {
    driver.Run("config opo true\nconfig opoHour 48");
    Me().OnePlusOne_CheckState();
    Me().OnePlusOne_SetState(1);
    Main::OpenDiamondShop(true);
}

/// The diamond shop, scrolled down by `position` (0 is its end; the free ways and coupons come after the packs).
void OpenScrolled(float position) {
    Main::OpenDiamondShop(false);
    Main::GetUI("DiamondShop")
        ->GetNode()
        ->GetComponentInChildren<ScrollView>()
        ->SetVerticalNormalizedPosition(position);
}
void OpenPacks(Driver&) {
    OpenScrolled(0.2f);
}
void OpenNoAds(Driver&) {
    OpenScrolled(0);
}

/// The weekly parade that runs, at its first paid step.
void StartParade() {
    const auto parade = Me().xParade;
    parade->RemoveAll();
    parade->Update("ID", "parade_harbour");
    parade->Update("Step", 2);
    parade->Update("PopUp", 2);
    parade->Update("Timer", nvDateTime::GetUnixTimeStamp(86400));
}
void OpenParade(Driver&) {
    Main::OpenUI("Parade");
}

/// Its diamonds, and whether the purchase moved it past its first paid step.
int64_t ParadeWealth() {
    return int64_t{Me().Diamond()} * 10 + std::max(0, Me().xParade->GetInt("Step") - 2);
}

const PaidOffer kOffers[] = {
    {"Diamonds", [](Driver&) { Main::OpenDiamondShop(true); }, "DiamondShop/diamond_2/buy", "diamond_2",
     [] { return int64_t{Me().Diamond()}; }, 320},
    {"PackOfItems", OpenPacks, "DiamondShop/pack_daily/buy", "pack_daily",
     [] { return int64_t{Me().Diamond()} * 1000 + Me().Energy->Energy(); }, 40 * 1000 + 100},
    {"Bundle", OpenPacks, "DiamondShop/pack_weekly/bundle", "pack_weekly3", [] { return int64_t{Me().Diamond()}; },
     3 * 200},
    {"OnePlusOne", OpenOnePlusOne, "DiamondShop/diamond_2/buy", "diamond_1p1_2", [] { return int64_t{Me().Diamond()}; },
     2 * 320},
    {"NoAds", OpenNoAds, "DiamondShop/noad/buy", "noad", [] { return int64_t{nvEncryptDBMng::GetInt("InApp:NoAds")}; },
     1, false},
    {"Booster", [](Driver&) { Main::OpenUI("EnergyShop"); }, "EnergyShop/booster_7d/buy", "booster_7d", BoosterHours,
     7 * 24},
    {"ParadeStep", OpenParade, "Parade/step3/Buy", "parade_harbour_p1", ParadeWealth, 30 * 10 + 1},
};

/// The whole game on one installation, whose folder can be copied as it stands on the disk at any moment.
class ShopPurchases : public testing::TestWithParam<PaidOffer> {
protected:
    ShopPurchases() {
        driver.emplace(DriverOptions{.launch = {.dataFolder = live}});
        driver->Run("skip-intro\nlevel 20");
        StartParade();
        Me().Save();
    }

    /// Starts the game again on a folder, as far as the board.
    void Launch(const fs::path& folder) {
        driver.reset();
        driver.emplace(DriverOptions{.launch = {.dataFolder = folder}});
        ASSERT_TRUE(driver->WaitUntil([] { return Main::IsUIVisible("Merge"); }, 60));
        driver->Wait(3);
    }

    void Buy(const char* outcome) {
        Settings::Set("standins.store.outcome", outcome);
        GetParam().open(*driver);
        driver->Wait(2);
        driver->Tap(GetParam().button);
        driver->Wait(3);
    }

    /// What the disk holds once the purchase is recorded as paid, before any screen has granted it.
    void SnapshotWhenPaid() {
        nvIAPMng::inst()->OnIAPMainPurchase.Subscribe(&listener, [this](auto&&...) {
            fs::remove_all(killed);
            fs::copy(live, killed, fs::copy_options::recursive);
        });
    }

    int Owed() const { return Me().InAppBuy_Cnt(GetParam().product); }
    bool Busy() const { return Main::IsUIVisible("Loading"); }

    const fs::path live = Paths::Data() / "live";
    const fs::path killed = Paths::Data() / "killed";
    std::optional<Driver> driver;
    Object listener;
};

TEST_P(ShopPurchases, APaidOfferIsGrantedOnceAndOwesNothing) {
    const int64_t before = GetParam().measure();
    Buy("pay");
    EXPECT_EQ(GetParam().measure(), before + GetParam().gain);
    EXPECT_EQ(Owed(), 0);
    EXPECT_FALSE(Busy());
    EXPECT_FALSE(Main::IsUIVisible("BuyConfirm2"));

    // What was saved is what was shown, and nothing comes again.
    Launch(live);
    EXPECT_EQ(GetParam().measure(), before + GetParam().gain);
    EXPECT_FALSE(Main::IsUIVisible("BuyConfirm2"));
}

TEST_P(ShopPurchases, ACancelledOrFailedOneChangesNothingAndLeavesNoOverlay) {
    const int64_t before = GetParam().measure();
    for (const char* outcome : {"cancel", "fail"}) {
        Buy(outcome);
        EXPECT_EQ(GetParam().measure(), before) << outcome;
        EXPECT_EQ(Owed(), 0) << outcome;
        EXPECT_FALSE(Busy()) << outcome;
        driver->Back();
        driver->Wait(1);
    }
    // The shop waits for nothing any more.
    Buy("pay");
    EXPECT_EQ(GetParam().measure(), before + GetParam().gain);
}

TEST_P(ShopPurchases, AProcessKilledBetweenPaymentAndGrantDeliversItOnceOnTheNextStart) {
    const int64_t before = GetParam().measure();
    SnapshotWhenPaid();
    Buy("pay");
    ASSERT_TRUE(fs::exists(killed));

    Launch(killed);
    if (!GetParam().handedOverLater) {
        EXPECT_EQ(GetParam().measure(), before + GetParam().gain);
        EXPECT_FALSE(Main::IsUIVisible("BuyConfirm2"));
        return;
    }
    EXPECT_EQ(GetParam().measure(), before);
    EXPECT_EQ(Owed(), 1);
    ASSERT_TRUE(Main::IsUIVisible("BuyConfirm2"));
    driver->Run("tap BuyConfirm2/Claim\nwait 3");
    EXPECT_EQ(GetParam().measure(), before + GetParam().gain);
    EXPECT_EQ(Owed(), 0);
    EXPECT_FALSE(Main::IsUIVisible("BuyConfirm2"));

    Launch(killed);
    EXPECT_EQ(GetParam().measure(), before + GetParam().gain);
    EXPECT_FALSE(Main::IsUIVisible("BuyConfirm2"));
}

/// The moments of a paid purchase, in the order in which they come: the tap, the game's grant, the shop's answer, the
/// store's confirmation, and the end of the screen's work.
enum class Step { Tap, Granted, Answered, Confirmed, Settled };
/// What befalls the process: it is killed at the step; the disk fills up there, and the process is killed at the end;
/// or the disk fills up there, is freed at the end, the game goes on a while and is killed then.
enum class Fault { Kill, FullThenKill, FullThenFreed };

TEST_P(ShopPurchases, AKillOrAFullDiskAtAnyStepNeitherLosesNorRepeatsIt) {
    const fs::path start = live.parent_path() / "start", work = live.parent_path() / "work";
    driver.reset();
    fs::copy(live, start, fs::copy_options::recursive);
    Launch(start);
    const int64_t before = GetParam().measure();

    for (const Step step : {Step::Tap, Step::Granted, Step::Answered, Step::Confirmed, Step::Settled}) {
        for (const Fault fault : {Fault::Kill, Fault::FullThenKill, Fault::FullThenFreed}) {
            if (step == Step::Tap && fault == Fault::Kill) continue;  // Nothing is paid yet.
            SCOPED_TRACE(testing::Message()
                         << "step " << static_cast<int>(step) << ", fault " << static_cast<int>(fault));
            driver.reset();
            fs::remove_all(work);
            fs::remove_all(killed);
            fs::copy(start, work, fs::copy_options::recursive);
            Launch(work);

            std::optional<FullDisk> full;
            bool struck = false;
            const auto strike = [&](Step now) {
                if (now != step || std::exchange(struck, true)) return;
                if (fault == Fault::Kill) {
                    fs::copy(work, killed, fs::copy_options::recursive);
                } else {
                    full.emplace(2048);  // The store's few bytes still fit.
                }
            };
            const Object hooks;
            nvIAPMng::inst()->OnIAPMainPurchase.Subscribe(&hooks, [&](auto&&...) { strike(Step::Granted); });
            nvIAPMng::inst()->OnIAPPurchase.Subscribe(&hooks, [&](auto&&...) { strike(Step::Answered); });
            Platform::Get<Store>().OnPurchaseConfirmed.Subscribe(&hooks, [&](auto&&...) { strike(Step::Confirmed); });
            strike(Step::Tap);
            Buy("pay");
            strike(Step::Settled);
            full.reset();
            if (fault == Fault::FullThenFreed) driver->Run("away 5\nwait 3");
            if (fault != Fault::Kill) fs::copy(work, killed, fs::copy_options::recursive);
            ASSERT_TRUE(fs::exists(killed));

            Launch(killed);
            if (Main::IsUIVisible("BuyConfirm2")) driver->Run("tap BuyConfirm2/Claim\nwait 3");
            EXPECT_EQ(GetParam().measure(), before + GetParam().gain);
            EXPECT_EQ(Owed(), 0);
            driver->Run("away 5\nwait 3");
            driver->App().Close();
            // The store has nothing left to hand over, and a later start grants nothing more.
            const Json orders = Json::Parse(Files::Read(killed / "standins/store.json").value_or(""));
            for (const auto& [token, order] : orders.Members()) {
                EXPECT_TRUE(order["confirmed"].AsBool()) << order.ToString();
            }
            Launch(killed);
            EXPECT_EQ(GetParam().measure(), before + GetParam().gain);
            EXPECT_FALSE(Main::IsUIVisible("BuyConfirm2"));
        }
    }
}

/// Shops that wait for their own product's result, whatever comes first.
class ShopWaits : public ShopPurchases {};

TEST_P(ShopWaits, ForItsOwnProductWhileOtherResultsArrive) {
    const int64_t before = GetParam().measure();
    Settings::Set("standins.store.outcome", "ask");
    GetParam().open(*driver);
    driver->Wait(2);
    driver->Tap(GetParam().button);
    driver->Wait(1);
    nvIAPMng::inst()->OnIAPPurchase.Raise("Failed", "");
    nvIAPMng::inst()->OnIAPPurchase.Raise("OK", "pack_daily");
    EXPECT_TRUE(Busy());
    driver->Tap("Pay");
    driver->Wait(3);
    EXPECT_EQ(GetParam().measure(), before + GetParam().gain);
    EXPECT_EQ(Owed(), 0);
    EXPECT_FALSE(Busy());
}

INSTANTIATE_TEST_SUITE_P(Shops, ShopWaits, testing::Values(kOffers[0], kOffers[5], kOffers[6]),
                         [](const auto& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(EveryPaidOffer, ShopPurchases, testing::ValuesIn(kOffers),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
