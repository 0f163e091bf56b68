#include "engine/core/Format.h"
#include "framework/foundation/stores/nvEncryptDB.h"
#include "framework/foundation/stores/nvEncryptDBMng.h"
#include "framework/online/OnlineTest.h"
#include "framework/online/purchases/nvCratelinkMng.h"
#include "framework/online/purchases/nvIAPMng.h"
#include "platform/desktop/online/StandInStore.h"
#include "support/FullDisk.h"

namespace {

/// A store whose confirmations can be lost and whose receipts can be unreadable.
struct FaultyStore : StandInStore {
    void Confirm(const StoreOrder& order) override {
        if (!LosesConfirmations) StandInStore::Confirm(order);
    }
    std::vector<ReceiptEntry> ReadReceipt(const StoreOrder& order) const override {
        if (Unreadable) throw std::runtime_error("unreadable");
        return StandInStore::ReadReceipt(order);
    }

    bool LosesConfirmations = false, Unreadable = false;
};

class Purchases : public OnlineTest {
protected:
    Purchases() {
        Settings::Set("standins.store.outcome", "pay");
        Sell(true);
    }

    /// Lists the products, with or without the gems.
    static void Sell(bool gems) {
        Cache(
            "RivetArray",
            std::string(
                R"({"inapp": {"__keys": ["id", "price", "consumable", "android", "ios", "onestore"], "__vals": [)") +
                (gems ? R"(["gems", 1200, true, "play.gems", "apple.gems", "one.gems"], )" : "") +
                R"(["coins", 5000, true, " play.coins "], ["noads", 3000, false, "x"], ["gone", 1000, true, "xxx.gone"],
            ["free", 0, true]]}})");
    }

    void Start(bool connect = true) {
        Launch("<Node><nvRivetMng/><nvIAPMng/></Node>");
        store = &Platform::Replace<Store, FaultyStore>();
        iap = nvIAPMng::inst();
        iap->OnIAPPurchase.Subscribe(iap, [this](Text result, Text item) { heard.push_back(result + " " + item); });
        iap->OnIAPMainPurchase.Subscribe(
            iap, [this](Text, Text item, bool old) { heard.push_back((old ? "restore " : "grant ") + item); });
        iap->OnIAPSendLog.Subscribe(iap, [this](Text tag, Text text) { logs.push_back(tag + " " + text); });
        if (connect) iap->Init();
        Run(0.5f);
    }
    void Buy(Text item) {
        iap->Purchase(item);
        Run();
    }
    void ComeBack() {
        stage->SetFocused(false);
        stage->SetFocused(true);
        Run();
    }
    Lines Heard() { return std::exchange(heard, {}); }

    FaultyStore* store = nullptr;
    Ref<nvIAPMng> iap;
    Lines heard, logs;
};

TEST_F(Purchases, EachStoreSellsItsOwnProductsAndGrantsOnceAcrossARestart) {
    struct Case {
        const char *platform, *product;
        bool storeKit2;
    };
    for (const auto [platform, product, storeKit2] : {Case{"android", "play.gems"},
                                                      {"onestore", "one.gems"},
                                                      {"ios", "apple.gems", true},
                                                      {"ios", "apple.gems", false}}) {
        SCOPED_TRACE(platform);
        Settings::Set("device.platform", platform);
        Settings::Set("standins.store.storeKit2", storeKit2);
        Start();
        EXPECT_EQ(iap->GetProductFromItem("gems"), product);
        EXPECT_EQ(iap->GetItemFromProduct("play.coins"), "coins");
        std::string token;
        store->OnPurchasePending.Subscribe(&listener, [&](const StoreOrder& order) { token = order.TransactionId; });
        store->LosesConfirmations = true;
        Buy("gems");
        EXPECT_THAT(Heard(), ElementsAre("grant gems", "OK gems"));

        logs.clear();
        Start();
        EXPECT_THAT(Heard(), IsEmpty());
        EXPECT_THAT(logs, Contains("$중복지급 [gems] - " + token.substr(token.size() - 8)));
        EXPECT_THAT(logs, Not(Contains(HasSubstr(token))));
        EXPECT_THAT(Calls<Store>("confirm"), ElementsAre("confirm gems"));
    }
}

