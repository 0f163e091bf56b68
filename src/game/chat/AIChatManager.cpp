#include "game/chat/AIChatManager.h"

#include <algorithm>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/io/Http.h"
#include "engine/io/Settings.h"
#include "engine/io/SystemClock.h"
#include "engine/io/Wire.h"
#include "engine/scene/Time.h"
#include "framework/foundation/stores/nvEncryptDBMng.h"
#include "framework/foundation/time/nvDateTime.h"
#include "framework/services/language/nvLangMng.h"
#include "framework/services/sound/GameSnd.h"
#include "game/chat/AIChatLog.h"
#include "game/chat/AIChatPopup.h"
#include "game/chat/AIChatUIManager.h"
#include "game/chat/nvAITransactionManager.h"
#include "game/player/Player/Player.h"
#include "game/shell/Main/Main.h"
#include "game/town/uiLobby/uiLobby.h"
#include "platform/Device.h"
#include "platform/Platform.h"

REGISTER_COMPONENT(AIChatManager, zViewBehaviour);

namespace {

constexpr size_t kMinSecretLength = 32;
constexpr float kChatWait = 30, kImageWait = 120, kTokenAttemptWait = 30;
constexpr int kTokenAttempts = 3, kImageRetries = 2, kKeptSystemMessages = 5, kMostSent = 19;

std::string DeviceId() {
    return Platform::Get<Device>().UniqueId();
}

void RefreshLobbyBadge() {
    if (const Ref<uiLobby> lobby = Main::LobbyUI()) lobby->CheckAIChatNew();
}

HttpRequest JsonPost(const std::string& url, std::string body, float timeout) {
    return HttpRequest::Post(url, std::move(body), "application/json", timeout);
}

}  // namespace

void AIChatManager::Describe(Schema<AIChatManager>& schema) {
    schema.Field("maxTokens", &AIChatManager::maxTokens)
        .Field("temperature", &AIChatManager::temperature)
        .Field("maxStoredMessages", &AIChatManager::maxStoredMessages)
        .Field("maxSentMessages", &AIChatManager::maxSentMessages)
        .Field("characterID", &AIChatManager::characterID)
        .Optional("uiManager", &AIChatManager::uiManager)
        .Handler("OnClose", &AIChatManager::OnClose)
        .Handler("OnBackKeyClicked", &AIChatManager::OnBackKeyClicked)
        .Handler("OnClickSendMessageButton", &AIChatManager::OnClickSendMessageButton);
}

Ref<AIChatManager> AIChatManager::Find() {
    return Main::GetUI<AIChatManager>("AIChat");
}

std::string AIChatManager::ChatErrorText(int marks) {
    return nvLangMng::GetText("AICHAT_ERROR") + " " + std::string(static_cast<size_t>(marks), '!');
}

std::string AIChatManager::ImageErrorText(int marks) {
    return nvLangMng::GetText("AICHAT_IMAGE_FAILED") + " " + std::string(static_cast<size_t>(marks), '!');
}

double AIChatManager::NowSeconds() const {
    return static_cast<double>(nvDateTime::GetUnixTimestamp()) + Time::Real() - std::floor(Time::Real());
}

// ---- Opening and closing

RoutineHandle AIChatManager::Run(Routine routine) {
    // On the root object, which never closes: a reply on its way when the chat closes is still stored and counted.
    if (const Ref<Main> main = Main::inst()) return main->StartRoutine(std::move(routine));
    return StartRoutine(std::move(routine));
}

void AIChatManager::Open() {
    if (!isVisible()) show();
    Init();
    RefreshCharacterInfo();
    RestoreChatHistory();
}

void AIChatManager::OnClose() {
    GameSnd::Play("click");
    Close();
}

void AIChatManager::Close() {
    SaveChatHistory();
    if (isVisible()) hide();
    if (Player::inst()) {
        Player::inst()->SetNewAIMessageCount(0);
        Player::inst()->Save();
    }
    RefreshLobbyBadge();
}

