#include "game/chat/AIChatUIManager.h"

#include "engine/core/Format.h"
#include "engine/core/Random.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "framework/services/language/nvLangMng.h"
#include "framework/services/sound/GameSnd.h"
#include "game/chat/AIChatManager.h"
#include "game/chat/ChatMessageCell.h"
#include "game/chat/OptimizedChatScrollView.h"
#include "game/player/Player/Player.h"
#include "game/shell/Main/Main.h"

REGISTER_COMPONENT(AIChatUIManager, Component);

namespace {
constexpr int kQuestions = 14;

int TextCost() {
    return Main::GetIntCfg("UseCookieCount_Text", 10);
}
}  // namespace

void AIChatUIManager::Describe(Schema<AIChatUIManager>& schema) {
    schema.Field("inputField", &AIChatUIManager::inputField)
        .Field("sendButton", &AIChatUIManager::sendButton)
        .Field("optimizedScrollView", &AIChatUIManager::optimizedScrollView)
        .Optional("sendCostText", &AIChatUIManager::sendCostText)
        .Optional("nameText", &AIChatUIManager::nameText)
        .Optional("portraitImage", &AIChatUIManager::portraitImage)
        .Optional("imageDisplayParent", &AIChatUIManager::imageDisplayParent)
        .Optional("expandedImage", &AIChatUIManager::expandedImage)
        .Handler("OnSendButtonClicked", &AIChatUIManager::OnSendButtonClicked)
        .Handler("OnClickCookieShop", &AIChatUIManager::OnClickCookieShop)
        .Handler("OnClickClosePicture", &AIChatUIManager::OnClickClosePicture);
}

AIChatManager* AIChatUIManager::Client() const {
    return GetComponentInParent<AIChatManager>().Get();
}

void AIChatUIManager::Awake() {
    if (inputField) inputField->OnSubmit.Subscribe(this, [this](const std::string& text) { OnInputFieldSubmit(text); });
    if (inputField) inputField->OnValueChanged.Subscribe(this, [this](const std::string&) { UpdateSendButtonState(); });
    if (optimizedScrollView) {
        optimizedScrollView->onMakeImage = [this](int index) { OnClickMakeImageButton(index); };
        optimizedScrollView->onPicture = [this](int index) { OnClickPicture(index); };
        // Measured heights are kept in the messages and reach the store with the next save (a message, closing the
        // chat, the game going to the background): saving a long history while it is flung would stall the fling.
    }
}

void AIChatUIManager::OnEnable() {
    if (Player::inst()) Listen(Player::inst()->OnChangeCookie, [this] { UpdateAllButtonStates(); });
    if (refreshLayoutFlag) {
        refreshLayoutFlag = false;
        StartWaitForTypingAndRefreshLayout();
    }
}

void AIChatUIManager::Init() {
    if (imageDisplayParent) imageDisplayParent->SetActive(false);
    if (AIChatManager* client = Client(); client && optimizedScrollView) {
        optimizedScrollView->characterSprite = client->curNPCSpriteKey;
        optimizedScrollView->characterName = client->CurrentCharacterName();
    }
    // A new question at each opening, in the language of the moment.
    SetRandomInputFieldPlaceholder();
    isInit = true;
    if (sendCostText) sendCostText->SetText(std::to_string(TextCost()));
    UpdateAllButtonStates();
}

void AIChatUIManager::SetCurrentCharacter(const std::string& name, const std::string& background) {
    currentSetCharacterName = name;
    currentSetCharacterBackground = background.empty() ? nvLangMng::GetText("AICHAT_DEFAULT_DESC") : background;
    if (nameText) nameText->SetText(name);
    if (AIChatManager* client = Client()) {
        client->SetCurrentCharacter(name, currentSetCharacterBackground);
        if (portraitImage) portraitImage->SetSprite(Main::GetSprite(client->curNPCSpriteKey));
        if (optimizedScrollView) optimizedScrollView->characterSprite = client->curNPCSpriteKey;
    }
    if (optimizedScrollView) optimizedScrollView->characterName = name;
}

void AIChatUIManager::SetRandomInputFieldPlaceholder() {
    if (!inputField || !inputField->Placeholder()) return;
    // A question may take two lines in the field, at a size that stays readable.
    inputField->Placeholder()->SetWrap(true);
    inputField->Placeholder()->SetFontSize(22);
    inputField->Placeholder()->SetText(nvLangMng::GetText(Format("AICHAT_Q_{0}", Random::Range(1, kQuestions + 1))));
}

