#include "game/chat/nvAIChatHistory.h"

#include <fmt/format.h>
#include <filesystem>

#include "engine/core/Codecs.h"
#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/io/Paths.h"
#include "framework/foundation/containers/nvEncryptDictionary.h"
#include "framework/foundation/stores/nvEncryptDB.h"
#include "framework/foundation/stores/nvEncryptDBMng.h"
#include "framework/foundation/time/nvDateTime.h"
#include "game/chat/AIChatLog.h"

namespace {
constexpr int kKeptSystemMessages = 5;
constexpr int64_t kImageCacheSeconds = 86'400;

std::string MessageKey(int index) {
    return "msg_" + std::to_string(index);
}
}  // namespace

void nvAIChatCharacterHistory::AddMessage(std::shared_ptr<nvAIChatMessageData> message) {
    messages.push_back(std::move(message));
    TrimToMaxSize();
}

void nvAIChatCharacterHistory::TrimToMaxSize() {
    if (static_cast<int>(messages.size()) <= maxMessages) return;
    std::vector<std::shared_ptr<nvAIChatMessageData>> system, others;
    for (auto& message : messages) (message->role == "system" ? system : others).push_back(std::move(message));
    if (static_cast<int>(system.size()) > kKeptSystemMessages) {
        system.erase(system.begin(), system.end() - kKeptSystemMessages);
    }
    const size_t keep = static_cast<size_t>(std::max(0, maxMessages - static_cast<int>(system.size())));
    if (others.size() > keep) others.erase(others.begin(), others.end() - static_cast<std::ptrdiff_t>(keep));
    messages = std::move(system);
    for (auto& message : others) messages.push_back(std::move(message));
}

void nvAIChatHistory::Init(nvEncryptDB* store) {
    if (m_bInit) return;
    m_xDB = store ? store : nvEncryptDBMng::GetDB(STORE_NAME);
    m_dicHistory.clear();
    m_written.clear();
    m_sImageCachePath = (Paths::Data() / "AIChat" / "ImageCache").string();
    std::error_code failure;
    std::filesystem::create_directories(m_sImageCachePath, failure);
    CleanupOldImageCache();
    m_lLastAutoSaveTime = nvDateTime::GetUnixTimestampUtc();
    m_bInit = true;
}

nvAIChatCharacterHistory nvAIChatHistory::LoadFromDB(const std::string& characterId) {
    nvAIChatCharacterHistory history;
    history.characterID = characterId;
    const auto stored = m_xDB->GetNewDictionary(characterId);
    const int64_t count = stored->GetLong("msg_count");
    m_written.erase(characterId);
    if (count <= 0) return history;
    history.messages.reserve(static_cast<size_t>(count));
    // What the store holds, entry by entry, so that the next save writes only what changes.
    std::vector<std::string>& written = m_written[characterId];
    written.assign(static_cast<size_t>(count), {});
    for (int index = 0; index < count; ++index) {
        const std::string entry = stored->GetString(MessageKey(index));
        if (entry.empty()) continue;
        const auto bytes = Codecs::FromBase64(entry);
        std::string error = "not Base64";
        const auto json = bytes ? Json::TryParse(*bytes, &error) : std::nullopt;
        if (!json || !json->IsObject()) {
            AIChatLog::Server(
                fmt::format("[nvAIChatHistory] a message could not be read (index: {}): {}", index, error));
            continue;
        }
        history.messages.push_back(std::make_shared<nvAIChatMessageData>(nvAIChatMessageData::FromJson(*json)));
        if (history.messages.size() - 1 == static_cast<size_t>(index)) written[static_cast<size_t>(index)] = *bytes;
    }
    history.lastSaveTimestamp = stored->GetLong("last_save_time");
    // A skipped entry moves the rest down: their places no longer hold what they held.
    if (history.messages.size() != written.size()) m_written.erase(characterId);
    return history;
}

nvAIChatCharacterHistory* nvAIChatHistory::GetCharacterHistory(const std::string& characterId, bool forceReload) {
    if (!m_bInit) {
        Log::Error("[nvAIChatHistory] not initialised: call Init() first.");
        return nullptr;
    }
    if (!forceReload) {
        if (const auto found = m_dicHistory.find(characterId); found != m_dicHistory.end()) return &found->second;
    }
    return &(m_dicHistory[characterId] = LoadFromDB(characterId));
}

void nvAIChatHistory::SetCurrentCharacter(const std::string& characterId) {
    m_sCurrentCharacterID = characterId;
    GetCharacterHistory(characterId);
}