void AIChatManager::Init() {
    tokenApiUrl = Main::RvStringCfg("TokenAPI", Wire::Address("chatToken"));
    chatApiUrl = Main::RvStringCfg("ChatAPI", Wire::Address("chat"));
    m_enabled = false;
    const auto fault = [this](const std::string& text) {
        AIChatLog::Server(text);
        m_enabled = false;
    };
    if (tokenApiUrl.empty()) return fault("Configuration: there is no token address.");
    if (chatApiUrl.empty()) return fault("Configuration: there is no chat address.");
    if (!AIChatProtocol::IsServiceAddress(tokenApiUrl)) {
        return fault("Security: the token address is not https: " + tokenApiUrl);
    }
    if (!AIChatProtocol::IsServiceAddress(chatApiUrl)) {
        return fault("Security: the chat address is not https: " + chatApiUrl);
    }
    // The secret is a setting of the installation; the remote configuration may stand in for a missing one.
    if (secrectKey.empty()) secrectKey = Settings::GetString("chat.secret", Main::RvStringCfg("GameSecret"));
    if (secrectKey.empty()) return fault("Security: there is no game secret. The chat is off.");
    if (secrectKey.size() < kMinSecretLength) {
        fault(Format("Security: the game secret is too short ({0} characters, at least 32).", secrectKey.size()));
        secrectKey.clear();
        return;
    }
    m_enabled = true;

    nvAITransactionManager::inst().RecoverPendingTransactions();
    if (!m_history) m_history = std::make_unique<nvAIChatHistory>();
    m_history->Init();
    if (!characterID.empty()) m_history->SetCurrentCharacter(characterID);
    chatHistory_UI.clear();
    SetupCharacterPersonality();
    if (!uiManager) uiManager = GetComponentInChildren<AIChatUIManager>(Inactive::Include);
    if (!uiManager) {
        Log::Error("[AIChatManager] the chat screen is missing!");
        return;
    }
    uiManager->Init();
}

void AIChatManager::SetupCharacterPersonality() {
    characterName =
        currentSetCharacterName.empty() ? nvLangMng::GetText("CHAR_" + characterID) : currentSetCharacterName;
    characterBackground = nvLangMng::GetText("PROM_" + characterID, nvLangMng::GetText("DESC_" + characterID));
    // What the server's own characters read; a model reads it as its brief.
    const Ref<Player> player = Player::inst();
    const std::string language = nvLangMng::inst() ? nvLangMng::inst()->GetCurrentLanguage() : "English";
    systemPrompt = globalSystemPrompt.empty() ? std::string() : globalSystemPrompt + "\n";
    systemPrompt += Format(
        "You are a character of Quayside, a harbour town with a tower of shops. Stay in character, be warm and brief, "
        "and answer in {0}.\nCharacter: {1}\nLanguage: {0}\nFloors decorated: {2}\nPlayer level: {3}",
        language, characterID, player ? player->GetFloor() : 0, player ? player->GetLevel() : 0);
    if (!characterName.empty() || !characterBackground.empty() || !characterSpeechType.empty()) systemPrompt += "\n\n";
    if (!characterName.empty()) systemPrompt += "Act as " + characterName + " and reply as them. ";
    if (!characterBackground.empty()) systemPrompt += "Background: " + characterBackground;
}

void AIChatManager::RefreshCharacterInfo() {
    if (!aiChatPopup || aiChatPopup->ManagerName().empty()) return;
    SetupCharacterPersonality();
    if (uiManager) uiManager->SetCurrentCharacter(aiChatPopup->ManagerName(), aiChatPopup->ManagerDescription());
}

void AIChatManager::SetCurrentCharacter(const std::string& name, const std::string& background) {
    currentSetCharacterName = name;
    currentSetCharacterBackground = background;
}

void AIChatManager::SetCurrentCharacterFromUI(const std::string& name, const std::string& description) {
    if (name.empty()) {
        Log::Error("The name is empty: the character cannot be named.");
        return;
    }
    if (description.empty()) {
        Log::Error("The description is empty: the character has no background.");
        return;
    }
    SetCurrentCharacter(name, description);
}

bool AIChatManager::SetSecretKey(const std::string& secret) {
    if (secret.empty()) {
        Log::Warning("SetSecretKey - an empty secret is refused");
        return false;
    }
    if (secret.size() < kMinSecretLength) {
        Log::Warning("SetSecretKey - the secret is too short ({} characters, at least 32)", secret.size());
        return false;
    }
    secrectKey = secret;
    return true;
}