TEST_F(Purchases, WhatCannotStartOrIsRefusedFails) {
    Start(false);
    Buy("gems");
    iap->Init();
    Run(0.5f);
    Buy("gone");
    Buy("free");
    iap->SetCheckConsume([](Text item, bool) { return item != "coins"; });
    Buy("coins");
    Settings::Set("standins.store.outcome", "fail");
    iap->Purchase("gems");
    Buy("noads");
    EXPECT_THAT(Heard(), ElementsAre("Failed gems", "Failed gone", "Failed free", "Failed coins", "Failed noads",
                                     "Failed gems"));
    EXPECT_THAT(Calls<Store>("purchase"), ElementsAre("purchase gems"));
}

TEST_F(Purchases, APaidOrderThatCannotBeGrantedWaitsForTheNextFetch) {
    for (const bool unreadable : {true, false}) {
        Settings::Set("standins.store.currency", unreadable ? "USD" : "");
        Start();
        store->Unreadable = unreadable;
        Buy("gems");
        EXPECT_THAT(Heard(), ElementsAre("Failed gems"));
        EXPECT_THAT(Calls<Store>("confirm"), IsEmpty());

        Settings::Set("standins.store.currency", "USD");
        Sell(false);
        Start();
        ComeBack();
        EXPECT_THAT(Heard(), IsEmpty());
        EXPECT_THAT(Calls<Store>("confirm"), IsEmpty());

        Sell(true);
        Start();
        ComeBack();
        EXPECT_THAT(Heard(), ElementsAre("restore gems"));
    }
}

TEST_F(Purchases, APaidOrderIsConfirmedOnlyOnceItsGrantIsOnTheDisk) {
    for (const bool killed : {false, true}) {
        SCOPED_TRACE(killed ? "killed" : "running on");
        Start();
        {
            // The store keeps its few bytes; the save cannot grow.
            const FullDisk full(2048);
            Buy("gems");
            EXPECT_THAT(Heard(), ElementsAre("grant gems", "OK gems"));
            ComeBack();
            EXPECT_THAT(Heard(), IsEmpty());
            EXPECT_THAT(Calls<Store>("confirm"), IsEmpty());
            if (killed) stage.reset();
        }
        if (killed) {
            Start();
            EXPECT_THAT(Heard(), ElementsAre("restore gems"));
        } else {
            ComeBack();
            EXPECT_THAT(Heard(), IsEmpty());
        }
        EXPECT_THAT(Calls<Store>("confirm"), ElementsAre("confirm gems"));
        Start();
        ComeBack();
        EXPECT_THAT(Heard(), IsEmpty());
        EXPECT_THAT(Calls<Store>("confirm"), IsEmpty());
    }
}

TEST_F(Purchases, ADeferredOrderArrivesLaterAndDoesNotAnswerAnotherPurchase) {
    Settings::Set("standins.store.outcome", "ask");
    Start();
    Buy("gems");
    Run(0.5f);
    Tap("Defer");
    EXPECT_THAT(Heard(), ElementsAre("Deferred gems"));
    Start();
    EXPECT_TRUE(iap->IsDeferredWait());

    SystemClock::Advance(61);
    Buy("coins");
    store->FetchPurchases();
    Run(0.5f);
    EXPECT_THAT(Heard(), ElementsAre("restore gems"));
    EXPECT_FALSE(iap->IsDeferredWait());
    Tap("Pay");
    EXPECT_THAT(Heard(), ElementsAre("grant coins", "OK coins"));

    Buy("coins");
    Input::FeedBack();
    Run();
    EXPECT_THAT(Heard(), ElementsAre("Failed coins"));
}

TEST_F(Purchases, WhatIsOwnedForGoodIsAnnouncedOnceARunAndWhenBoughtAgain) {
    Start();
    Buy("noads");
    Heard();
    Start();
    ComeBack();
    EXPECT_THAT(Heard(), ElementsAre("restore noads"));
    Buy("noads");
    EXPECT_THAT(Heard(), ElementsAre("Failed noads", "restore noads"));
}

