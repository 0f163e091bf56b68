#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/io/Wire.h"
#include "framework/foundation/nvSingleton.h"
#include "framework/online/nvNetwork.h"

enum class nvCratelinkPurchasedState { PurchasedOK, NoPayment, IDNotFound, ServerError, ResultError, Logout };
enum class nvCratelinkConsumeState { ConsumeOK, ServerError, ResultError };
enum class nvCratelinkCheckIDState { NewID, CheckOK, ResultError, ServerError };

/// One item line of a product, held scrambled.
class nvCratelinkItem {
public:
    nvCratelinkItem(std::string_view item, std::string_view count);

    std::string Item() const;
    int Num() const;

private:
    std::string encryptItem, encryptNum;
};

/// A paid product that waits for delivery, held scrambled as the service sent it.
class nvCratelinkSKU {
public:
    /// Null for a text with fewer than eight fields.
    static std::shared_ptr<nvCratelinkSKU> Parse(std::string_view text);

    std::string Idx() const;
    std::string OrderNo() const;
    std::string SKU() const;
    std::string Title() const;
    int Price() const;
    int Quantity() const;
    int Amount() const;
    const std::vector<nvCratelinkItem>& ItemList() const { return itemList; }

    const std::string& EncryptIdx() const { return encryptIdx; }
    const std::string& EncryptOrderNo() const { return encryptOrderNo; }
    const std::string& EncryptSku() const { return encryptSKU; }
    const std::string& EncryptQuantity() const { return encryptQuantity; }

    std::string HKey;

private:
    std::string encryptIdx, encryptOrderNo, encryptSKU, encryptPrice, encryptQuantity, encryptTitle;
    std::vector<nvCratelinkItem> itemList;
};

/// The client of the service that delivers what a player bought outside the game. Products go one at a time:
/// `Consume` fetches the items, the game grants them, and `Finish` says that it has.
///
/// The service hands a consumed product over again until it hears `Finish`, so that one whose reply was lost still
/// arrives. The device therefore marks each product that it grants, in the same save as the grant: a marked product
/// that the service lists or hands over again is finished without a second grant.
class nvCratelinkMng : public nvSingleton<nvCratelinkMng> {
public:
    using Product = std::shared_ptr<nvCratelinkSKU>;
    using Consumed = std::function<void(nvCratelinkConsumeState, const std::vector<nvCratelinkItem>&)>;

    static void Describe(Schema<nvCratelinkMng>& schema);

    /// Asks what waits for the linked account. The callback also hears every later `CheckSKUList`.
    void Init(const std::string& userId, int level, const std::string& xid,
              std::function<void(nvCratelinkPurchasedState)> onList);
    void CheckSKUList();
    bool IsPurchasedList() const { return !m_listSKU.empty(); }
    Product GetSKU() const { return m_listSKU.empty() ? nullptr : m_listSKU.front(); }
    const std::vector<Product>& GetSKUList() const { return m_listSKU; }

    /// Only for the first waiting product, which leaves the list whatever the answer.
    void Consume(Product product, Wire::Fields extra, Consumed onResult);
    void Finish(const Product& product);
    /// Whether this device has granted the product already.
    static bool IsGranted(const nvCratelinkSKU& product);
    /// Links an account, or confirms the linked one. Answers with the xid in its scrambled form.
    void CheckID(const std::string& nickname,
                 std::function<void(nvCratelinkCheckIDState, const std::string&)> onResult);

    bool IsXID() const;
    /// Empty when no account is linked.
    std::string GetDisplayID() const;
    void SetUserID(const std::string& userId) { m_sUID = userId; }
    void SetXID(const std::string& xid) { m_sXID = xid; }
    const std::string& GetGEO() const { return m_sGEO; }
    const std::string& GetCountryCode() const { return m_sCC; }
    const std::string& GetOS() const { return m_sOS; }

    static std::string crypt64encode(std::string_view text);
    static std::string crypt64decode(std::string_view text);
    /// Lines without a ":" are skipped.
    static std::vector<nvCratelinkItem> ParseItemList(std::string_view scrambled);
    /// The reply's fields; nothing unless its signature is right.
    std::optional<Wire::Fields> parseQueryString(const HttpReply& reply) const;

    /// Empty ones are taken from the settings.
    std::string AppID, ServerURL;

protected:
    void OnSingletonAwake() override;

private:
    /// Gets the fields of a good reply, which has a "result", or none at all.
    using Handler = std::function<void(const Wire::Fields&)>;

    static int64_t timestamp();
    void postHTTP(Wire::Fields fields, Handler handler);
    void OnRecvList(const Wire::Fields& reply);
    /// Finishes a product that this device has granted, once the grant and its mark are on the disk.
    void FinishOnceSaved(const Product& product);
    /// Drops the marks of products that the service no longer lists: it has heard their `Finish`.
    void ForgetFinished(const std::vector<Product>& listed);

    std::string m_sServerURL, m_sGEO, m_sCC, m_sOS;
    std::string m_sUID;
    int m_nULv = 0;
    std::string m_sXID;
    std::vector<Product> m_listSKU;
    std::function<void(nvCratelinkPurchasedState)> m_actSKUList;
};
