#pragma once

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Json.h"
#include "engine/core/OrderedMap.h"
#include "framework/foundation/nvSingleton.h"

class nvEncryptDB;
class nvEncryptDictionary;
class nvIAPMng;

enum class nvIAPType { IAP_ANDROID, IAP_IOS, IAP_ONESTORE };

struct nvIAPItem {
    /// The id that the game uses everywhere.
    std::string Item;
    int Price = 0;
    /// The store's own id.
    std::string Product;
    bool IsConsumable = true;
    /// The whole table row.
    Json Param;
};

/// A product listed in the screen file, for a build that has no product table.
struct nvIAPProductItem {
    static void Describe(Schema<nvIAPProductItem>& schema);

    std::string Item;
    bool IsConsumable = true;
    int Price = 0;
    std::string Android, IOS, OneStore;
};

struct nvIAPLanguageLocalizedPrice {
    static void Describe(Schema<nvIAPLanguageLocalizedPrice>& schema);

    bool IsOn = true;
    std::string Language, CUR, Format;
};

struct nvIAPLocalizedPrice {
    double localizedPrice = 0;
    std::string isoCurrencyCode;
    /// The store's own text of the price in the player's locale, when it gave one in this run.
    std::string localizedPriceText;
};

/// A paid order.
struct nvIAPReceipt {
    /// One line for logs. It holds only the tail of the transaction id, which is a secret.
    std::string LogData() const;
    /// "-" for an empty id, else its last eight characters.
    static std::string Tail(const std::string& transactionId);

    std::string TransactionID, OrderNo;
    /// The item id.
    std::string ProductID;
    std::string Receipt;
    /// As fetched from the store in this run.
    double Price = 0;
    std::string CUR;
    /// As the ordered product carries them.
    double MetaPrice = 0;
    std::string MetaCUR;
    /// The table price.
    int PriceKRW = 0;
    /// False for an old order that is delivered again.
    bool IsPurchaseInProgress = false;
};

/// The half of the purchase service that knows no store: products, prices and their cache, the transactions already
/// granted, and the events that carry results to the game. Callers include nvIAPMng.h.
class nvIAPBase : public nvSingleton<nvIAPMng> {
public:
    using nvIAPItem = ::nvIAPItem;
    using nvIAPLocalizedPrice = ::nvIAPLocalizedPrice;
    using nvIAPReceipt = ::nvIAPReceipt;
    using Text = const std::string&;

    static constexpr const char* PRICE_CACHE_KEY = "_IAPPrice_";

    static void Describe(Schema<nvIAPBase>& schema);

    /// An order is known to wait for approval or payment.
    virtual bool IsDeferredWait() const { return false; }
    virtual void Init() = 0;
    /// The outcome arrives through `OnIAPPurchase`, at once for a purchase that cannot start.
    virtual void Purchase(const std::string& item) = 0;
    virtual void RestorePurchase(std::function<void(bool)> onResult) = 0;
    /// The game's say before each purchase, asked with the item id and true.
    void SetCheckConsume(std::function<bool(const std::string&, bool)> check) { m_funcCheckConsume = std::move(check); }

    // ---- Products. An unknown id gives 0, null, an empty text or "consumable".

    /// Only the first call does anything.
    void ParseIAPItemList(nvIAPType type);
    const nvIAPItem* GetItem(const std::string& item) const;
    int GetPrice(const std::string& item) const;
    bool IsConsumable(const std::string& item) const;
    std::string GetItemFromProduct(const std::string& product) const;
    std::string GetProductFromItem(const std::string& item) const;

    // ---- Prices

    bool SetStorePrice(const std::string& item, double price, const std::string& currency,
                       const std::string& text = {});
    /// Only a price that the store gave in this run.
    const nvIAPLocalizedPrice* GetLocalize(const std::string& item) const;
    /// That price as a plain number, or "0".
    std::string GetLocalizedPriceString(const std::string& item) const;
    /// The text for a button, from the store or the cache; empty when neither has a price.
    std::string GetLocalizedPrice(const std::string& item, bool convert = true) const;
    void SavePriceCache();

    // ---- Transactions already granted

    void SetRectiptEncryptDB(nvEncryptDB* store);
    /// False when the transaction is known already.
    bool AddReceipt(const std::string& item, const std::string& transactionId);
    void SetUseReceipt(const std::string& transactionId);
    bool IsUseReceipt(const std::string& transactionId) const;

    /// Raised once the store has given this run's prices, which may differ from those cached.
    Event<> OnPricesFetched;
    /// "OK", "Failed" or "Deferred", and the item: the answer to a screen's `Purchase`.
    Event<Text, Text> OnIAPPurchase;
    /// "OK", the item, and whether it is an old order: the game must grant the goods and save.
    Event<Text, Text, bool> OnIAPMainPurchase;
    /// Item, currency and price of a grant that counts as revenue; then its receipt.
    Event<Text, Text, Text> OnIAPPurchaseEvent;
    Event<const nvIAPReceipt&> OnIAPPurchaseReceipt;
    /// Item, reason, currency and price.
    Event<Text, Text, Text, double> OnIAPPurchaseFailed;
    /// A tag and a text for the server log.
    Event<Text, Text> OnIAPSendLog;
    Event<> OnStartPurchase;
    /// The store's product id of an Apple order that is delivered again.
    Event<Text> OnIAPRestorePurchase;
    Event<Text> OnIAPPurchaseDeferred;
    /// Item, transaction id, and whether it is consumable.
    Event<Text, Text, bool> OnIAPAppleTransaction;

    bool IsRivetkitLink = true;
    std::string RivetkitArrayID = "inapp";
    std::vector<nvIAPProductItem> ProductList;
    /// Later rows win.
    std::vector<nvIAPLanguageLocalizedPrice> LanguageLocalizedPrice{
        {true, "Korean", "KRW", "₩{0:n0}"}, {true, "Japanese", "JPY", "¥{0}"}, {true, "English", "USD", "${0}"}};

protected:
    void OnSingletonAwake() override { loadPriceCache(); }
    void notifyPurchase(const std::string& result, const std::string& item) { OnIAPPurchase.Raise(result, item); }

    OrderedMap<std::string, nvIAPItem> m_dicItem;
    std::function<bool(const std::string&, bool)> m_funcCheckConsume;

private:
    struct Transaction {
        std::string Item;
        bool IsUsed = false;
    };

    void AddItem(const nvIAPProductItem& listed, nvIAPType type, const Json& row);
    void loadPriceCache();

    bool m_bParsed = false;
    /// From the store's product id to the item id.
    OrderedMap<std::string, std::string> m_dicProduct;
    std::map<std::string, nvIAPLocalizedPrice> m_dicLocalizedPrice;
    std::set<std::string> m_setStorePrice;
    std::map<std::string, Transaction> m_dicReceipt;
    std::shared_ptr<nvEncryptDictionary> x_dicReceipt;
};
