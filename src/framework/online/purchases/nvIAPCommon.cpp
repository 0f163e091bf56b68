#include <algorithm>

#include "engine/core/Format.h"
#include "engine/io/Preferences.h"
#include "framework/foundation/stores/nvEncryptDBMng.h"
#include "framework/online/nvNetwork.h"
#include "framework/online/purchases/nvIAPMng.h"
#include "platform/Device.h"
#include "platform/Platform.h"
#include "platform/Store.h"

REGISTER_COMPONENT(nvIAPCommon, nvIAPBase);
REGISTER_COMPONENT(nvIAPMng, nvIAPCommon);
REGISTER_COMPONENT(nvIAPStandAlone, nvIAPMng);

namespace {

nvIAPType StoreColumn() {
    const Device& device = Platform::Get<Device>();
    if (device.IsIPhone()) return nvIAPType::IAP_IOS;
    return device.IsSecondStore() ? nvIAPType::IAP_ONESTORE : nvIAPType::IAP_ANDROID;
}

}  // namespace

void nvIAPCommon::Describe(Schema<nvIAPCommon>& schema) {
    schema.Field("environment", &nvIAPCommon::environment)
        .Handler("RestoreButtonClick", &nvIAPCommon::RestoreButtonClick);
}

// ---- Connecting

void nvIAPCommon::Start() {
    m_bDeferredWait = Preferences::GetInt(DEFERRED_WAIT_KEY) == 1;
    const auto onStarted = [this](const std::string& error) {
        if (error.empty()) return Init();
        Log::Warning("[IAP] EngineServices init failed: {}", error);
        TraceWhileWaiting("서비스실패", error);
    };
    Platform::Get<Store>().StartServices(environment, Owned(this, onStarted));
}

void nvIAPCommon::Init() {
    if (m_nRefInit > 0 && --m_nRefInit == 0) InitializePurchasing();
}

void nvIAPCommon::InitializePurchasing() {
    m_IsGooglePlayStoreSelected = Platform::Get<Device>().IsAndroid();
    SetRectiptEncryptDB(nvEncryptDBMng::GetDB("_IAP_"));

    Store& store = Platform::Get<Store>();
    m_StoreController = &store;
    store.OnPurchasePending.Subscribe(this, &nvIAPCommon::OnPurchasePending);
    store.OnPurchaseDeferred.Subscribe(this, &nvIAPCommon::OnPurchaseDeferred);
    store.OnPurchaseFailed.Subscribe(this, &nvIAPCommon::OnPurchaseFailed);
    store.OnProductsFetched.Subscribe(this, &nvIAPCommon::OnProductsFetched);
    store.OnPurchasesFetched.Subscribe(this, &nvIAPCommon::OnPurchasesFetched);
    store.OnDisconnected.Subscribe(this, [](Text message) { Log::Info("[IAP] Billing disconnected! {}", message); });
    store.OnProductsFetchFailed.Subscribe(this, [this](Text reason) {
        Log::Info("[IAP] No products available for purchase! {}", reason);
        TraceWhileWaiting("상품실패", reason);
    });
    store.OnPurchasesFetchFailed.Subscribe(this, [this](const StoreFailure& failure) {
        Log::Info("[IAP] Purchases fetch failed: {}", failure.Details);
        TraceWhileWaiting("조회실패", Format("({0}) {1} {2}", m_sFetchFrom, failure.Reason, failure.Details));
    });
    store.ProcessPendingOrdersOnFetch(true);

    Log::Debug("[IAP] StoreController.Connect");
    store.Connect(Owned(this, [this](const std::string& error) {
        if (error.empty()) return FetchProducts();
        Log::Info("[IAP] Billing failed to initialize! {}", error);
        TraceWhileWaiting("연결실패", error);
    }));
}

// ---- Fetching

void nvIAPCommon::FetchProducts() {
    OrderedMap<std::string, StoreProduct> products;
    for (const StoreProduct& product : m_StoreController->DefaultCatalog()) products.TryAdd(product.Id, product);
    ParseIAPItemList(StoreColumn());
    for (const auto& [id, item] : m_dicItem) products.TryAdd(id, {id, item.Product, item.IsConsumable, item.Price});
    m_StoreController->FetchProducts(products.Values());
}