std::string AIChatUIManager::InputText() const {
    return inputField ? inputField->Text() : std::string();
}

void AIChatUIManager::SetInputText(const std::string& text) {
    if (inputField) inputField->SetText(text);
}

void AIChatUIManager::UpdateAllButtonStates() {
    AIChatManager* client = Client();
    if (client && !client->IsProcessingAnyRequest()) lastSystemMessage.clear();
    UpdateSendButtonState();
    if (!optimizedScrollView) return;
    const bool idle = client && !client->IsProcessingAnyRequest();
    for (int index = 0; index < optimizedScrollView->Count(); ++index) {
        if (ChatMessageCell* cell = optimizedScrollView->CellAt(index); cell && cell->Bubble()) {
            cell->Bubble()->SetMakeImageButtonInteractable(idle);
        }
    }
}

void AIChatUIManager::UpdateSendButtonState() {
    AIChatManager* client = Client();
    if (sendButton) sendButton->SetInteractable(client && !client->IsProcessingAnyRequest() && !InputText().empty());
}

// ---- Messages

int AIChatUIManager::Add(std::shared_ptr<nvAIChatMessageData> record) {
    if (!optimizedScrollView) return -1;
    return optimizedScrollView->AddMessage(std::move(record), true);
}

void AIChatUIManager::CreateUserMessage(const std::string& message) {
    Add(std::make_shared<nvAIChatMessageData>("user", message, ""));
}

void AIChatUIManager::CreateNPCMessage(const std::string&) {
    auto record = std::make_shared<nvAIChatMessageData>("assistant", "", "");
    record->isWaitingMessage = true;
    currentNPCMessageIndex = Add(record);
    currentNPCCell = currentNPCMessageIndex >= 0;
}

void AIChatUIManager::CreateSystemMessage(const std::string& message) {
    if (message == lastSystemMessage) return;
    lastSystemMessage = message;
    Add(std::make_shared<nvAIChatMessageData>("system", message, ""));
}

void AIChatUIManager::CreateImageMessage(const std::string& imageUrl, const std::string&) {
    Add(std::make_shared<nvAIChatMessageData>("assistant", "", imageUrl));
}

void AIChatUIManager::CreateTextWithImageMessage(const std::string& text, const std::string& imageUrl,
                                                 const std::string&) {
    Add(std::make_shared<nvAIChatMessageData>("assistant", text, imageUrl));
}

std::shared_ptr<nvAIChatMessageData> AIChatUIManager::CreateNPCMessageForWaiting(const std::string&) {
    auto record = std::make_shared<nvAIChatMessageData>("assistant", "", "");
    record->isWaitingMessage = record->isImageWaitingMessage = true;
    return Add(record) >= 0 ? record : nullptr;
}

std::shared_ptr<nvAIChatMessageData> AIChatUIManager::CreateInitialNPCMessage() {
    auto record = std::make_shared<nvAIChatMessageData>("assistant", nvLangMng::GetText("AICHAT_GREETING"), "");
    if (AIChatManager* client = Client()) client->SaveInitialGreeting(record);
    return record;
}

void AIChatUIManager::LoadChatHistoryToOptimizedScrollView(
    const std::vector<std::shared_ptr<nvAIChatMessageData>>& history) {
    if (!optimizedScrollView) return;
    if (history.empty()) {
        CreateInitialNPCMessage();
        if (AIChatManager* client = Client(); client && client->ChatHistoryManager()) {
            if (auto* stored = client->ChatHistoryManager()->GetCurrentHistory()) {
                optimizedScrollView->SetData(stored->messages);
                return;
            }
        }
    }
    optimizedScrollView->SetData(history);
}

void AIChatUIManager::ClearAllMessages() {
    currentNPCMessageIndex = -1;
    currentNPCCell = false;
    if (optimizedScrollView) optimizedScrollView->ClearAllHistory();
}

// ---- Replies

void AIChatUIManager::HandleAPIResponse(const std::string& textContent, const std::string& imageUrl) {
    const std::string name = currentSetCharacterName.empty() ? "AI" : currentSetCharacterName;
    UpdateNPCMessage(
        textContent.empty() && imageUrl.empty() ? Format(nvLangMng::GetText("AICHAT_BUSY"), name) : textContent,
        imageUrl);
}