bool AIChatManager::IsSecurityConfigValid() {
    if (secrectKey.empty()) return AIChatLog::Server("IsSecurityConfigValid - no secret"), false;
    if (secrectKey.size() < kMinSecretLength) {
        AIChatLog::Server(Format("IsSecurityConfigValid - the secret is too short / length: {0}", secrectKey.size()));
        return false;
    }
    if (!AIChatProtocol::IsServiceAddress(tokenApiUrl)) {
        AIChatLog::Server("IsSecurityConfigValid - the token address is not valid / tokenApiUrl: " + tokenApiUrl);
        return false;
    }
    if (!AIChatProtocol::IsServiceAddress(chatApiUrl)) {
        AIChatLog::Server("IsSecurityConfigValid - the chat address is not valid / chatApiUrl: " + chatApiUrl);
        return false;
    }
    return true;
}

// ---- Cookies

bool AIChatManager::CheckCookieBalance(int required) {
    if (IsProcessingAnyRequest()) return false;
    if (GetDisplayCookie() < required) {
        Main::OpenUI("CookieShop");
        return false;
    }
    return true;
}

int AIChatManager::GetDisplayCookie() const {
    return Player::inst() ? Player::inst()->DisplayCookie() : 0;
}

void AIChatManager::CancelAndClear() {
    if (!currentTransactionId.empty()) nvAITransactionManager::inst().CancelTransaction(currentTransactionId);
    currentTransactionId.clear();
    if (Player::inst()) Player::inst()->ClearPendingDeduction();
    nvEncryptDBMng::Save();
}

void AIChatManager::FailSend(const TextCallback& onComplete, const std::string& text, const std::string& log) {
    CancelAndClear();
    if (!log.empty()) AIChatLog::Server(log);
    if (onComplete) onComplete(text);
}

// ---- Sending

void AIChatManager::OnClickChatInternal(int cookieCost) {
    if (!uiManager) return;
    const std::string typed = uiManager->InputText();
    if (typed.empty()) return;
    uiManager->UpdateAllButtonStates();
    const std::string text = AIChatInputRules::SanitizeKoreanText(typed);
    // A text that is only spaces, or only letters that the rules drop, would be sent and paid for as nothing.
    if (Strings::IsBlank(text) || (inputRules.enableInputFiltering && inputRules.SanitizeInput(text).empty())) {
        uiManager->SetInputText("");
        uiManager->AddSystemMessage(nvLangMng::GetText("AICHAT_INPUT_LIMITED"));
        return;
    }
    uiManager->SetInputText("");
    uiManager->CreateUserMessage(text);
    if (!currentSetCharacterName.empty()) uiManager->CreateNPCMessage(currentSetCharacterName);
    OnMessageSent.Raise(text);
    if (currentSetCharacterName.empty()) {
        if (!uiManager->currentNPCCell) uiManager->CreateNPCMessage("AI");
        uiManager->UpdateNPCMessage(Format(nvLangMng::GetText("AICHAT_BUSY"), "AI"), "");
        CheckUIManagerRefreshLayout();
        return;
    }
    uiManager->UpdateAllButtonStates();
    Run(ScreenWait(text, cookieCost));
}

Routine AIChatManager::ScreenWait(std::string text, int cookieCost) {
    auto reply = std::make_shared<std::optional<std::string>>();
    SendMessage(text, [reply](const std::string& answer) { *reply = answer; }, cookieCost);
    co_await Until([reply] { return reply->has_value(); });
    if (uiManager && uiManager->ActiveInHierarchy()) {
        uiManager->ScrollToBottom();
        co_await Seconds(0.1f);
    } else {
        isFirstRestored = false;
    }
    if (uiManager) uiManager->HandleAPIResponse(**reply, "");
    CheckUIManagerRefreshLayout();
}

void AIChatManager::CheckUIManagerRefreshLayout() {
    if (!uiManager) return;
    if (uiManager->ActiveInHierarchy()) {
        uiManager->StartWaitForTypingAndRefreshLayout();
    } else {
        uiManager->refreshLayoutFlag = true;
    }
}

void AIChatManager::SendMessage(const std::string& userText, TextCallback onComplete, int cookieCost) {
    if (m_sendStep.IsRunning() || isProcessingChatRequest) return;
    m_sendStep = Run(SendStep(userText, std::move(onComplete), cookieCost));
}

