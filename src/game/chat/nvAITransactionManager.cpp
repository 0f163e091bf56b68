#include "game/chat/nvAITransactionManager.h"

#include <algorithm>

#include "engine/core/Codecs.h"
#include "engine/core/Crypto.h"
#include "engine/core/Format.h"
#include "engine/scene/Stage.h"
#include "framework/foundation/stores/nvEncryptDB.h"
#include "framework/foundation/stores/nvEncryptDBMng.h"
#include "framework/foundation/time/nvDateTime.h"
#include "framework/services/language/nvLangMng.h"
#include "game/chat/AIChatLog.h"
#include "game/player/Player/Player.h"
#include "game/shell/Main/Main.h"

namespace {

std::string NewUuid() {
    std::string bytes = Crypto::RandomBytes(16);
    bytes[6] = static_cast<char>((bytes[6] & 0x0F) | 0x40);
    bytes[8] = static_cast<char>((bytes[8] & 0x3F) | 0x80);
    const std::string hex = Codecs::ToHex(bytes);
    return hex.substr(0, 8) + "-" + hex.substr(8, 4) + "-" + hex.substr(12, 4) + "-" + hex.substr(16, 4) + "-" +
           hex.substr(20);
}

}  // namespace

Json AITransactionData::ToJson() const {
    return Json::Object({{"transactionId", transactionId},
                         {"userId", userId},
                         {"characterId", characterId},
                         {"cookieAmount", cookieAmount},
                         {"requestType", requestType},
                         {"timestamp", timestamp},
                         {"status", status}});
}

AITransactionData AITransactionData::FromJson(const Json& json) {
    return {json["transactionId"].AsString(), json["userId"].AsString(),      json["characterId"].AsString(),
            json["cookieAmount"].AsInt(),     json["requestType"].AsString(), json["timestamp"].AsLong(),
            json["status"].AsString()};
}

nvAITransactionManager& nvAITransactionManager::inst() {
    // One for each stage, as its store is: a journal kept past its stage would write into a store that is gone.
    struct Held : StageSystem {
        nvAITransactionManager manager;
    };
    return Stage::System<Held>().manager;
}

nvEncryptDB& nvAITransactionManager::Store() {
    if (!m_xDB) m_xDB = nvEncryptDBMng::GetDB("_AIChat_");
    return *m_xDB;
}

std::string nvAITransactionManager::StartTransaction(const std::string& userId, const std::string& characterId,
                                                     int cookieAmount, const std::string& requestType) {
    AITransactionData entry{
        NewUuid(), userId, characterId, cookieAmount, requestType, nvDateTime::GetUnixTimestampUtc(), "pending"};
    SaveTransaction(entry);
    m_sCurrentTransactionId = entry.transactionId;
    return entry.transactionId;
}

void nvAITransactionManager::Close(const std::string& id, const char* status) {
    auto entry = GetTransaction(id);
    if (!entry) return;
    entry->status = status;
    SaveTransaction(*entry);
    if (m_sCurrentTransactionId == id) m_sCurrentTransactionId.clear();
}

void nvAITransactionManager::RefundTransaction(const std::string& id) {
    auto entry = GetTransaction(id);
    if (!entry || entry->status != "pending") return;
    entry->status = "refunded";
    SaveTransaction(*entry);
    if (m_sCurrentTransactionId == id) m_sCurrentTransactionId.clear();
    if (OnRefund) {
        OnRefund(entry->cookieAmount);
    } else if (Player::inst()) {
        Player::inst()->AddCookie(entry->cookieAmount, true);
    }
}

std::optional<AITransactionData> nvAITransactionManager::GetTransaction(const std::string& id) {
    for (auto& entry : GetAllTransactions()) {
        if (entry.transactionId == id) return entry;
    }
    return std::nullopt;
}

std::vector<AITransactionData> nvAITransactionManager::GetAllTransactions() {
    const std::string text = Store().GetString(TRANSACTION_KEY);
    std::vector<AITransactionData> entries;
    if (text.empty()) return entries;
    std::string error;
    const auto document = Json::TryParse(text, &error);
    if (!document || !document->IsObject()) {
        AIChatLog::Server("The journal could not be read: " + (error.empty() ? std::string("not an object") : error));
        return entries;
    }
    for (const Json& item : (*document)["transactions"].Items()) entries.push_back(AITransactionData::FromJson(item));
    return entries;
}

void nvAITransactionManager::WriteAll(const std::vector<AITransactionData>& entries) {
    Json list = Json::Array();
    for (const auto& entry : entries) list.Add(entry.ToJson());
    Store().SetString(TRANSACTION_KEY, Json::Object({{"transactions", std::move(list)}}).ToString());
}

void nvAITransactionManager::SaveTransaction(const AITransactionData& entry) {
    auto entries = GetAllTransactions();
    const auto same = std::ranges::find(entries, entry.transactionId, &AITransactionData::transactionId);
    if (same != entries.end()) {
        *same = entry;
    } else {
        entries.push_back(entry);
    }
    WriteAll(entries);
}

int nvAITransactionManager::RecoverPendingTransactions() {
    const int64_t now = nvDateTime::GetUnixTimestampUtc();
    int cancelled = 0;
    for (const auto& entry : GetAllTransactions()) {
        if (entry.status == "pending" && now - entry.timestamp > TIMEOUT_SECONDS) {
            CancelTransaction(entry.transactionId);
            ++cancelled;
        }
    }
    if (cancelled == 0) return 0;
    if (OnRecovered) {
        OnRecovered(cancelled);
    } else {
        Main::Confirm(Format(nvLangMng::GetText("AICHAT_RECOVERED"), cancelled), [](const std::string&) {});
    }
    CleanupOldTransactions();
    return cancelled;
}

void nvAITransactionManager::CleanupOldTransactions() {
    const int64_t oldest = nvDateTime::GetUnixTimestampUtc() - KEEP_SECONDS;
    auto entries = GetAllTransactions();
    const auto removed = std::erase_if(entries, [oldest](const AITransactionData& entry) {
        return (entry.status == "completed" || entry.status == "refunded") && entry.timestamp < oldest;
    });
    if (removed > 0) WriteAll(entries);
}
