#include "engine/core/Format.h"
#include "framework/foundation/stores/nvEncryptDB.h"
#include "framework/foundation/stores/nvEncryptDBMng.h"
#include "framework/online/purchases/nvIAPMng.h"
#include "platform/Device.h"
#include "platform/Platform.h"
#include "platform/Store.h"

namespace {

using State = ReceiptEntry::State;

std::string WithTail(const std::string& item, const std::string& transactionId) {
    return item + " tid=" + nvIAPReceipt::Tail(transactionId);
}

const char* RefusalCode(State state) {
    if (state == State::Cancelled) return "$취소";
    return state == State::Refunded ? "$환불" : "$Unknown";
}

}  // namespace

bool nvIAPCommon::EndPurchase(const std::string& item) {
    if (m_PurchaseInProgress != item) return false;
    m_PurchaseInProgress.reset();
    return true;
}

void nvIAPCommon::Answer(const std::string& result, const std::string& item) {
    EndPurchase(item);
    if (!m_PurchaseInProgress) notifyPurchase(result, item);
}

void nvIAPCommon::OnPurchasePending(const StoreOrder& order) {
    const std::string item = order.ItemId();
    // A product that has left the table stays pending, unanswered: there is no purchase that it could answer.
    if (!order.Product) return SendLog("$NO영수증2", item);
    if (m_PurchaseInProgress != item) Trace("복구전달", WithTail(item, order.TransactionId));

    const bool apple = Platform::Get<Device>().IsApple();
    if (!apple && !m_IsGooglePlayStoreSelected) return Answer("Failed", item);
    const Verdict verdict =
        apple && m_StoreController->UsesStoreKit2() ? HandleStoreKit2Order(order) : HandleReceipt(order);
    if (verdict == Verdict::Confirm) m_StoreController->Confirm(order);
}

nvIAPCommon::Verdict nvIAPCommon::HandleStoreKit2Order(const StoreOrder& order) {
    const std::string item = order.ItemId();
    if (order.TransactionId.empty() || !IsUseReceipt(order.TransactionId)) {
        OnIAPAppleTransaction.Raise(item, order.TransactionId, IsConsumable(item));
    }
    if (m_PurchaseInProgress != item) OnIAPRestorePurchase.Raise(order.Product->StoreSpecificId);
    return Grant(MakeReceipt(order, order.TransactionId, order.TransactionId));
}

nvIAPCommon::Verdict nvIAPCommon::HandleReceipt(const StoreOrder& order) {
    const std::string item = order.ItemId();
    const auto fail = [&](Verdict verdict) {
        Answer("Failed", item);
        return verdict;
    };

    std::vector<ReceiptEntry> entries;
    try {
        entries = m_StoreController->ReadReceipt(order);
    } catch (const ReceiptNotSupported&) {
        SendLog("$구현안됨", item);
    } catch (const std::exception& failure) {
        SendLog("$예외*", failure.what());
        SendLog("$예외", item);
    }
    if (entries.empty()) return fail(Verdict::LeavePending);

    for (ReceiptEntry& entry : entries) {
        if (entry.Issuer == ReceiptEntry::Kind::Apple) {
            entry.OrderId = entry.TransactionId;
            if (m_PurchaseInProgress != item) OnIAPRestorePurchase.Raise(order.Product->StoreSpecificId);
        } else if (entry.Issuer != ReceiptEntry::Kind::GooglePlay) {
            SendLog("$NO영수증2", item);
            return fail(Verdict::LeavePending);
        } else if (entry.PurchaseState == State::Deferred) {
            purchaseDeferred(item);
            return Verdict::LeavePending;
        } else if (entry.PurchaseState != State::Purchased) {
            SendLog("$실패", Format("[{0}] - {1}", RefusalCode(entry.PurchaseState), item));
            return fail(Verdict::Confirm);
        }
    }
    return Grant(MakeReceipt(order, entries.back().TransactionId, entries.back().OrderId));
}

