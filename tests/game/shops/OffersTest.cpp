#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

#include "driver/Driver.h"
#include "engine/core/Format.h"
#include "engine/io/Settings.h"
#include "engine/render/Graphic.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollView.h"
#include "framework/foundation/stores/nvEncryptDB.h"
#include "framework/foundation/stores/nvEncryptDBMng.h"
#include "framework/foundation/time/nvDateTime.h"
#include "framework/online/purchases/nvIAPMng.h"
#include "framework/ui/widgets/nvHourTimer.h"
#include "framework/ui/zViewBehaviour.h"
#include "game/player/ItemEnergy.h"
#include "game/player/Player/Player.h"
#include "game/shell/Main/Main.h"
#include "game/shops/diamond/DiamondShop.h"
#include "game/shops/ui_InterAdToast.h"
#include "game/tables/GameDataManager.h"
#include "game/tables/shops/CShopLimitedSaleManager.h"
#include "game/tables/shops/ProductTables.h"
#include "support/GlyphPage.h"

namespace {

Player& Me() {
    return *Player::inst();
}

/// What the player holds that the shops sell for or give.
struct Balances {
    int diamonds, energy, eventEnergy;
    bool operator==(const Balances&) const = default;
    Balances operator-(const Balances& other) const {
        return {diamonds - other.diamonds, energy - other.energy, eventEnergy - other.eventEnergy};
    }
};

void PrintTo(const Balances& b, std::ostream* out) {
    *out << "{diamonds " << b.diamonds << ", energy " << b.energy << ", event energy " << b.eventEnergy << "}";
}

Balances Now() {
    return {Me().Diamond(), Me().Energy->Energy(), Me().EventEnergy->Energy()};
}

/// An offer paid in diamonds, energy or an advert: where it is taken, and what it changes.
struct Offer {
    const char* name;
    const char* script;
    Balances change;
};

void PrintTo(const Offer& offer, std::ostream* out) {
    *out << offer.name;
}

// The shipped tables: the first diamond refill is free, then 20; a box costs 30; an advert gives 25 and 5 diamonds.
const Offer kOffers[] = {
    {"FreeFirstRefill", "open EnergyShop\nwait 1.5\ntap EnergyShop/Buy", {0, 100, 0}},
    {"DiamondRefill", "open EnergyShop\nwait 1.5\ntap EnergyShop/Buy\nwait 1\ntap EnergyShop/Buy", {-20, 200, 0}},
    {"EnergyBox", "open EnergyShop\nwait 1.5\ntap EnergyShop/BuyBox", {-30, 0, 0}},
    {"AdvertRefill", "open EnergyShop\nwait 1.5\ntap EnergyShop/Watch\nwait 3", {0, 25, 0}},
    {"EventAdvertRefill", "open EventEnergyShop\nwait 1.5\ntap EventEnergyShop/Watch\nwait 3", {0, 0, 25}},
    {"EventDiamondRefill", "open EventEnergyShop\nwait 1.5\ntap EventEnergyShop/Buy", {-10, 0, 100}},
    {"AdvertDiamonds", "open DiamondShop\nwait 1\ntap DiamondShop/AdDiamond/watch\nwait 3", {5, 0, 0}},
};

class Offers : public testing::TestWithParam<Offer> {
protected:
    Offers() {
        Settings::Set("standins.adverts.outcome", "finish");
        driver.Run("skip-intro\nlevel 20\ngive diamond 200\nwait 3");
    }

    Driver driver;
};

TEST_P(Offers, CostAndGiveWhatTheyShowOnce) {
    const Balances before = Now();
    driver.Run(GetParam().script);
    driver.Run("wait 3");
    EXPECT_EQ(Now() - before, GetParam().change);
    EXPECT_FALSE(Main::IsUIVisible("Loading"));
}

INSTANTIATE_TEST_SUITE_P(EveryOffer, Offers, testing::ValuesIn(kOffers),
                         [](const auto& info) { return std::string(info.param.name); });

class Shops : public testing::Test {
protected:
    Shops() { driver.Run("skip-intro\nlevel 20\ngive diamond 200\nwait 3"); }