TEST_F(Purchases, PricesAreCachedAndWrittenForTheLanguage) {
    Start();
    Start(false);
    EXPECT_EQ(iap->GetLocalizedPrice("gems"), "$0.99");
    EXPECT_EQ(iap->GetLocalizedPriceString("gems"), "0");

    struct Case {
        const char *language, *currency, *text;
    };
    for (const auto [language, currency, text] : {Case{"Korean", "KRW", "₩1,200"},
                                                  {"French", "KRW", "1200.9 KRW"},
                                                  {"Japanese", "JPY", "¥1200.9"},
                                                  {"Korean", "USD", "$1200.9"}}) {
        Preferences::SetString("_Language", language);
        iap->SetStorePrice("gems", 1200.9, currency);
        EXPECT_EQ(iap->GetLocalizedPrice("gems"), text);
    }

    Preferences::SetString("_IAPPrice_", "gems\t0.01\tUSD");
    Preferences::Save();
    Start(false);
    EXPECT_EQ(iap->GetLocalizedPrice("gems"), "");
}

TEST_F(Purchases, TheStoreWritesItsPricesForThePlayersLocaleAndKeepsTheirNumber) {
    Start(false);
    Preferences::SetString("_Language", "French");
    iap->Init();
    Run(0.5f);
    EXPECT_EQ(iap->GetLocalizedPrice("gems", true), "0,99\u00a0$");
    const nvIAPLocalizedPrice* price = iap->GetLocalize("gems");
    ASSERT_NE(price, nullptr);
    EXPECT_EQ(price->localizedPrice, 0.99);
    EXPECT_EQ(price->isoCurrencyCode, "USD");
    Buy("gems");
    EXPECT_THAT(Heard(), ElementsAre("grant gems", "OK gems"));

    struct Case {
        double price;
        const char *currency, *language, *text;
    };
    for (const auto [amount, currency, language, text] : {Case{5.99, "USD", "English", "$5.99"},
                                                          {1234.5, "USD", "Russian", "1\u00a0234,50\u00a0$"},
                                                          {1234.5, "EUR", "German", "1.234,50\u00a0€"},
                                                          {1200, "KRW", "Korean", "₩1,200"},
                                                          {5.99, "CHF", "Portuguese", "CHF\u00a05,99"},
                                                          {5.99, "USD", "Arabic", "5.99\u00a0$"}}) {
        EXPECT_EQ(StandInStore::PriceText(amount, currency, language), text) << language;
    }
}

using ExternalPurchases = OnlineTest;

TEST_F(ExternalPurchases, AreDeliveredInOrderAndListedUntilFinished) {
    using enum nvCratelinkPurchasedState;
    const std::string account =
        backend::CreatePurchase(db, {"ann", "tea", "Tea & cake, 100%", "gold:10,star:2", 1500, 3});
    backend::CreatePurchase(db, {"ann", "bun", "Bun", "gold:1"});
    Launch("<nvCratelinkMng/>");
    const Ref<nvCratelinkMng> shop = nvCratelinkMng::inst();
    std::vector<nvCratelinkPurchasedState> states;
    const auto list = [&](Text user, Text xid) {
        shop->Init(user, 3, xid, [&](nvCratelinkPurchasedState state) { states.push_back(state); });
        Run();
    };
    list("ann", " ");
    list("bob", nvCratelinkMng::crypt64encode(account));
    list("ann", nvCratelinkMng::crypt64encode(account));
    EXPECT_THAT(states, ElementsAre(IDNotFound, Logout, PurchasedOK));
    EXPECT_EQ(shop->GetDisplayID(), account);

    const auto first = shop->GetSKU();
    EXPECT_EQ(first->Title(), "Tea & cake, 100%");
    EXPECT_EQ(first->Amount(), 4500);
    Lines granted;
    const auto grant = [&](nvCratelinkConsumeState, const std::vector<nvCratelinkItem>& items) {
        for (const auto& item : items) granted.push_back(Format("{0}:{1}", item.Item(), item.Num()));
    };
    shop->Consume(shop->GetSKUList().at(1), {}, grant);
    shop->Consume(first, {{"i1", "5"}}, grant);
    Run();
    EXPECT_THAT(granted, ElementsAre("gold:10", "star:2"));
    shop->Finish(first);
    shop->CheckSKUList();
    Run();
    ASSERT_EQ(shop->GetSKUList().size(), 1);
    EXPECT_EQ(shop->GetSKU()->SKU(), "bun");

    EXPECT_EQ(nvCratelinkSKU::Parse("a,b,c"), nullptr);
    EXPECT_EQ(nvCratelinkMng::ParseItemList(nvCratelinkMng::crypt64encode("gold,star:2")).size(), 1);
    EXPECT_FALSE(shop->parseQueryString("q=" + nvCratelinkMng::crypt64encode("result=NoPayment") + "&hkey=0"));
}