nvIAPReceipt nvIAPCommon::MakeReceipt(const StoreOrder& order, const std::string& transactionId,
                                      const std::string& orderNo) {
    const std::string item = order.ItemId();
    const nvIAPLocalizedPrice* live = GetLocalize(item);
    return {.TransactionID = transactionId,
            .OrderNo = orderNo,
            .ProductID = item,
            .Receipt = order.Receipt,
            .Price = live ? live->localizedPrice : 0,
            .CUR = live ? live->isoCurrencyCode : "",
            .MetaPrice = order.Product->Price,
            .MetaCUR = order.Product->Currency,
            .PriceKRW = GetPrice(item)};
}

nvIAPCommon::Verdict nvIAPCommon::Grant(nvIAPReceipt receipt) {
    const std::string& item = receipt.ProductID;
    const std::string& transaction = receipt.TransactionID;
    // An order that was granted before is not the answer to a purchase that has just begun. Its grant may still wait
    // for the disk, and so does its confirmation.
    if (!transaction.empty() && IsUseReceipt(transaction)) {
        SendLog("$중복지급", Format("[{0}] - {1}", item, nvIAPReceipt::Tail(transaction)));
        return SavedVerdict();
    }

    receipt.IsPurchaseInProgress = EndPurchase(item);
    if (receipt.CUR.empty() || !GetItem(item)) {
        SendLog(receipt.CUR.empty() ? "$NOTCUR" : "$NOT", Format("[{0}] - {1}", item, GetLocalizedPriceString(item)));
        SendLog("$NOCUR", receipt.LogData());
        if (receipt.IsPurchaseInProgress) notifyPurchase("Failed", item);
        return Verdict::LeavePending;
    }

    if (!receipt.IsPurchaseInProgress) Trace("복구지급", WithTail(item, transaction));
    // The order counts as granted before the game records it, so that the game's save of the grant holds both: a
    // process that ends after that save is not handed the same order again.
    if (!transaction.empty()) {
        AddReceipt(item, transaction);
        SetUseReceipt(transaction);
    }
    OnIAPMainPurchase.Raise("OK", item, !receipt.IsPurchaseInProgress);
    const Verdict verdict = SavedVerdict();
    if (receipt.IsPurchaseInProgress) notifyPurchase("OK", item);
    if (receipt.IsPurchaseInProgress || IsConsumable(item)) {
        OnIAPPurchaseEvent.Raise(item, receipt.CUR, GetLocalizedPriceString(item));
        OnIAPPurchaseReceipt.Raise(receipt);
    }
    // An order without an id bears no mark, and coming again it would be granted again.
    return transaction.empty() ? Verdict::Confirm : verdict;
}

nvIAPCommon::Verdict nvIAPCommon::SavedVerdict() {
    // Every store, so that the game's grant is on the disk with the order's mark, whoever saved what before.
    return nvEncryptDBMng::Save() ? Verdict::Confirm : Verdict::LeavePending;
}

void nvIAPCommon::OnPurchaseDeferred(const StoreOrder& order) {
    const std::string item = order.ItemId();
    Log::Info("Purchase deferred: {}", item);
    Trace("대기", WithTail(order.Product ? item : "?", order.TransactionId));
    if (order.Product) return purchaseDeferred(item);
    m_PurchaseInProgress.reset();
}

void nvIAPCommon::purchaseDeferred(const std::string& item) {
    setDeferredWait(true);
    SendLog("$지연", item);
    Answer("Deferred", item);
    OnIAPPurchaseDeferred.Raise(item);
}

void nvIAPCommon::OnPurchaseFailed(const StoreOrder& order, const StoreFailure& failure) {
    const std::string item = order.ItemId();
    m_PurchaseInProgress.reset();
    notifyPurchase("Failed", item);

    if (failure.Reason != StoreFailure::kDuplicateTransaction) {
        Log::Info("Store specific error: {}", failure.Details);
        if (const nvIAPLocalizedPrice* live = GetLocalize(item)) {
            OnIAPPurchaseFailed.Raise(item, failure.Reason, live->isoCurrencyCode, live->localizedPrice);
        }
        return;
    }
    SendLog("$중복", order.Product ? Format("{0}@{1}/{2}", item, order.Product->Currency, order.Product->Price) : item);
    if (order.Product && !order.Product->IsConsumable) OnIAPMainPurchase.Raise("OK", item, true);
}