    Driver driver;
};

TEST_F(Shops, ASkippedAdvertGivesNothingAndCountsNothing) {
    Settings::Set("standins.adverts.outcome", "skip");
    const Balances before = Now();
    driver.Run("open EnergyShop\nwait 1.5\ntap EnergyShop/Watch\nwait 3");
    EXPECT_EQ(Now(), before);
    EXPECT_EQ(Player::DB2->GetInt("Energy_Ad_Cnt"), 0);
    EXPECT_FALSE(Main::IsUIVisible("Loading"));
}

TEST(Restore, IsUsedUpOnlyByOneThatWentThrough) {
    Settings::Set("device.platform", "ios");
    Driver driver;
    driver.Run("skip-intro\nlevel 20\nwait 3");
    Settings::Set("device.network", "none");
    Main::OpenDiamondShop(false);
    Main::GetUI("DiamondShop")->GetNode()->GetComponentInChildren<ScrollView>()->SetVerticalNormalizedPosition(0);
    driver.Run("wait 1\ntap DiamondShop/Restore\nwait 3\ntap Alert/ok\nwait 1");
    EXPECT_EQ(Player::DB2->GetInt("iOSRestoreDate"), 0);
    EXPECT_FALSE(Main::IsUIVisible("Loading"));

    Settings::Set("device.network", "wifi");
    driver.Run("tap DiamondShop/Restore\nwait 3\ntap Alert/ok\nwait 1");
    EXPECT_EQ(Player::DB2->GetInt("iOSRestoreDate"), 1);
    EXPECT_EQ(Player::DB2->GetInt("iOSInAppRestore"), 1);
}

TEST_F(Shops, AdvertRefillsEndWithTheLadderUntilMidnight) {
    Settings::Set("standins.adverts.outcome", "finish");
    const Balances before = Now();
    driver.Run("open EnergyShop\nwait 1.5");
    for (int i = 0; i < 3; ++i) driver.Run("tap EnergyShop/Watch\nwait 3");
    EXPECT_EQ(Now() - before, (Balances{0, 25 + 25 + 40, 0}));
    EXPECT_FALSE(driver.FindTappable("EnergyShop/Watch"));
    driver.Run("expect-text EnergyShop 13:59");
    EXPECT_EQ(Player::DB2->GetInt("Energy_Ad_Cnt"), 3);
}

TEST_F(Shops, TheAdvertButtonPopsInOnlyOnceTheFreeRefillIsUsedAndAdvertsAreLeft) {
    const auto scaleAtOpening = [&] {
        driver.Run("open EnergyShop\nwait 0.05");
        const Ref<Node> watch = Main::GetUI("EnergyShop")->GetNode()->FindDeep("Watch");
        const float scale = watch ? watch->Scale().x : -1;
        driver.Run("wait 1.5");
        return scale;
    };
    EXPECT_FLOAT_EQ(scaleAtOpening(), 1);
    driver.Run("tap EnergyShop/Buy\nwait 1\nback\nwait 1");
    EXPECT_LT(scaleAtOpening(), 1);
    driver.Run("back\nwait 1");
    Player::DB2->GetNewEncrypt("Energy_Ad_Cnt", 0).SetInt(3);
    EXPECT_FLOAT_EQ(scaleAtOpening(), 1);
}

TEST_F(Shops, APacksFixedPlacesOpenTheBookOnlyForItsPieces) {
    driver.Run("open DiamondShop\nwait 1.5\ndrag 360 1000 360 300\nwait 1\ndrag 360 1000 360 300\nwait 1.5");
    const Ref<Node> pack = Main::GetUI("DiamondShop")->GetNode()->FindDeep("pack_jewels");
    const auto button = [&](std::string_view place) { return pack->FindDeep(place)->GetComponent<Button>(); };
    EXPECT_FALSE(button("FixedA")->IsInteractable());
    EXPECT_FALSE(pack->FindDeep("FixedA")->FindDeep("btn_detail")->ActiveSelf());
    EXPECT_TRUE(pack->FindDeep("FixedB")->FindDeep("btn_detail")->ActiveSelf());
    driver.Run("tap DiamondShop/pack_jewels/FixedB\nwait 1");
    EXPECT_TRUE(Main::IsUIVisible("Collection"));
}

TEST_F(Shops, AnEventAdvertAfterMidnightStartsTheDayForTheDiamondPriceToo) {
    Settings::Set("standins.adverts.outcome", "finish");
    driver.Run("open EventEnergyShop\nwait 1.5");
    // Midnight passes with the shop open, after a day of diamond refills.
    nvEncryptDB& counts = *nvEncryptDBMng::GetDB("Energy");
    counts.GetNewEncrypt("Ad_Date", std::string_view{}).SetString("2027-01-03");
    counts.GetNewEncrypt("Diamond_Cnt", 0).SetInt(3);
    driver.Run("tap EventEnergyShop/Watch\nwait 3\nexpect-text EventEnergyShop/Buy 10");
    EXPECT_EQ(counts.GetString("Ad_Date"), "2027-01-04");
    EXPECT_EQ(counts.GetInt("Diamond_Cnt"), 0);
}

TEST_F(Shops, AResultForAnotherProductGrantsNoBooster) {
    Settings::Set("standins.store.outcome", "ask");
    driver.Run("open EnergyShop\nwait 1.5\ntap EnergyShop/booster_7d/buy\nwait 1");
    nvIAPMng::inst()->OnIAPPurchase.Raise("OK", "diamond_2");
    EXPECT_TRUE(Me().Booster_IsEndTimer());
    // The shop still waits for the booster's own result.
    EXPECT_TRUE(Main::IsUIVisible("Loading"));
}

TEST_F(Shops, TheDiamondShopStandsOnOneOpaqueSky) {
    driver.Run("open DiamondShop\nwait 1");
    // The sky, hazed towards white at its foot, is one opaque graphic: nothing under the shop is drawn, and no layer
    // over the whole screen blends; a haze of its own over the sky made 2.9 screens filled and 1.9 blended.
    const Renderer::Stats stats = Renderer::Prepare();
    EXPECT_LT(stats.filled, 2.4f);
    EXPECT_LT(stats.blended, 1.4f);
}

TEST_F(Shops, TheDiamondShopIsBuiltAheadAndItsCouponWindowOnlyWhenItsButtonIsTapped) {
    // Built while the game loads, so that its first opening does not build it in the frame of the tap.
    EXPECT_TRUE(Main::ScreenParent()->Find("DiamondShop"));
    driver.Run("open DiamondShop\nwait 1");
    const Ref<Node> button = Main::GetUI("DiamondShop")->GetNode()->FindDeep("PreRegCouponButton");
    ASSERT_TRUE(button);
    ASSERT_TRUE(button->ActiveSelf());
    EXPECT_FALSE(Main::ScreenParent()->Find("PreRegCoupon"));
    EXPECT_TRUE(Main::HasUI("PreRegCoupon"));
    EXPECT_FALSE(Main::HasUI("NoSuchCoupon"));
    button->GetComponent<Button>()->Click();
    driver.Run("wait 1");
    EXPECT_TRUE(Main::IsUIVisible("PreRegCoupon"));
}

// The diamond shop's sections are filled as the game starts, hidden: a price that the store gives after the start, a
// purchase made elsewhere meanwhile show as it first opens.
TEST_F(Shops, TheDiamondShopFilledAheadOpensAsItStandsThen) {
    nvIAPMng::inst()->SetStorePrice("diamond_2", 4.5, "USD", "US$4.50 late");
    nvIAPMng::inst()->OnPricesFetched.Raise();
    const CShopItem* daily = GameDataManager::inst()->ShopItemManager->GetShop("pack_daily");
    ASSERT_TRUE(daily);
    const int fresh = DiamondShop::GetRemainBuyNum(daily);
    Me().CShop_buy(daily);
    ASSERT_NE(DiamondShop::GetRemainBuyNum(daily), fresh);
    driver.Run("wait 1\ntap Merge/TopBar/diamond/plus\nwait-for DiamondShop\nwait 1");
    driver.Run("expect-text DiamondShop/diamond_2/buy \"US$4.50 late\"");
    driver.Run(Format("expect-text DiamondShop/pack_daily \"{0}/\"", DiamondShop::GetRemainBuyNum(daily)));
}

TEST_F(Shops, ALimitedSaleSlotSellsItsCountAndNoMore) {
    CShopLimitedSaleManager& sale = *GameDataManager::inst()->ShopLimitedSaleManager;
    const CLimitedSaleItem& slot = *sale.GetLimitedSaleItem(1);
    ASSERT_GT(slot.xMaxNum.AsInt(), 0);
    const int price = slot.GetSalePrice(), most = slot.xMaxNum.AsInt();
    const int before = Me().Diamond();
    driver.Run("open DiamondShop\nwait 1");
    for (int i = 0; i < most; ++i) driver.Run("tap DiamondShop/sale1/buy\nwait 0.5");
    driver.Run("wait-for DiamondShop/sale1/soldout");
    EXPECT_EQ(Me().Diamond(), before - most * price);
    EXPECT_EQ(slot.xNum.AsInt(), most);
    EXPECT_FALSE(slot.IsSale());
}

// The shop chooses its limited sale's cells as it opens, before it shows: each opening shows those that sell as the
// sale stands then, and runs the sale's timer.
TEST_F(Shops, EachOpeningOfTheDiamondShopShowsTheLimitedSaleAsItStandsWithItsTimerRunning) {
    CShopLimitedSaleManager& sale = *GameDataManager::inst()->ShopLimitedSaleManager;
    const auto sells = [&](int slot) {
        const CLimitedSaleItem* item = sale.GetLimitedSaleItem(slot);
        return item && !item->xItem.IsNull() && item->xMaxNum.AsInt() > 0;
    };
    ASSERT_TRUE(sells(1));
    for (const bool slotTaken : {false, true}) {
        if (slotTaken) sale.GetLimitedSaleItem(1)->xMaxNum.SetInt(0);
        driver.Run("open DiamondShop\nwait 1");
        const Ref<Node> shop = Main::GetUI("DiamondShop")->GetNode();
        const Ref<Node> cells = shop->FindDeep("sale");
        ASSERT_TRUE(cells);
        for (int slot = 0; slot < cells->ChildCount(); ++slot)
            EXPECT_EQ(cells->Child(slot)->ActiveSelf(), sells(slot)) << "slot " << slot << (slotTaken ? ", taken" : "");
        const Ref<nvHourTimer> timer = shop->FindDeep("saleTimer")->GetComponentInChildren<nvHourTimer>();
        ASSERT_TRUE(timer && timer->TimeText);
        EXPECT_FALSE(timer->IsEndTimer());
        // It writes what is left once a second.
        const int64_t left = Me().xLimitedSale_edate.AsLong() - nvDateTime::GetUnixTimestamp();
        EXPECT_THAT(timer->TimeText->Text(), testing::AnyOf(nvHourTimer::FormatRemaining(left, timer->DayEnable),
                                                            nvHourTimer::FormatRemaining(left + 1, timer->DayEnable)));
        driver.Run("back\nwait 1");
    }
}

TEST(SaleBadges, ReadAsADiscountWithItsMinusInThePlayersLanguage) {
    struct Case {
        const char* language;
        const char* fifty;  // a sale of 50 percent
    };
    for (const Case want :
         {Case{"English", "-50%"}, Case{"Turkish", "-%50"}, Case{"French", "-50\u00a0%"}, Case{"Arabic", "-50%"}}) {
        Driver driver({.launch = {.language = want.language}});
        driver.Run("skip-intro\nlevel 20\nwait 1");
        CShopLimitedSaleManager& sales = *GameDataManager::inst()->ShopLimitedSaleManager;
        for (int slot = 0; slot < 6; ++slot) {
            if (CLimitedSaleItem* item = sales.GetLimitedSaleItem(slot); item && !item->xItem.IsNull())
                item->SaleRate = 50;
        }
        driver.Run("open DiamondShop\nwait 1");
        const std::vector<Ref<Node>> badges = driver.FindAll("DiamondShop/saleLabel");
        for (const Ref<Node>& badge : badges)
            EXPECT_EQ(badge->GetComponent<Label>()->Text(), want.fifty) << want.language;
        EXPECT_FALSE(badges.empty()) << want.language;
    }
}

TEST_F(Shops, ASalePeriodOfNothingWaitsTheUsualPeriod) {
    driver.Run("config uconfig.limitedsale_time 0");
    int draws = 0;
    Object listener;
    Me().OnChangeLimitedSale.Subscribe(&listener, [&] { ++draws; });
    Me().OnRefreshLimitedSaleTimer(true);
    driver.Run("wait 5");
    EXPECT_EQ(draws, 1);
    EXPECT_GT(Me().xLimitedSale_edate.AsLong(), nvDateTime::GetUnixTimeStamp(3600));
}

TEST_F(Shops, AConfirmationShortOfDiamondsLeadsToTheShopAndRunsNothing) {
    bool ran = false;
    Main::BuyConfirm("#SHOP_BUY_DIAMOND_CONFIRM", 5000, [&] { ran = true; }, BuyPay::Use);
    driver.Run("tap BuyConfirm/Use\nwait 1\nexpect screen == DiamondShop");
    EXPECT_FALSE(ran);
    driver.Run("back\nwait 1");
    Main::BuyConfirm("free", 0, [&] { ran = true; }, BuyPay::Diamond);
    Main::BuyConfirm("ignored", 5, [] {}, BuyPay::Diamond);
    driver.Run("expect-text BuyConfirm free\ntap BuyConfirm/Ok");
    EXPECT_TRUE(ran);
}

TEST_F(Shops, EachWayInShowsItsPartOfTheDiamondShop) {
    Main::OpenDiamondShop(true);
    driver.Run("wait 1.5");
    EXPECT_TRUE(driver.FindTappable("DiamondShop/diamond_5/buy"));
    driver.Run("back\nwait 1");
    Main::OpenLimitedSaleShop();
    driver.Run("wait 1.5");
    EXPECT_TRUE(driver.FindTappable("DiamondShop/sale4/buy"));
    EXPECT_FALSE(driver.FindTappable("DiamondShop/diamond_5/buy"));
}

TEST_F(Shops, TheAdvertNoticeRunsTheLatestActionOnceAtMost) {
    const Ref<ui_InterAdToast> toast = Main::ToastInterAd();
    std::vector<int> shown;
    toast->Open([&] { shown.push_back(1); });
    driver.Run("wait 0.3");
    toast->Open([&] { shown.push_back(2); });
    driver.Run("wait 0.3");
    EXPECT_TRUE(shown.empty());
    driver.Run("wait 0.3");
    EXPECT_EQ(shown, std::vector{2});

    toast->Open([&] { shown.push_back(3); });
    driver.Run("back\nwait 1");
    EXPECT_EQ(shown, (std::vector{2, 3}));

    toast->CloseNow();
    toast->Open([&] { shown.push_back(4); });
    toast->CloseNow();
    driver.Run("wait 1");
    EXPECT_EQ(shown, (std::vector{2, 3}));
    EXPECT_FALSE(Main::IsUIVisible("AdInterToast"));
}

// The energy shop is built while the game loads, with the glyphs of what it shows and of what it writes as it opens,
// its boosters' prices too: opening it over the board draws none, in a script of few letters or of many, or in one
// whose letters join.
class EnergyShopTexts : public testing::TestWithParam<const char*> {};

TEST_P(EnergyShopTexts, OpeningTheShopOverTheBoardDrawsNoGlyph) {
    Driver driver({.launch = {.language = GetParam()}});
    const TexturePtr glyphs = GlyphPageAfter(driver, "skip-intro\nclear-board\nwait 15");
    ASSERT_TRUE(glyphs);
    const std::uint64_t written = glyphs->Writes();

    driver.Run("tap Merge/TopBar/energy/plus\nwait-for EnergyShop\nwait 2");
    EXPECT_EQ(glyphs->Writes(), written);
}

INSTANTIATE_TEST_SUITE_P(Languages, EnergyShopTexts, testing::Values("English", "Hindi", "Arabic"));

// Once the board has stood for a while, the energy shop, hidden, is laid out and has the meshes of what it shows
// built, a slice a frame: its first opening then builds hardly more of them than a later one.
TEST(EnergyShop, TheFirstOpeningBuildsAboutAsFewMeshesAsALaterOne) {
    Driver driver;
    driver.AfterStep = [] { Renderer::Prepare(); };
    driver.Run("skip-intro\nclear-board\nwait 10");
    const auto opening = [&] {
        const std::uint64_t built = Graphic::MeshesBuilt();
        driver.Run("tap Merge/TopBar/energy/plus\nwait-for EnergyShop\nwait 1");
        const std::uint64_t opened = Graphic::MeshesBuilt() - built;
        driver.Run("back\nwait 2");
        return opened;
    };
    const std::uint64_t first = opening(), later = opening();
    EXPECT_LE(first, later + 15) << "later " << later;
}

}  // namespace
