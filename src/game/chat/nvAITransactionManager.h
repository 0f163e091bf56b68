#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Json.h"

class nvEncryptDB;

/// One entry of the cookie spending journal.
struct AITransactionData {
    std::string transactionId;
    std::string userId;
    std::string characterId;
    int cookieAmount = 0;
    /// "chat" or "image".
    std::string requestType;
    /// True Unix seconds when it was started.
    int64_t timestamp = 0;
    /// "pending", "completed", "cancelled" or "refunded".
    std::string status;

    Json ToJson() const;
    static AITransactionData FromJson(const Json& json);
};

/// The journal of what chat requests cost, kept as one JSON text under "ai_transactions" of the store "_AIChat_".
/// Cookies are taken only when a request succeeds, so an entry still pending at the next opening spent nothing and
/// is cancelled.
class nvAITransactionManager {
public:
    static constexpr const char* TRANSACTION_KEY = "ai_transactions";
    static constexpr int64_t TIMEOUT_SECONDS = 30;
    static constexpr int64_t KEEP_SECONDS = 604'800;

    static nvAITransactionManager& inst();
    /// For tests: the store to use, in place of the registry's "_AIChat_".
    void UseStore(nvEncryptDB* store) { m_xDB = store; }

    std::string StartTransaction(const std::string& userId, const std::string& characterId, int cookieAmount,
                                 const std::string& requestType);
    void CompleteTransaction(const std::string& id) { Close(id, "completed"); }
    void CancelTransaction(const std::string& id) { Close(id, "cancelled"); }
    /// Only a pending entry; its cookies go back to the player.
    void RefundTransaction(const std::string& id);

    std::optional<AITransactionData> GetTransaction(const std::string& id);
    std::vector<AITransactionData> GetAllTransactions();
    void SaveTransaction(const AITransactionData& entry);
    /// Cancels the entries pending for more than 30 s and says how many; with any, tells the player and clears out
    /// closed entries older than a week.
    int RecoverPendingTransactions();
    void CleanupOldTransactions();
    const std::string& GetCurrentTransactionId() const { return m_sCurrentTransactionId; }

    /// Shows the player how many entries a recovery cancelled. Empty: the common confirmation dialog.
    std::function<void(int)> OnRecovered;
    /// Gives cookies back for a refund. Empty: the player's balance.
    std::function<void(int)> OnRefund;

private:
    nvEncryptDB& Store();
    void Close(const std::string& id, const char* status);
    void WriteAll(const std::vector<AITransactionData>& entries);

    nvEncryptDB* m_xDB = nullptr;
    std::string m_sCurrentTransactionId;
};
