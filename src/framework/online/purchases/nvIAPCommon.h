#pragma once

#include <optional>

#include "framework/online/purchases/nvIAPBase.h"

class Store;
struct StoreFailure;
struct StoreOrder;
struct StoreProduct;
struct StorePurchases;

/// Buys through the platform's store, and turns every order that the store reports into the results of `nvIAPBase`.
/// A paid order is confirmed only once it has been granted, and is granted only once.
class nvIAPCommon : public nvIAPBase {
public:
    static constexpr const char* DEFERRED_WAIT_KEY = "IAP_DeferredWait";

    static void Describe(Schema<nvIAPCommon>& schema);

    /// Says that the game is ready for grants. The store connects once its own services have started as well.
    void Init() override;
    void Purchase(const std::string& item) override;
    /// On iPhone only; elsewhere the callback is never called.
    void RestorePurchase(std::function<void(bool)> onResult) override;
    bool IsDeferredWait() const override { return m_bDeferredWait; }

    void RestoreButtonClick();
    bool NeedRestoreButton() const;
    bool HadPurchased(const std::string& item) const;
    bool IsPurchasedItem(const std::string&) const { return false; }

    std::string environment = "production";

protected:
    nvIAPCommon() = default;

    void Start() override;
    void OnApplicationFocus(bool focused) override;

private:
    /// What becomes of a pending order.
    enum class Verdict { Confirm, LeavePending };

    // ---- Connecting and fetching (nvIAPCommon.cpp)

    void InitializePurchasing();
    void FetchProducts();
    void OnProductsFetched(const std::vector<StoreProduct>& products);
    void FetchPurchases(const char* from);
    void OnPurchasesFetched(const StorePurchases& purchases);
    void TracePurchases(const StorePurchases& purchases);
    bool CanPurchase(const std::string& item);

    void SendLog(const std::string& tag, const std::string& text) { OnIAPSendLog.Raise(tag, text); }
    void Trace(const std::string& step, const std::string& detail);
    void TraceWhileWaiting(const std::string& step, const std::string& detail);
    void setDeferredWait(bool waiting);

    // ---- Orders (nvIAPCommon.Orders.cpp)

    void OnPurchasePending(const StoreOrder& order);
    Verdict HandleStoreKit2Order(const StoreOrder& order);
    Verdict HandleReceipt(const StoreOrder& order);
    nvIAPReceipt MakeReceipt(const StoreOrder& order, const std::string& transactionId, const std::string& orderNo);
    /// A granted order is confirmed only once its grant is on the disk: the store would forget it, and a process that
    /// ended before the next save would lose it. Otherwise it stays pending, and comes again at the next fetch or
    /// start.
    Verdict Grant(nvIAPReceipt receipt);
    Verdict SavedVerdict();
    void OnPurchaseDeferred(const StoreOrder& order);
    void purchaseDeferred(const std::string& item);
    void OnPurchaseFailed(const StoreOrder& order, const StoreFailure& failure);
    /// Whether an order of this item answers the purchase in progress, which then ends.
    bool EndPurchase(const std::string& item);
    /// Gives a result, unless a screen is waiting for that of another item.
    void Answer(const std::string& result, const std::string& item);

    Store* m_StoreController = nullptr;
    int m_nRefInit = 2;
    bool m_IsGooglePlayStoreSelected = false;
    bool m_IsSamsungAppsStoreSelected = false;
    bool m_bConnected = false;
    bool m_bDeferredWait = false;
    /// The item whose purchase awaits the store's answer.
    std::optional<std::string> m_PurchaseInProgress;
    std::set<std::string> m_restoredThisSession;
    std::string m_sFetchFrom;
};
