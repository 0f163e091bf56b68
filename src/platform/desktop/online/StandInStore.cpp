#include "platform/desktop/online/StandInStore.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Codecs.h"
#include "engine/core/Crypto.h"
#include "engine/core/Format.h"
#include "engine/io/Preferences.h"
#include "engine/io/SystemClock.h"
#include "platform/Device.h"
#include "platform/Platform.h"
#include "platform/desktop/online/StandInSheet.h"

PLATFORM_SERVICE(Store, StandInStore);

namespace {

int64_t Now() {
    return SystemClock::TrueUtcNow().EpochSeconds();
}

/// How a language's usual locale writes an amount of money.
struct MoneyForm {
    const char* group = ",";
    const char* decimal = ".";
    /// The currency's sign after the number, parted by a no-break space.
    bool signAfter = false;
};

MoneyForm MoneyFormOf(std::string_view language) {
    static constexpr const char* kNoBreakSpace = "\u00a0";
    if (language == "French" || language == "Russian") return {kNoBreakSpace, ",", true};
    if (language == "German" || language == "Spanish" || language == "Italian" || language == "Vietnam")
        return {".", ",", true};
    if (language == "Portuguese" || language == "Turkish" || language == "Indonesian") return {".", ","};
    if (language == "Arabic") return {",", ".", true};
    return {};
}

std::string SignOf(const std::string& currency) {
    if (currency == "USD") return "$";
    if (currency == "EUR") return "€";
    if (currency == "GBP") return "£";
    if (currency == "JPY") return "¥";
    if (currency == "KRW") return "₩";
    return currency;
}

std::string Unreachable() {
    return Platform::Get<Device>().IsOnline() ? "" : "the store cannot be reached";
}

}  // namespace

StandInStore::StandInStore() : StandIn("store"), m_orders(LoadState()) {}

void StandInStore::StartServices(const std::string& environment, Done done) {
    Record("start " + environment);
    Later([done] { done(""); });
}

void StandInStore::Connect(Done done) {
    Record("connect");
    Later([done] { done(Unreachable()); });
}

std::string StandInStore::PriceText(double price, const std::string& currency, const std::string& language) {
    const MoneyForm form = MoneyFormOf(language);
    // Won and yen have no fraction; the others have cents.
    const bool whole = currency == "KRW" || currency == "JPY";
    std::string digits = Format(whole ? "{0:0}" : "{0:0.00}", price);
    const size_t point = digits.find('.');
    std::string text = point == std::string::npos ? digits : digits.substr(0, point);
    for (int at = int(text.size()) - 3; at > 0; at -= 3) text.insert(size_t(at), form.group);
    if (point != std::string::npos) text += form.decimal + digits.substr(point + 1);
    const std::string sign = SignOf(currency);
    // A code in place of a sign stands apart from the number.
    const bool spaced = sign == currency;
    if (form.signAfter) return text + "\u00a0" + sign;
    return sign + (spaced ? "\u00a0" : "") + text;
}

void StandInStore::FetchProducts(std::vector<StoreProduct> definitions) {
    const double unit = Setting("tablePricePerUnit").AsDouble(1);
    // A store writes its prices for the device's locale: here, the player's language.
    const std::string language = Preferences::GetString("_Language", Platform::Get<Device>().SystemLanguage());
    for (StoreProduct& product : definitions) {
        product.Currency = Setting("currency").AsString();
        product.Price =
            unit > 1 ? (std::max(1.0, std::round(product.ListPrice / unit)) * 100 - 1) / 100 : product.ListPrice;
        product.PriceText = PriceText(product.Price, product.Currency, language);
    }
    Later([this, definitions] {
        if (const std::string error = Unreachable(); !error.empty()) return OnProductsFetchFailed.Raise(error);
        for (const StoreProduct& product : definitions) m_products.Set(product.Id, product);
        OnProductsFetched.Raise(definitions);
    });
}

std::optional<StoreProduct> StandInStore::FindProduct(const std::string& id) const {
    if (!m_products.Contains(id)) return std::nullopt;
    StoreProduct product = m_products.At(id);
    product.HasReceipt = HasOrder(id);
    return product;
}