Routine AIChatManager::SendStep(std::string userText, TextCallback onComplete, int cookieCost) {
    if (!CheckCookieBalance(cookieCost)) co_return;
    struct Ending {
        AIChatManager* self;
        ~Ending() {
            self->isProcessingChatRequest = false;
            if (self->uiManager) self->uiManager->UpdateAllButtonStates();
        }
    } ending{this};
    isProcessingChatRequest = true;
    if (cookieCost > 0) {
        Player::inst()->SetPendingDeduction(cookieCost);
        currentTransactionId =
            nvAITransactionManager::inst().StartTransaction(DeviceId(), characterID, cookieCost, "chat");
        nvEncryptDBMng::Save();
    }
    if (!IsSecurityConfigValid()) {
        FailSend(onComplete, ChatErrorText(5),
                 SendLogName() + " - the security settings are not valid / error: " + ChatErrorText(5));
        co_return;
    }

    auto token = std::make_shared<std::optional<std::string>>();
    Run(GetValidToken([token](std::string value) { *token = std::move(value); }));
    for (float waited = 0; !token->has_value() && waited < kChatWait; waited += Time::UnscaledDelta()) {
        co_await NextFrame();
    }
    if (!token->has_value()) {
        FailSend(onComplete, ChatErrorText(4), SendLogName() + " - the token request timed out!");
        co_return;
    }
    if ((*token)->empty()) {
        FailSend(onComplete, ChatErrorText(3), SendLogName() + " - no session token / error: " + ChatErrorText(3));
        co_return;
    }
    const std::string limited = nvLangMng::GetText("AICHAT_INPUT_LIMITED");
    if (!inputRules.ValidateUserInput(userText, NowSeconds())) {
        FailSend(onComplete, limited, SendLogName() + " - the input was refused / error: " + limited);
        co_return;
    }
    const std::string cleaned = inputRules.SanitizeInput(userText);
    SaveMessageToHistory(std::make_shared<nvAIChatMessageData>("user", cleaned, ""), true, false);

    std::vector<AIChatProtocol::APIMessageData> context;
    for (const auto& message : GetMessagesForServer()) context.push_back({message->role, message->content});
    const std::string json = AIChatProtocol::ChatCompletionRequest(context, maxTokens, temperature);

    struct Outcome {
        bool done = false;
        std::shared_ptr<nvAIChatMessageData> reply;
        std::string error;
    };
    auto outcome = std::make_shared<Outcome>();
    Run(SendAPIRequestWithImageSupport(json, **token, [outcome](auto reply, std::string error) {
        *outcome = {true, std::move(reply), std::move(error)};
    }));
    for (float waited = 0; !outcome->done && waited < kChatWait; waited += Time::UnscaledDelta()) co_await NextFrame();
    if (!outcome->done) {
        FailSend(onComplete, ChatErrorText(2), "SendAPIRequestWithImageSupport - timed out!");
        co_return;
    }
    if (!outcome->error.empty()) {
        const bool hadEntry = !currentTransactionId.empty();
        FailSend(onComplete, outcome->error,
                 hadEntry ? SendLogName() + " - the request failed / error: " + outcome->error : std::string());
        co_return;
    }
    if (!outcome->reply || (outcome->reply->content.empty() && outcome->reply->image_url.empty())) {
        const bool hadEntry = !currentTransactionId.empty();
        FailSend(onComplete, ChatErrorText(1), hadEntry ? SendLogName() + " - an empty reply" : std::string());
        co_return;
    }

    // The answer, what it cost and the journal's close reach the disk in one save, so a kill keeps all or none.
    const auto reply =
        std::make_shared<nvAIChatMessageData>("assistant", outcome->reply->content, outcome->reply->image_url);
    SaveMessageToHistory(reply, true, true, false);
    if (!currentTransactionId.empty()) nvAITransactionManager::inst().CompleteTransaction(currentTransactionId);
    currentTransactionId.clear();
    Player::inst()->ConfirmPendingDeduction();
    Player::inst()->Save();
    if (!reply->image_url.empty() && uiManager) {
        if (reply->content.empty()) {
            uiManager->CreateImageMessage(reply->image_url, characterName);
        } else {
            uiManager->CreateTextWithImageMessage(reply->content, reply->image_url, characterName);
        }
    }
    OnResponseReceived.Raise(reply->content);
    if (onComplete) onComplete(reply->content);
}

// ---- Pictures

void AIChatManager::GenerateImageFromLastMessage(const std::string& npcMessage, TextCallback onComplete) {
    if (isProcessingImageRequest || m_imageStep.IsRunning()) return;
    m_imageStep = Run(ImageStep(npcMessage, std::move(onComplete), Main::GetIntCfg("UseCookieCount_Image", 80)));
}

