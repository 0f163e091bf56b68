#pragma once

#include "engine/core/OrderedMap.h"
#include "platform/Store.h"
#include "platform/desktop/online/StandIn.h"

/// A store that charges nothing. It sells whatever it is asked for at a price derived from the product table's, and
/// keeps its orders in a file: an unconfirmed one comes back at every fetch, also after a restart.
class StandInStore : public Store, public StandIn {
public:
    StandInStore();

    void StartServices(const std::string& environment, Done done) override;
    void ProcessPendingOrdersOnFetch(bool process) override { m_processPending = process; }
    void Connect(Done done) override;

    std::vector<StoreProduct> DefaultCatalog() const override { return {}; }
    void FetchProducts(std::vector<StoreProduct> definitions) override;
    std::optional<StoreProduct> FindProduct(const std::string& id) const override;

    void FetchPurchases() override;
    void Purchase(const std::string& id) override;
    void Confirm(const StoreOrder& order) override;
    void RestoreTransactions(Done done) override;

    std::vector<ReceiptEntry> ReadReceipt(const StoreOrder& order) const override;

    /// A price as a store writes it for a language's usual locale: its separators, and its currency's sign before or
    /// after the number.
    static std::string PriceText(double price, const std::string& currency, const std::string& language);
    bool UsesStoreKit2() const override { return Setting("storeKit2").AsBool(); }

private:
    void Settle(const StoreProduct& product, const std::string& outcome);
    void Fail(const StoreProduct& product, const char* reason);
    void ReportPurchases(bool restoring);
    StoreOrder OrderOf(const Json& record) const;
    bool HasOrder(const std::string& id) const;

    OrderedMap<std::string, StoreProduct> m_products;
    /// By token. A consumable's order goes when it is confirmed.
    Json m_orders;
    bool m_processPending = false;
};
