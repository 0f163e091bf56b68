#pragma once

#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Event.h"

struct StoreProduct {
    /// The game's item id.
    std::string Id;
    std::string StoreSpecificId;
    bool IsConsumable = true;
    /// The product table's price. Only a store that has no catalogue of its own looks at it.
    int ListPrice = 0;

    // Filled in by the store.
    double Price = 0;
    std::string Currency;
    /// The price as the store writes it for the player's locale ("5,99 $" in French): what a shop shows. Purchases and
    /// receipts go by `Price` and `Currency`.
    std::string PriceText;
    bool HasReceipt = false;
};

struct StoreOrder {
    std::optional<StoreProduct> Product;
    std::string TransactionId;
    std::string Receipt;

    std::string ItemId() const { return Product ? Product->Id : std::string(); }
};

struct StorePurchases {
    std::vector<StoreOrder> Confirmed, Pending, Deferred;
};

struct StoreFailure {
    static constexpr const char* kDuplicateTransaction = "DuplicateTransaction";
    static constexpr const char* kUserCancelled = "UserCancelled";

    std::string Reason;
    std::string Details;
};

struct ReceiptEntry {
    enum class Kind { GooglePlay, Apple, Unknown };
    enum class State { Purchased = 0, Cancelled = 1, Refunded = 2, Deferred = 4 };

    Kind Issuer = Kind::Unknown;
    /// Google Play's purchase token, or Apple's transaction id.
    std::string TransactionId;
    std::string OrderId;
    State PurchaseState = State::Purchased;
};

struct ReceiptNotSupported : std::runtime_error {
    ReceiptNotSupported() : std::runtime_error("this platform cannot read receipts") {}
};

/// The platform's store. Every answer comes on the main thread, in a later frame. A paid order is reported as pending
/// at every fetch until it is confirmed.
class Store {
public:
    /// Receives an empty text on success.
    using Done = std::function<void(const std::string& error)>;

    virtual ~Store() = default;

    virtual void StartServices(const std::string& environment, Done done) = 0;
    virtual void ProcessPendingOrdersOnFetch(bool process) = 0;
    virtual void Connect(Done done) = 0;

    virtual std::vector<StoreProduct> DefaultCatalog() const = 0;
    virtual void FetchProducts(std::vector<StoreProduct> definitions) = 0;
    virtual std::optional<StoreProduct> FindProduct(const std::string& id) const = 0;

    virtual void FetchPurchases() = 0;
    virtual void Purchase(const std::string& id) = 0;
    virtual void Confirm(const StoreOrder& order) = 0;
    virtual void RestoreTransactions(Done done) = 0;

    /// Throws `ReceiptNotSupported`, or another std::exception for a receipt that cannot be read.
    virtual std::vector<ReceiptEntry> ReadReceipt(const StoreOrder& order) const = 0;
    virtual bool UsesStoreKit2() const = 0;

    Event<const std::string&> OnDisconnected;
    Event<const std::vector<StoreProduct>&> OnProductsFetched;
    Event<const std::string&> OnProductsFetchFailed;
    Event<const StorePurchases&> OnPurchasesFetched;
    Event<const StoreFailure&> OnPurchasesFetchFailed;
    Event<const StoreOrder&> OnPurchasePending, OnPurchaseConfirmed, OnPurchaseDeferred;
    Event<const StoreOrder&, const StoreFailure&> OnPurchaseFailed;
};