bool StandInStore::HasOrder(const std::string& id) const {
    return std::ranges::any_of(m_orders.Members(),
                               [&](const Json::Member& order) { return order.second["item"].AsString() == id; });
}

void StandInStore::Purchase(const std::string& id) {
    Record("purchase " + id);
    Later([this, id] {
        const StoreProduct product = m_products.Get(id, {.Id = id});
        if (!m_products.Contains(id)) return Fail(product, "ProductUnavailable");
        if (HasOrder(id)) return Fail(product, StoreFailure::kDuplicateTransaction);

        const std::string outcome = Setting("outcome").AsString();
        if (outcome != "ask") return Settle(product, outcome);
        StandInSheet::Open("StoreSheet", product.PriceText,
                           Owned(this, [this, product](const std::string& answer) { Settle(product, answer); }));
    });
}

void StandInStore::Settle(const StoreProduct& product, const std::string& outcome) {
    if (outcome == "cancel") return Fail(product, StoreFailure::kUserCancelled);
    if (outcome != "pay" && outcome != "defer") return Fail(product, "PaymentDeclined");

    const bool deferred = outcome == "defer";
    const std::string token = Codecs::ToHex(Crypto::RandomBytes(16));
    const Json record = Json::Object({{"item", product.Id},
                                      {"token", token},
                                      {"order", "QS." + Codecs::ToHex(Crypto::RandomBytes(6))},
                                      {"approvedAt", deferred ? Now() + Setting("approveAfter").AsInt() : 0}});
    m_orders.Set(token, record);
    SaveState(m_orders);
    Record((deferred ? "deferred " : "paid ") + product.Id);
    (deferred ? OnPurchaseDeferred : OnPurchasePending).Raise(OrderOf(record));
}

void StandInStore::Fail(const StoreProduct& product, const char* reason) {
    Record(Format("refused {0}: {1}", product.Id, reason));
    OnPurchaseFailed.Raise({.Product = product}, {reason, "stand-in store"});
}

void StandInStore::Confirm(const StoreOrder& order) {
    Record("confirm " + order.ItemId());
    if (!m_orders.Has(order.TransactionId)) return;
    if (order.Product && !order.Product->IsConsumable) {
        Json(m_orders[order.TransactionId]).Set("confirmed", true);
    } else {
        m_orders.Remove(order.TransactionId);
    }
    SaveState(m_orders);
    Later([this, order] { OnPurchaseConfirmed.Raise(order); });
}

void StandInStore::FetchPurchases() {
    Later([this] { ReportPurchases(false); });
}

void StandInStore::RestoreTransactions(Done done) {
    Record("restore");
    Later([this, done] {
        ReportPurchases(true);
        done(Unreachable());
    });
}

void StandInStore::ReportPurchases(bool restoring) {
    if (const std::string error = Unreachable(); !error.empty()) {
        return OnPurchasesFetchFailed.Raise({"PurchasingUnavailable", error});
    }
    StorePurchases purchases;
    for (const auto& [token, record] : m_orders.Members()) {
        auto& list = record["confirmed"].AsBool()            ? purchases.Confirmed
                     : record["approvedAt"].AsLong() > Now() ? purchases.Deferred
                                                             : purchases.Pending;
        list.push_back(OrderOf(record));
    }
    OnPurchasesFetched.Raise(purchases);
    if (!m_processPending && !restoring) return;
    for (const StoreOrder& order : purchases.Pending) OnPurchasePending.Raise(order);
}

StoreOrder StandInStore::OrderOf(const Json& record) const {
    return {FindProduct(record["item"].AsString()), record["token"].AsString(), record.ToString()};
}

std::vector<ReceiptEntry> StandInStore::ReadReceipt(const StoreOrder& order) const {
    const Json record = Json::Parse(order.Receipt);
    if (!record.Has("token")) throw std::runtime_error("the receipt is damaged");
    return {{Platform::Get<Device>().IsApple() ? ReceiptEntry::Kind::Apple : ReceiptEntry::Kind::GooglePlay,
             record["token"].AsString(), record["order"].AsString(),
             record["approvedAt"].AsLong() > Now() ? ReceiptEntry::State::Deferred : ReceiptEntry::State::Purchased}};
}