nvAIChatCharacterHistory* nvAIChatHistory::GetCurrentHistory() {
    if (m_sCurrentCharacterID.empty()) {
        Log::Error("[nvAIChatHistory] no current character.");
        return nullptr;
    }
    return GetCharacterHistory(m_sCurrentCharacterID);
}

void nvAIChatHistory::AddMessage(std::shared_ptr<nvAIChatMessageData> message, bool commit) {
    nvAIChatCharacterHistory* history = m_sCurrentCharacterID.empty() ? nullptr : GetCurrentHistory();
    if (!history) {
        AIChatLog::Server("[nvAIChatHistory] there is no current history.");
        return;
    }
    history->AddMessage(std::move(message));
    Save(std::nullopt, commit);
}

void nvAIChatHistory::SaveToDB(const std::string& characterId, nvAIChatCharacterHistory& history) {
    const auto stored = m_xDB->GetNewDictionary(characterId);
    stored->Update("msg_count", static_cast<int64_t>(history.messages.size()));
    // Each entry is written again only when it changed: a long history is otherwise enciphered whole for each message.
    std::vector<std::string>& written = m_written[characterId];
    written.resize(history.messages.size());
    for (size_t index = 0; index < history.messages.size(); ++index) {
        std::string json = history.messages[index]->ToJson().ToString();
        if (json == written[index]) continue;
        stored->Update(MessageKey(static_cast<int>(index)), Codecs::ToBase64(json));
        written[index] = std::move(json);
    }
    history.lastSaveTimestamp = nvDateTime::GetUnixTimestampUtc();
    stored->Update("last_save_time", history.lastSaveTimestamp);
    stored->Save();
}

void nvAIChatHistory::Save(std::optional<std::string> characterId, bool commit) {
    const std::string id = characterId.value_or(m_sCurrentCharacterID);
    if (id.empty()) {
        Log::Error("[nvAIChatHistory] no character to save.");
        return;
    }
    const auto found = m_dicHistory.find(id);
    if (found == m_dicHistory.end()) {
        Log::Error("[nvAIChatHistory] character {} has no history.", id);
        return;
    }
    SaveToDB(id, found->second);
    m_lLastAutoSaveTime = nvDateTime::GetUnixTimestampUtc();
    // Every store in one transaction: a message and what it cost reach the disk together or not at all.
    if (commit) nvEncryptDBMng::Save();
}

void nvAIChatHistory::CheckAutoSave() {
    if (nvDateTime::GetUnixTimestampUtc() - m_lLastAutoSaveTime > AUTO_SAVE_INTERVAL - 1) Save();
}

void nvAIChatHistory::ClearHistory(std::optional<std::string> characterId) {
    const std::string id = characterId.value_or(m_sCurrentCharacterID);
    if (id.empty()) {
        Log::Error("[nvAIChatHistory] no character to clear.");
        return;
    }
    if (const auto found = m_dicHistory.find(id); found != m_dicHistory.end()) found->second.Clear();
    const auto stored = m_xDB->GetNewDictionary(id);
    const int64_t count = stored->GetLong("msg_count");
    for (int index = 0; index < count; ++index) stored->RemoveItem(MessageKey(index));
    stored->Update("msg_count", 0);
    stored->Update("last_save_time", 0);
    stored->Save();
    m_bInit = false;
    Init();
}

std::map<std::string, int> nvAIChatHistory::GetStatistics() const {
    int messages = 0, cached = 0;
    std::error_code failure;
    for (const auto& [id, history] : m_dicHistory) {
        messages += static_cast<int>(history.messages.size());
        for (const auto& message : history.messages) {
            if (!message->local_image_path.empty() && std::filesystem::exists(message->local_image_path, failure)) {
                ++cached;
            }
        }
    }
    return {{"total_characters", static_cast<int>(m_dicHistory.size())},
            {"total_messages", messages},
            {"cached_images", cached}};
}

void nvAIChatHistory::CleanupOldImageCache() {
    std::error_code failure;
    if (!std::filesystem::is_directory(m_sImageCachePath, failure)) return;
    const int64_t now = nvDateTime::GetUnixTimestampUtc();
    for (const auto& entry : std::filesystem::directory_iterator(m_sImageCachePath, failure)) {
        if (entry.path().extension() != ".png") continue;
        const auto parts = Strings::Split(entry.path().stem().string(), '_');
        if (parts.size() < 2) continue;
        const auto written = Strings::ParseLong(parts.back());
        if (!written || now - *written <= kImageCacheSeconds) continue;
        std::error_code removal;
        std::filesystem::remove(entry.path(), removal);
        if (removal) {
            AIChatLog::Server("[nvAIChatHistory] a cached picture could not be deleted: " + entry.path().string() +
                              " - " + removal.message());
        }
    }
}