void AIChatManager::OnImageFail(const std::string& text) {
    if (Player::inst()) Player::inst()->ClearPendingDeduction();
    isProcessingImageRequest = false;
    if (uiManager && m_waitingImageRecord) {
        AIChatLog::Server("AIChatImageStep onfail waitingMessage != null");
        uiManager->ReplaceWaitingMessageWithSystemMessage(m_waitingImageIndex, text);
    } else if (uiManager) {
        AIChatLog::Server("AIChatImageStep onfail waitingMessage == null");
        uiManager->AddSystemMessage(text);
    }
    m_waitingImageRecord.reset();
    m_waitingImageIndex = -1;
    if (uiManager) uiManager->UpdateAllButtonStates();
}

Routine AIChatManager::ImageStep(std::string npcMessage, TextCallback onComplete, int cookieCost) {
    if (!CheckCookieBalance(cookieCost) || IsProcessingAnyRequest()) co_return;
    isProcessingImageRequest = true;
    if (cookieCost > 0) {
        Player::inst()->SetPendingDeduction(cookieCost);
        currentTransactionId =
            nvAITransactionManager::inst().StartTransaction(DeviceId(), characterID, cookieCost, "image");
        nvEncryptDBMng::Save();
    }
    const auto fail = [&](const std::string& log, const std::string& callbackText, int marks) {
        CancelAndClear();
        AIChatLog::Server(log);
        if (onComplete && !callbackText.empty()) onComplete(callbackText);
        OnImageFail(ImageErrorText(marks));
    };
    if (!IsSecurityConfigValid()) {
        const std::string text = "Security settings are not valid.";
        fail(SendLogName() + " - the security settings are not valid / error: " + text, text, 1);
        co_return;
    }
    auto token = std::make_shared<std::optional<std::string>>();
    Run(GetValidToken([token](std::string value) { *token = std::move(value); }));
    for (float waited = 0; !token->has_value() && waited < kImageWait; waited += Time::UnscaledDelta()) {
        co_await NextFrame();
    }
    if (!token->has_value()) {
        fail("AIChatImageStep - the token request timed out!", "Token request timed out.", 2);
        co_return;
    }
    if ((*token)->empty()) {
        fail(SendLogName() + " - no session token / error: the session token could not be had", "No session token.", 3);
        co_return;
    }
    if (uiManager) {
        m_waitingImageRecord = uiManager->CreateNPCMessageForWaiting(characterName);
        m_waitingImageIndex = m_waitingImageRecord ? m_waitingImageRecord->messageIndex : -1;
    }
    auto picture = std::make_shared<std::optional<std::shared_ptr<nvAIChatMessageData>>>();
    currentSessionToken = **token;
    Run(SendImageGenerationWithRetry(
        npcMessage, [picture](auto reply) { *picture = std::move(reply); }, kImageRetries));
    for (float waited = 0; !picture->has_value() && waited < kImageWait; waited += Time::UnscaledDelta()) {
        co_await NextFrame();
    }
    if (!picture->has_value() || !**picture) {
        fail("AIChatImageRequest timed out", "Timed out.", 4);
        co_return;
    }

    const auto& made = **picture;
    made->isWaitingMessage = made->isImageWaitingMessage = false;
    made->isNewMessage = true;
    if (m_waitingImageRecord) {
        // The waiting record is the list's; it takes the picture whether or not a cell shows it now.
        m_waitingImageRecord->image_url = made->image_url;
        m_waitingImageRecord->image_created_timestamp = made->image_created_timestamp;
        m_waitingImageRecord->isWaitingMessage = m_waitingImageRecord->isImageWaitingMessage = false;
        SaveMessageToHistory(m_waitingImageRecord, false, true, false);
    } else {
        SaveMessageToHistory(made, false, true, false);
    }
    if (!currentTransactionId.empty()) nvAITransactionManager::inst().CompleteTransaction(currentTransactionId);
    currentTransactionId.clear();
    Player::inst()->ConfirmPendingDeduction();
    Player::inst()->Save();
    if (uiManager) {
        if (m_waitingImageRecord) {
            uiManager->UpdateWaitingMessageToImage(m_waitingImageIndex, made->image_url);
        } else if (!uiManager->FindAndUpdateLastWaitingMessage(made->content, made->image_url)) {
            uiManager->CreateImageMessage(made->image_url, characterName);
        }
    }
    m_waitingImageRecord.reset();
    m_waitingImageIndex = -1;
    isProcessingImageRequest = false;
    if (uiManager) uiManager->UpdateAllButtonStates();
}

