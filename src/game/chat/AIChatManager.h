#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/DateTime.h"
#include "engine/core/Event.h"
#include "engine/scene/Routine.h"
#include "framework/ui/zViewBehaviour.h"
#include "game/chat/AIChatInputRules.h"
#include "game/chat/AIChatProtocol.h"
#include "game/chat/nvAIChatHistory.h"

class AIChatPopup;
class AIChatUIManager;
class Image;
class nvAITransactionManager;

/// The chat with a town character: reads the service's addresses, keeps the session token, sends what the player
/// writes and asks for pictures, charges cookies only for an answer received (a pending charge until then, written to
/// the spending journal), and keeps the conversation that feeds both the requests and the message list.
class AIChatManager : public zViewBehaviour {
public:
    static void Describe(Schema<AIChatManager>& schema);
    static Ref<AIChatManager> Find();

    using TextCallback = std::function<void(const std::string&)>;

    // ---- Settings

    int maxTokens = 150;
    float temperature = 0.5f;
    int maxStoredMessages = 10;
    int maxSentMessages = 5;
    std::string globalSystemPrompt;
    std::string characterID = "manager_01";
    std::string characterName;
    std::string characterBackground;
    std::string characterSpeechType = "playful";
    /// The player's text goes through these.
    AIChatInputRules inputRules;

    // ---- Opening and closing

    void onOpen() override { Open(); }
    void Open();
    void Close();
    void OnClose();
    void OnBackKeyClicked() { Close(); }
    void Init();
    void RefreshCharacterInfo();
    void RestoreChatHistory();

    // ---- Sending

    /// The send button's road: the screen has checked that nothing runs and the cookies suffice.
    void OnClickChatInternal(int cookieCost);
    void SendMessage(const std::string& userText, TextCallback onComplete, int cookieCost);
    void GenerateImageFromLastMessage(const std::string& npcMessage, TextCallback onComplete);
    /// False while a request runs, and when the balance is short (which opens the cookie shop).
    bool CheckCookieBalance(int required);
    int GetDisplayCookie() const;

    void SetCurrentCharacter(const std::string& name, const std::string& background);
    void SetCurrentCharacterFromUI(const std::string& name, const std::string& description);
    std::shared_ptr<nvAIChatMessageData> GetLastAssistantMessage() const;
    std::vector<std::shared_ptr<nvAIChatMessageData>> GetMessagesForServer() const;
    void TrimChatHistory();
    bool IsSecurityConfigValid();
    bool SetSecretKey(const std::string& secret);
    bool HasSecretKey() const { return !secrectKey.empty(); }

    void SaveMessageToHistory(std::shared_ptr<nvAIChatMessageData> message, bool trim, bool countAsUnread,
                              bool commit = true);
    void SaveInitialGreeting(std::shared_ptr<nvAIChatMessageData> message) {
        SaveMessageToHistory(message, true, true);
    }
    void SaveChatHistory();
    void ClearAllChatHistory();
    void RestoreChatHistoryToUI();
    void OnCompleteRestoreHistory();
    void CheckUIManagerRefreshLayout();
    void OnClickSendMessageButton();

    nvAIChatHistory* ChatHistoryManager() { return m_history.get(); }
    bool IsProcessingChatRequest() const { return isProcessingChatRequest; }
    bool IsProcessingImageRequest() const { return isProcessingImageRequest; }
    bool IsProcessingAnyRequest() const { return isProcessingChatRequest || isProcessingImageRequest; }
    bool IsEnabled() const { return m_enabled; }
    const std::vector<std::shared_ptr<nvAIChatMessageData>>& ChatHistoryUI() const { return chatHistory_UI; }
    const std::string& SystemPrompt() const { return systemPrompt; }
    const std::string& CurrentCharacterName() const { return currentSetCharacterName; }

    /// The portrait's sprite, set by the entry popup.
    std::string curNPCSpriteKey = "manager_01";
    Ref<AIChatPopup> aiChatPopup;
    Ref<AIChatUIManager> uiManager;

    Event<std::string> OnResponseReceived, OnMessageSent, OnErrorOccurred;

    /// The failure texts of a chat, with the marks that tell the stage.
    static std::string ChatErrorText(int marks);
    static std::string ImageErrorText(int marks);

private:
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;
    void SetupCharacterPersonality();
    std::string SendLogName() const { return "AIChatSendStep"; }

    RoutineHandle Run(Routine routine);
    Routine SendStep(std::string userText, TextCallback onComplete, int cookieCost);
    Routine ScreenWait(std::string text, int cookieCost);
    Routine ImageStep(std::string npcMessage, TextCallback onComplete, int cookieCost);
    /// Gives the token, or an empty one, to `onToken`; after a timed-out attempt it says nothing.
    Routine GetValidToken(std::function<void(std::string)> onToken);
    Routine RefreshToken(int attempts, std::function<void(std::string)> onToken);
    Routine SendTokenRequest(std::function<void(std::optional<AIChatProtocol::TokenResponse>, std::string)> onResult);
    Routine SendAPIRequestWithImageSupport(
        std::string json, std::string token,
        std::function<void(std::shared_ptr<nvAIChatMessageData>, std::string)> onResult);
    Routine SendImageGenerationWithRetry(std::string npcText,
                                         std::function<void(std::shared_ptr<nvAIChatMessageData>)> onResult,
                                         int retries);
    Routine SendImageGeneration(std::string npcText,
                                std::function<void(std::shared_ptr<nvAIChatMessageData>)> onResult);

    void FailSend(const TextCallback& onComplete, const std::string& text, const std::string& log);
    void CancelAndClear();
    void OnImageFail(const std::string& text);
    double NowSeconds() const;

    std::string secrectKey;
    std::string tokenApiUrl;
    std::string chatApiUrl;
    bool m_enabled = false;

    std::vector<std::shared_ptr<nvAIChatMessageData>> chatHistory_UI;
    std::string systemPrompt;
    std::string currentSessionToken;
    DateTime tokenExpiry;
    bool isRequestingToken = false;
    bool isProcessingChatRequest = false;
    bool isProcessingImageRequest = false;
    bool isFirstRestored = false;
    std::string currentSetCharacterName;
    std::string currentSetCharacterBackground;
    std::string currentTransactionId;
    std::unique_ptr<nvAIChatHistory> m_history;
    RoutineHandle m_sendStep, m_imageStep, m_refreshStep;
    /// The bubble that waits for a picture, by the list index of its message.
    int m_waitingImageIndex = -1;
    std::shared_ptr<nvAIChatMessageData> m_waitingImageRecord;
};
