#include "engine/core/Format.h"
#include "engine/core/Strings.h"
#include "framework/foundation/stores/nvEncryptDBMng.h"
#include "framework/online/marketing/nvAFlyerMng.h"
#include "framework/online/purchases/nvCratelinkMng.h"
#include "framework/online/purchases/nvIAPMng.h"
#include "framework/services/language/nvLangMng.h"
#include "game/board/uiMerge/uiMerge.h"
#include "game/player/Player/Player.h"
#include "game/shell/Main/Main.State.h"
#include "game/shops/uiBuyConfirm2.h"
#include "game/tables/GameDataManager.h"
#include "game/tables/shops/ProductTables.h"
#include "game/tables/system/CEncryptDataManager.h"
#include "platform/Store.h"

namespace {

/// The address of the paid products that could not be recorded when they came, parted by commas.
constexpr const char* kUnrecorded = "_IAP_:Unrecorded";

const CInAppItem* FindProduct(const std::string& productId) {
    return GameDataManager::inst()->InAppItemManager->GetInApp(productId);
}

void KeepPending(const char* reason, const std::string& productId) {
    Main::SendLog(reason, productId);
    nvEncryptDBMng::SetString(kUnrecorded, nvEncryptDBMng::GetString(kUnrecorded) + productId + ",");
    nvEncryptDBMng::Save();
}

bool IsRepeat(const CInAppItem& product, bool restore) {
    Player& player = *Player::inst();
    if (restore && !product.xIsConsumable.AsBool() && player.InApp_isBuy(product.ID)) return true;
    return product.ID == "pack_getall" &&
           (Main::IsClearTutorialMask(TutorialMask::AllGet_Cat_Buy) || player.InAppBuy_IsRepair(product.ID));
}

void AwaitDelivery(const CInAppItem& product) {
    if (!product.xIsConsumable.AsBool()) Player::inst()->InApp_onceBuy(product.ID);
    Player::inst()->InAppBuy_Push(product.ID);
    Main::SetRepairInApp(true);
}

void OpenRestoredRow() {
    if (!Main::IsUIVisible("Merge") || Main::MergeUI()->IsEventBoard()) return;
    if (Main::IsUIVisible("BoardExpand")) Main::GetUI("BoardExpand")->GetNode()->SendMessage("Close");
    Main::MergeUI()->CheckBoardExtend();
}

/// True if the purchase also counts in the statistics.
bool Record(const CInAppItem& product, bool restore) {
    const std::string& id = product.ID;
    if (id.starts_with("g_point") || Main::IsPlayGamesReward(id)) {
        AwaitDelivery(product);
        Main::OpenRepairInApp("main");
        return !restore && !Main::IsPlayGamesReward(id);
    }
    if (product.xIsMain.AsBool()) {
        Player::inst()->InApp_onceBuy(id);
        // Owned for good, so no screen hands it over later: it takes effect in this save.
        if (id == "noad") nvEncryptDBMng::SetInt("InApp:NoAds", 1);
        if (restore && id == "board_7extend") OpenRestoredRow();
        return !restore;
    }
    AwaitDelivery(product);
    if (!restore) return true;
    Main::IAP_TraceDeferred(
        Format("복구창열기 {0} 큐={1} 표시={2}", id, Player::inst()->InAppBuy_Cnt(id), Main::IsRepairInApp()));
    Main::OpenRepairInApp("");
    Main::IAP_TraceDeferred(Format("복구창 {0} 창={1}", id, Main::IsUIVisible("BuyConfirm2")));
    return product.xIsConsumable.AsBool();
}

void Count(const CInAppItem& product) {
    Player& player = *Player::inst();
    nvEncryptDB* store = Player::DB2;
    const int price = product.xPrice.AsInt();
    Main::EventLog(product.EventLog);
    Main::StageLog(product.StageLog);
    const int purchases = store->AddInt("InApp_buy", Main::Num1()), sum = store->AddInt("InApp_sum", price);
    player.MemSvr_Update({{"iap", std::to_string(purchases)}, {"iapSum", std::to_string(sum)}}, nullptr);
    if (store->GetInt("paying_user") < 1) {
        Main::EventLog("af_paying_user");
        store->SetInt("paying_user", 1);
    }

    std::string mark = store->GetString("IapUseMark");
    if (mark.empty() && purchases < 2) mark = "0,0";
    const std::string useStat = player.UseStat_Log(mark);
    store->SetString("IapUseMark", player.UseStat_Mark());
    player.GameLog("inapp", {{"price", std::to_string(price)},
                             {"productID", product.ID},
                             {"shopVisit", store->GetString("Shop_visit")},
                             {"useStat", useStat}});
}

void ReportRevenue(const std::string& productId, const std::string& currency, const std::string& price) {
    if (Main::IsPlayGamesReward(productId) || Player::inst()->GetLevel() <= 0) return;
    GameDataManager::inst()->EncryptDataManager->SendLog("iap", {{"990", "af_content_id"},
                                                                 {"991", productId},
                                                                 {"992", "af_currency"},
                                                                 {"993", currency},
                                                                 {"994", "af_quantity"},
                                                                 {"995", "1"},
                                                                 {"996", "af_revenue"},
                                                                 {"997", price}});
}

/// A purchase that the store refused ends with a word, so that the player knows nothing was charged.
void TellPurchaseFailed(const std::string& reason) {
    Main::StopLoading();
    Main::Alert(reason == StoreFailure::kUserCancelled ? "#BILL_CANCELLED" : "#BILL_FAILED");
}

}  // namespace