// ---- The service's requests

Routine AIChatManager::GetValidToken(std::function<void(std::string)> onToken) {
    if (!currentSessionToken.empty() && SystemClock::UtcNow().AddMinutes(5) < tokenExpiry) {
        onToken(currentSessionToken);
        co_return;
    }
    m_refreshStep.Stop();
    isRequestingToken = false;
    auto given = std::make_shared<std::optional<std::string>>();
    m_refreshStep = Run(RefreshToken(kTokenAttempts, [given](std::string token) { *given = std::move(token); }));
    co_await m_refreshStep;
    if (given->has_value()) onToken(**given);
}

Routine AIChatManager::RefreshToken(int attempts, std::function<void(std::string)> onToken) {
    const std::string name = "AIChatTokenRefresh";
    if (!IsSecurityConfigValid()) {
        AIChatLog::Server(name + " - the security settings are not valid");
        onToken("");
        co_return;
    }
    if (isRequestingToken) {
        while (isRequestingToken) co_await Seconds(0.1f);
        onToken(currentSessionToken);
        co_return;
    }
    isRequestingToken = true;
    struct Release {
        bool& flag;
        ~Release() { flag = false; }
    } release{isRequestingToken};

    for (int attempt = 0; attempt < attempts; ++attempt) {
        struct Result {
            bool done = false;
            std::optional<AIChatProtocol::TokenResponse> record;
            std::string error;
        };
        auto result = std::make_shared<Result>();
        Run(SendTokenRequest(
            [result](auto record, std::string error) { *result = {true, std::move(record), std::move(error)}; }));
        for (float waited = 0; !result->done && waited < kTokenAttemptWait; waited += Time::UnscaledDelta()) {
            co_await NextFrame();
        }
        if (!result->done) {
            AIChatLog::Server(name + " timed out!");
            co_return;
        }
        if (!result->record || result->record->token.empty()) {
            if (attempt + 1 < attempts) {
                const int pause = 1 << attempt;
                AIChatLog::Server(name + Format(" - no token at attempt {0}/{1}, trying again in {2} s / error: {3}",
                                                attempt + 1, attempts, pause, result->error));
                co_await RealSeconds(static_cast<float>(pause));
                continue;
            }
            AIChatLog::Server(name + Format(" - no token after {0} attempts / error: {1}", attempts, result->error));
            onToken("");
            co_return;
        }
        currentSessionToken = result->record->token;
        tokenExpiry = SystemClock::UtcNow().AddSeconds(result->record->expiresIn);
        onToken(currentSessionToken);
        co_return;
    }
}

Routine AIChatManager::SendTokenRequest(
    std::function<void(std::optional<AIChatProtocol::TokenResponse>, std::string)> onResult) {
    HttpRequest request = JsonPost(tokenApiUrl,
                                   AIChatProtocol::TokenRequest(DeviceId(), Platform::Get<Device>().AppVersion(),
                                                                nvDateTime::GetUnixTimestampUtc()),
                                   kTokenAttemptWait);
    request.Headers.emplace_back("X-Game-Secret", secrectKey);
    const HttpResponse response = co_await Http::Send(std::move(request));
    if (response.Ok()) {
        std::string error;
        auto record = AIChatProtocol::ReadTokenResponse(response.Body, &error);
        onResult(std::move(record), record ? std::string() : "Unreadable token reply: " + error);
        co_return;
    }
    const std::string text = Format("The token request failed: {0}\nstatus: {1}\nbody: {2}", response.Error,
                                    response.Status, response.Body.empty() ? "none" : response.Body);
    AIChatLog::Server("SendTokenRequest the token request failed " + text);
    onResult(std::nullopt, text);
}