/// Two deliveries of one product asked for at once hand it over once.
TEST_F(ExternalPurchases, OneProductAskedForTwiceAtOnceIsHandedOverOnce) {
    const std::string account = backend::CreatePurchase(db, {"ann", "tea", "Tea", "gold:10"});
    Launch("<nvCratelinkMng/>");
    const Ref<nvCratelinkMng> shop = nvCratelinkMng::inst();
    shop->Init("ann", 3, nvCratelinkMng::crypt64encode(account), {});
    Run();
    int granted = 0;
    const auto grant = [&](nvCratelinkConsumeState state, const std::vector<nvCratelinkItem>& items) {
        if (state != nvCratelinkConsumeState::ConsumeOK) return;
        for (const auto& item : items) granted += item.Num();
    };
    const auto product = shop->GetSKU();
    shop->Consume(product, {}, grant);
    shop->Consume(product, {}, grant);
    Run();
    EXPECT_EQ(granted, 10);
}

TEST_F(ExternalPurchases, AreGrantedOnceWhenTheGameEndsBeforeFinishingOrTheirReplyIsLost) {
    const std::string account = backend::CreatePurchase(db, {"ann", "tea", "Tea", "gold:10"});
    backend::CreatePurchase(db, {"ann", "bun", "Bun", "gold:1"});
    const std::string xid = nvCratelinkMng::crypt64encode(account);
    const auto gold = [] { return nvEncryptDBMng::GetDB("Game")->GetInt("gold"); };
    const auto start = [&] {
        Launch("<nvCratelinkMng/>");
        nvCratelinkMng::inst()->Init("ann", 3, xid, {});
        Run();
        return nvCratelinkMng::inst();
    };
    // The game grants and saves, and ends before it can finish.
    const auto grantAndEnd = [&](nvCratelinkConsumeState state, const std::vector<nvCratelinkItem>& items) {
        if (state != nvCratelinkConsumeState::ConsumeOK) return;
        nvEncryptDB& game = *nvEncryptDBMng::GetDB("Game");
        for (const auto& item : items) game.SetInt("gold", game.GetInt("gold") + item.Num());
        game.Save(true);
    };

    Ref<nvCratelinkMng> shop = start();
    shop->Consume(shop->GetSKU(), {}, grantAndEnd);
    Run();
    EXPECT_EQ(gold(), 10);
    // The bun was handed over, but its reply never came.
    db.Run("UPDATE purchases SET state = 'consumed' WHERE sku = 'bun'");

    shop = start();
    ASSERT_EQ(shop->GetSKUList().size(), 1);
    EXPECT_EQ(shop->GetSKU()->SKU(), "bun");
    shop->Consume(shop->GetSKU(), {}, grantAndEnd);
    Run();
    EXPECT_EQ(gold(), 11);

    shop = start();
    EXPECT_EQ(gold(), 11);
    EXPECT_FALSE(shop->IsPurchasedList());
    Run();
    const Json states = db.Run("SELECT sku, state FROM purchases ORDER BY idx");
    EXPECT_EQ(states.ToString(), R"([{"sku":"tea","state":"finished"},{"sku":"bun","state":"finished"}])");
}

}  // namespace
