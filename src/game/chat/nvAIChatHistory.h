#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/chat/nvAIChatMessageData.h"

class nvEncryptDB;

/// One character's messages, oldest first, at most `maxMessages` of them.
struct nvAIChatCharacterHistory {
    std::string characterID;
    /// Shared with the conversation in memory and the message list, so that what they learn (a measured height, a
    /// picture that arrived) is saved with the message.
    std::vector<std::shared_ptr<nvAIChatMessageData>> messages;
    /// True Unix seconds of the last save; 0 when never saved.
    int64_t lastSaveTimestamp = 0;
    int maxMessages = 1000;

    /// Appends, then keeps the last five system notices, moved to the front, and the latest of the rest.
    void AddMessage(std::shared_ptr<nvAIChatMessageData> message);
    void Clear() { messages.clear(); }
    void TrimToMaxSize();
};

/// Every character's chat, kept in the store "_AIChat_": under each character's id a dictionary of "msg_count",
/// "msg_0"... (each the Base64 of a message's JSON) and "last_save_time".
class nvAIChatHistory {
public:
    static constexpr const char* STORE_NAME = "_AIChat_";
    static constexpr int64_t AUTO_SAVE_INTERVAL = 300;

    /// Runs once; with no store, the registry's "_AIChat_".
    void Init(nvEncryptDB* store = nullptr);
    bool IsInitialized() const { return m_bInit; }

    nvAIChatCharacterHistory* GetCharacterHistory(const std::string& characterId, bool forceReload = false);
    void SetCurrentCharacter(const std::string& characterId);
    const std::string& CurrentCharacter() const { return m_sCurrentCharacterID; }
    nvAIChatCharacterHistory* GetCurrentHistory();

    /// Adds to the current history and writes it into the store. With `commit` the stores also reach the disk; a caller
    /// that has more to write in the same step (a payment) commits them together.
    void AddMessage(std::shared_ptr<nvAIChatMessageData> message, bool commit = true);
    /// No id: the current character.
    void Save(std::optional<std::string> characterId = std::nullopt, bool commit = true);
    void SaveToDB(const std::string& characterId, nvAIChatCharacterHistory& history);
    void CheckAutoSave();
    void ClearHistory(std::optional<std::string> characterId = std::nullopt);

    std::string GetImageCachePath() const { return m_sImageCachePath; }
    std::map<std::string, int> GetStatistics() const;

    nvAIChatCharacterHistory LoadFromDB(const std::string& characterId);

private:
    void CleanupOldImageCache();

    nvEncryptDB* m_xDB = nullptr;
    std::map<std::string, nvAIChatCharacterHistory> m_dicHistory;
    /// What each entry of a character's stored history last held, as written in this run.
    std::map<std::string, std::vector<std::string>> m_written;
    std::string m_sCurrentCharacterID;
    bool m_bInit = false;
    std::string m_sImageCachePath;
    int64_t m_lLastAutoSaveTime = 0;
};