void Main::State::ConnectPurchases() {
    using Text = const std::string&;
    nvIAPMng& store = *nvIAPMng::inst();
    store.OnIAPMainPurchase.Subscribe(this, &Main::OnIAPMainPurchase);
    store.OnIAPAppleTransaction.Subscribe(this, [](Text productId, Text transactionId, bool consumable) {
        if (IsPlayGamesReward(productId) || !nvAFlyerMng::inst()) return;
        nvAFlyerMng::inst()->OnAppleTransaction(productId, transactionId, consumable);
    });
    store.OnIAPPurchaseEvent.Subscribe(this, &ReportRevenue);
    store.OnIAPPurchaseReceipt.Subscribe(this, [this](const nvIAPReceipt& receipt) {
        if (IsPlayGamesReward(receipt.ProductID)) return;
        adverts.Metica_LogPurchase(receipt.ProductID, receipt.CUR, receipt.Price, receipt.OrderNo);
    });
    store.OnIAPPurchaseFailed.Subscribe(this, [this](Text productId, Text error, Text currency, double price) {
        adverts.Metica_LogPurchaseFailed(productId, currency, price, error);
        TellPurchaseFailed(error);
    });
    store.OnIAPSendLog.Subscribe(this, &Main::SendLog);
    store.OnIAPPurchaseDeferred.Subscribe(this, [](Text) { StartLoadingText("#BILL_DELAYED", 10); });
    store.OnStartPurchase.Subscribe(this, &Main::OnClickBackground);
    store.SetCheckConsume(&Main::OnIAPCheckConsume);
}

void Main::State::StartPurchases() {
    nvIAPMng::inst()->Init();
    const std::string unrecorded = nvEncryptDBMng::GetString(kUnrecorded);
    if (unrecorded.empty()) return;
    nvEncryptDBMng::Remove(kUnrecorded);
    for (const std::string& productId : Strings::Split(unrecorded, ',', Strings::Empties::Drop))
        Main::OnIAPMainPurchase("OK", productId, true);
}

void Main::State::StartCratelink() {
    Player& player = *Player::inst();
    nvCratelinkMng::inst()->Init(player.GetID(), player.GetLevel(), player.XID.AsString(),
                                 Owned(this, [](nvCratelinkPurchasedState result) {
                                     if (result != nvCratelinkPurchasedState::PurchasedOK) return;
                                     CheckCratelinkPurchasedList(false);
                                     Log::Info("PurchasedOK");
                                 }));
}

void Main::OnIAPMainPurchase(const std::string& result, const std::string& productId, bool restore) {
    if (result != "OK") return;
    const CInAppItem* product = FindProduct(productId);
    if (!product) return KeepPending("InApp_x", productId);
    if (!Player::inst()) return KeepPending("InAppPlayer_x", productId);

    if (restore) {
        if (nvIAPMng::inst()->IsDeferredWait()) {
            IAP_TraceDeferred(Format("메인 {0} 소모품={1} 영구={2}", productId, product->xIsConsumable.AsBool(),
                                     product->xIsMain.AsBool()));
        }
        StopLoading();
    }
    if (IsRepeat(*product, restore)) return;
    const bool counts = Record(*product, restore);
    if (counts) {
        Count(*product);
        Self().interstitials.AdInter_OnPurchase(product->xPrice.AsInt());
    }
    // Always saved: the store forgets the order as soon as this returns.
    Player::inst()->Save(counts);
}

bool Main::OnIAPCheckConsume(const std::string& productId, bool repair) {
    Player& player = *Player::inst();
    if (!player.InAppBuy_IsRepair(productId)) return true;
    const int waiting = player.InAppBuy_Cnt(productId);
    if (repair) {
        SetRepairInApp(true);
        OpenRepairInApp("");
    }
    SendLog("컨슘x", fmt::format("{}:{}", productId, waiting));
    return false;
}

void Main::OpenRepairInApp(const std::string& location) {
    if (!IsRepairInApp()) return;
    if (const auto delivery = GetUI<uiBuyConfirm2>("BuyConfirm2")) delivery->Open(location);
}

void Main::SetRepairInApp(bool pending) {
    Self().m_bRepairInApp = pending;
}

bool Main::IsRepairInApp() {
    return Self().m_bRepairInApp;
}

void Main::IAP_TraceDeferred(const std::string& text) {
    try {
        SendLog("$지연추적", text);
    } catch (const std::exception& fault) {
        Log::Error("[Main] IAP trace failed: {}", fault.what());
    }
}

std::string Main::IAPGetPrice(const std::string& productId) {
    const std::string price = nvIAPMng::inst()->GetLocalizedPrice(productId, true);
    return price.empty() ? nvLangMng::GetText("SHOP_BUY") : price;
}

// The board's own asking opens the list only after the service has once said that something waits.
void Main::CheckCratelinkPurchasedList(bool fromBoard) {
    int& announced = Self().m_nRefCheckCratelinkPurchasedListB;
    announced += !fromBoard;
    if (announced > 0 && nvCratelinkMng::inst()->IsPurchasedList()) OpenUI("CratelinkPurchasedList");
}