Routine AIChatManager::SendAPIRequestWithImageSupport(
    std::string json, std::string token,
    std::function<void(std::shared_ptr<nvAIChatMessageData>, std::string)> onResult) {
    HttpRequest request = JsonPost(chatApiUrl, std::move(json), kChatWait);
    request.Headers.emplace_back("X-Session-Token", token);
    request.Headers.emplace_back("X-User-ID", Player::inst() ? Player::inst()->GetID() : std::string());
    const HttpResponse response = co_await Http::Send(std::move(request));
    if (!response.Ok()) {
        AIChatLog::Server(Format("SendAPIRequestWithImageSupport the request failed: {0}\nstatus: {1}", response.Error,
                                 response.Status));
        if (response.Status == 401) {
            // The service forgot the token: the next request asks for a new one.
            currentSessionToken.clear();
        }
        onResult(nullptr, "");
        co_return;
    }
    try {
        auto reply = AIChatProtocol::ReadChatResponse(response.Body);
        onResult(reply ? std::make_shared<nvAIChatMessageData>(std::move(*reply)) : nullptr, "");
    } catch (const std::exception& fault) {
        AIChatLog::Server(std::string("SendAPIRequestWithImageSupport unreadable reply: ") + fault.what());
        onResult(nullptr, "");
    }
}

Routine AIChatManager::SendImageGeneration(std::string npcText,
                                           std::function<void(std::shared_ptr<nvAIChatMessageData>)> onResult) {
    HttpRequest request =
        JsonPost(AIChatProtocol::ImageAddress(chatApiUrl),
                 AIChatProtocol::ImageGenerationRequest(npcText, characterName, characterBackground), kImageWait);
    request.Headers.emplace_back("X-Session-Token", currentSessionToken);
    const HttpResponse response = co_await Http::Send(std::move(request));
    if (!response.Ok()) {
        AIChatLog::Server("AIChatImageRequest 2 no picture: " + Format("HTTP Error: {0}", response.Status) +
                          (response.Body.empty() ? "" : "\nbody: " + response.Body));
        onResult(nullptr);
        co_return;
    }
    const auto reply = AIChatProtocol::ReadImageResponse(response.Body);
    if (!reply.success || reply.image_url.empty() || !AIChatProtocol::IsPictureAddress(reply.image_url)) {
        AIChatLog::Server("AIChatImageRequest 1 no picture: " + reply.message);
        onResult(nullptr);
        co_return;
    }
    onResult(std::make_shared<nvAIChatMessageData>("assistant", "", reply.image_url));
}

Routine AIChatManager::SendImageGenerationWithRetry(std::string npcText,
                                                    std::function<void(std::shared_ptr<nvAIChatMessageData>)> onResult,
                                                    int retries) {
    for (int made = 0;; ++made) {
        auto picture = std::make_shared<std::optional<std::shared_ptr<nvAIChatMessageData>>>();
        co_await Run(SendImageGeneration(npcText, [picture](auto reply) { *picture = std::move(reply); }));
        if (picture->has_value() && **picture) {
            onResult(**picture);
            co_return;
        }
        if (made >= retries) {
            AIChatLog::Server(Format("Picture: no picture after {0} retries", retries));
            onResult(nullptr);
            co_return;
        }
        const int pause = 1 << made;
        AIChatLog::Server(Format("Picture: trying again {0}/{1} (in {2} s)", made + 1, retries, pause));
        co_await RealSeconds(static_cast<float>(pause));
    }
}

// ---- The conversation in memory

void AIChatManager::SaveMessageToHistory(std::shared_ptr<nvAIChatMessageData> message, bool trim, bool countAsUnread,
                                         bool commit) {
    if (!m_history || characterID.empty()) {
        AIChatLog::Server(Format("SaveMessageToHistory {0} || string.IsNullOrEmpty({1})", !m_history, characterID));
        return;
    }
    const bool known = std::ranges::find(chatHistory_UI, message) != chatHistory_UI.end();
    if (!known) {
        m_history->AddMessage(message, false);
        chatHistory_UI.push_back(message);
    } else {
        m_history->Save(std::nullopt, false);
    }
    if (trim) TrimChatHistory();
    if (countAsUnread && Player::inst()) {
        Player::inst()->AddNewAIMessageCount();
        RefreshLobbyBadge();
    }
    if (commit) nvEncryptDBMng::Save();
}