void nvIAPCommon::OnProductsFetched(const std::vector<StoreProduct>& products) {
    for (const StoreProduct& product : products)
        SetStorePrice(product.Id, product.Price, product.Currency, product.PriceText);
    SavePriceCache();
    OnPricesFetched.Raise();
    FetchPurchases("시작");
    m_bConnected = true;
}

void nvIAPCommon::OnApplicationFocus(bool focused) {
    if (!focused) return;
    if (m_bConnected && !m_PurchaseInProgress) return FetchPurchases("복귀");
    TraceWhileWaiting("복귀건너뜀", Format("연결={0} 결제중={1}", m_bConnected, m_PurchaseInProgress.has_value()));
}

void nvIAPCommon::FetchPurchases(const char* from) {
    m_sFetchFrom = from;
    m_StoreController->FetchPurchases();
}

void nvIAPCommon::OnPurchasesFetched(const StorePurchases& purchases) {
    TracePurchases(purchases);
    for (const StoreOrder& order : purchases.Confirmed) {
        if (order.Product && !order.Product->IsConsumable && m_restoredThisSession.insert(order.ItemId()).second) {
            OnIAPMainPurchase.Raise("OK", order.ItemId(), true);
        }
    }
}

void nvIAPCommon::TracePurchases(const StorePurchases& purchases) {
    if (purchases.Pending.empty() && purchases.Deferred.empty() && !m_bDeferredWait) return;
    std::string orders;
    const auto list = [&](const char* mark, const std::vector<StoreOrder>& open) {
        for (const StoreOrder& order : open)
            orders += mark + order.ItemId() + "/" + nvIAPReceipt::Tail(order.TransactionId);
    };
    list(" P:", purchases.Pending);
    list(" D:", purchases.Deferred);
    Trace("조회", Format("({0}) 확정={1} 미확정={2} 대기={3}{4}", m_sFetchFrom, purchases.Confirmed.size(),
                         purchases.Pending.size(), purchases.Deferred.size(), orders));
    setDeferredWait(!purchases.Deferred.empty());
}

// ---- Buying and restoring

void nvIAPCommon::Purchase(const std::string& item) {
    if (!CanPurchase(item)) return notifyPurchase("Failed", item);
    OnStartPurchase.Raise();
    m_PurchaseInProgress = item;
    m_StoreController->Purchase(item);
}

bool nvIAPCommon::CanPurchase(const std::string& item) {
    if (!nvNetwork::IsAvailable()) return false;
    if (m_PurchaseInProgress) {
        Log::Info("Please wait, purchase in progress");
    } else if (!m_StoreController) {
        Log::Warning("Purchasing is not initialized");
    } else if (!m_StoreController->FindProduct(item)) {
        Log::Warning("No product has id {}", item);
    } else {
        return !m_funcCheckConsume || m_funcCheckConsume(item, true);
    }
    return false;
}

void nvIAPCommon::RestorePurchase(std::function<void(bool)> onResult) {
    if (!m_StoreController || !Platform::Get<Device>().IsIPhone()) return;
    m_StoreController->RestoreTransactions(Owned(this, [onResult](const std::string& error) {
        if (onResult) onResult(error.empty());
    }));
}

void nvIAPCommon::RestoreButtonClick() {
    if (!m_StoreController || m_IsSamsungAppsStoreSelected) return;
    m_StoreController->RestoreTransactions(
        [](const std::string& error) { Log::Info("Transactions restored.{}", ToText(error.empty())); });
}

bool nvIAPCommon::NeedRestoreButton() const {
    const Device& device = Platform::Get<Device>();
    return device.IsApple() || device.Runtime() == RuntimePlatform::WindowsStore || m_IsSamsungAppsStoreSelected;
}

bool nvIAPCommon::HadPurchased(const std::string& item) const {
    const auto product = m_StoreController ? m_StoreController->FindProduct(item) : std::nullopt;
    return product && product->HasReceipt;
}

// ---- Following deferred orders

void nvIAPCommon::Trace(const std::string& step, const std::string& detail) {
    SendLog("$지연추적", step + " " + detail);
}

void nvIAPCommon::TraceWhileWaiting(const std::string& step, const std::string& detail) {
    if (m_bDeferredWait) Trace(step, detail);
}

void nvIAPCommon::setDeferredWait(bool waiting) {
    if (std::exchange(m_bDeferredWait, waiting) == waiting) return;
    Preferences::SetInt(DEFERRED_WAIT_KEY, waiting ? 1 : 0);
    Preferences::Save();
}