void AIChatUIManager::UpdateNPCMessage(const std::string& response, const std::string& imageUrl) {
    if (!optimizedScrollView) return;
    const auto record = optimizedScrollView->GetMessageDataAt(currentNPCMessageIndex);
    if (!record) return;
    record->content = response;
    if (!imageUrl.empty()) record->image_url = imageUrl;
    record->isWaitingMessage = record->isImageWaitingMessage = false;
    record->isNewMessage = true;
    optimizedScrollView->RefreshItem(currentNPCMessageIndex);
    currentNPCMessageIndex = -1;
    currentNPCCell = false;
    UpdateAllButtonStates();
}

void AIChatUIManager::UpdateWaitingMessageToImage(int index, const std::string& imageUrl) {
    if (!optimizedScrollView) return;
    if (const auto record = optimizedScrollView->GetMessageDataAt(index)) {
        record->image_url = imageUrl;
        record->isWaitingMessage = record->isImageWaitingMessage = false;
        optimizedScrollView->RefreshItem(index);
    }
}

int AIChatUIManager::FindLastWaitingMessageData() const {
    if (!optimizedScrollView) return -1;
    for (int index = optimizedScrollView->Count() - 1; index >= 0; --index) {
        if (optimizedScrollView->GetMessageDataAt(index)->isWaitingMessage) return index;
    }
    return -1;
}

bool AIChatUIManager::FindAndUpdateLastWaitingMessage(const std::string& response, const std::string& imageUrl) {
    const int index = FindLastWaitingMessageData();
    if (index < 0) return false;
    const auto record = optimizedScrollView->GetMessageDataAt(index);
    record->content = response;
    record->image_url = imageUrl;
    record->isWaitingMessage = record->isImageWaitingMessage = false;
    optimizedScrollView->RefreshItem(index);
    return true;
}

void AIChatUIManager::ReplaceWaitingMessageWithSystemMessage(int index, const std::string& text) {
    if (!optimizedScrollView) return;
    if (const auto record = optimizedScrollView->GetMessageDataAt(index); record && record->isWaitingMessage) {
        record->role = "system";
        record->content = text;
        record->isWaitingMessage = record->isImageWaitingMessage = false;
        lastSystemMessage = text;
        optimizedScrollView->RefreshItem(index);
        return;
    }
    CreateSystemMessage(text);
}

void AIChatUIManager::StartWaitForTypingAndRefreshLayout() {
    if (optimizedScrollView) optimizedScrollView->RefreshVisibleCells();
}

void AIChatUIManager::ScrollToBottom() {
    if (optimizedScrollView) optimizedScrollView->ScrollToBottom();
}

// ---- The player's actions

void AIChatUIManager::OnInputFieldSubmit(const std::string&) {
    OnSendButtonClicked();
}

void AIChatUIManager::OnSendButtonClicked() {
    AIChatManager* client = Client();
    if (!client || InputText().empty()) return;
    if (client->IsProcessingAnyRequest()) {
        CreateSystemMessage(nvLangMng::GetText("AICHAT_IN_PROGRESS"));
        return;
    }
    const int cost = TextCost();
    if (!client->CheckCookieBalance(cost)) return;
    client->OnClickChatInternal(cost);
}

void AIChatUIManager::OnClickMakeImageButton(int index) {
    AIChatManager* client = Client();
    if (!client || !optimizedScrollView) return;
    if (client->IsProcessingAnyRequest()) {
        CreateSystemMessage(nvLangMng::GetText("AICHAT_IN_PROGRESS"));
        return;
    }
    const auto record = optimizedScrollView->GetMessageDataAt(index);
    if (!record) {
        CreateSystemMessage(nvLangMng::GetText("AICHAT_IMAGE_FAILED"));
        return;
    }
    if (record->role != "assistant") {
        CreateSystemMessage(nvLangMng::GetText("AICHAT_IMAGE_NPC_ONLY"));
        return;
    }
    if (record->content.empty()) {
        CreateSystemMessage(nvLangMng::GetText("AICHAT_IMAGE_NO_TALK"));
        return;
    }
    client->GenerateImageFromLastMessage(record->content, {});
}

void AIChatUIManager::OnClickCookieShop() {
    Main::OpenUI("CookieShop");
}

void AIChatUIManager::OnClickPicture(int index) {
    if (!imageDisplayParent || !expandedImage || !optimizedScrollView) return;
    ChatMessageCell* cell = optimizedScrollView->CellAt(index);
    if (!cell || !cell->Bubble() || !cell->Bubble()->PictureSprite()) return;
    expandedImage->SetSprite(cell->Bubble()->PictureSprite());
    imageDisplayParent->SetActive(true);
}

void AIChatUIManager::OnClickClosePicture() {
    GameSnd::Play("click");
    if (imageDisplayParent) imageDisplayParent->SetActive(false);
}