void AIChatManager::TrimChatHistory() {
    std::vector<std::shared_ptr<nvAIChatMessageData>> users, assistants, systems;
    for (const auto& message : chatHistory_UI) {
        if (message->role == "user") users.push_back(message);
        if (message->role == "assistant") assistants.push_back(message);
        if (message->role == "system") systems.push_back(message);
    }
    const auto keepLast = [](auto& list, size_t count) {
        if (list.size() > count) list.erase(list.begin(), list.end() - static_cast<std::ptrdiff_t>(count));
    };
    keepLast(users, static_cast<size_t>(std::max(0, maxStoredMessages)));
    keepLast(assistants, static_cast<size_t>(std::max(0, maxStoredMessages)));
    keepLast(systems, kKeptSystemMessages);
    chatHistory_UI = systems;
    for (size_t index = 0; index < std::max(users.size(), assistants.size()); ++index) {
        if (index < users.size()) chatHistory_UI.push_back(users[index]);
        if (index < assistants.size()) chatHistory_UI.push_back(assistants[index]);
    }
}

std::vector<std::shared_ptr<nvAIChatMessageData>> AIChatManager::GetMessagesForServer() const {
    std::vector<std::shared_ptr<nvAIChatMessageData>> talk;
    for (const auto& message : chatHistory_UI) {
        if (message->role == "user" || message->role == "assistant") talk.push_back(message);
    }
    std::ranges::stable_sort(talk, {}, &nvAIChatMessageData::message_timestamp);
    const size_t sent = static_cast<size_t>(std::min(kMostSent, 2 * std::max(0, maxSentMessages)));
    if (talk.size() > sent) talk.erase(talk.begin(), talk.end() - static_cast<std::ptrdiff_t>(sent));
    std::vector<std::shared_ptr<nvAIChatMessageData>> messages;
    if (!systemPrompt.empty()) messages.push_back(std::make_shared<nvAIChatMessageData>("system", systemPrompt, ""));
    messages.insert(messages.end(), talk.begin(), talk.end());
    return messages;
}

std::shared_ptr<nvAIChatMessageData> AIChatManager::GetLastAssistantMessage() const {
    for (auto it = chatHistory_UI.rbegin(); it != chatHistory_UI.rend(); ++it) {
        if ((*it)->role == "assistant") return *it;
    }
    return nullptr;
}

void AIChatManager::SaveChatHistory() {
    if (m_history && !characterID.empty() && m_history->IsInitialized()) m_history->Save();
}

void AIChatManager::RestoreChatHistory() {
    if (!m_history || characterID.empty() || !m_history->IsInitialized()) return;
    chatHistory_UI.clear();
    if (nvAIChatCharacterHistory* history = m_history->GetCharacterHistory(characterID, true)) {
        chatHistory_UI = history->messages;
    }
    if (uiManager) RestoreChatHistoryToUI();
}

void AIChatManager::RestoreChatHistoryToUI() {
    if (!uiManager) return;
    uiManager->ClearAllMessages();
    // The list shows the whole stored history; the conversation in memory keeps the latest for the requests.
    const nvAIChatCharacterHistory* history = m_history->GetCurrentHistory();
    uiManager->LoadChatHistoryToOptimizedScrollView(history ? history->messages : chatHistory_UI);
    TrimChatHistory();
    uiManager->UpdateAllButtonStates();
    isFirstRestored = true;
    OnCompleteRestoreHistory();
}

void AIChatManager::OnCompleteRestoreHistory() {}

void AIChatManager::ClearAllChatHistory() {
    isFirstRestored = false;
    chatHistory_UI.clear();
    if (m_history && !characterID.empty()) m_history->ClearHistory(characterID);
    if (uiManager) uiManager->ClearAllMessages();
    Close();
}

void AIChatManager::OnClickSendMessageButton() {
    if (!uiManager) {
        Log::Error("[AIChatManager] there is no chat screen!");
        return;
    }
    uiManager->OnSendButtonClicked();
}

void AIChatManager::OnApplicationPause(bool paused) {
    if (!paused) return;
    if (IsProcessingAnyRequest()) {
        AIChatLog::Server(
            Format("[AIChatManager] to the background / {0} / {1}", isProcessingChatRequest, isProcessingImageRequest));
    }
    SaveChatHistory();
}

void AIChatManager::OnDestroy() {
    if (m_sendStep.IsRunning() || m_imageStep.IsRunning()) {
        if (Player::inst()) Player::inst()->ClearPendingDeduction();
    }
    m_sendStep.Stop();
    m_imageStep.Stop();
    m_refreshStep.Stop();
    isProcessingChatRequest = isProcessingImageRequest = isRequestingToken = false;
    if (!currentTransactionId.empty()) nvAITransactionManager::inst().CancelTransaction(currentTransactionId);
}
