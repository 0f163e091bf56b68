#include "game/chat/AIChatUIManager.h"

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/scene/Stage.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "framework/services/language/nvLangMng.h"
#include "framework/services/sound/GameSnd.h"
#include "framework/services/text/nvInteger.h"
#include "game/chat/AIChatLog.h"
#include "game/chat/AIChatManager.h"
#include "game/chat/ChatMessageCell.h"
#include "game/chat/OptimizedChatScrollView.h"
#include "game/player/Player/Player.h"
#include "game/shell/Main/Main.h"
#include "platform/Keyboard.h"
#include "platform/Platform.h"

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
        .Optional("inputFieldGroup", &AIChatUIManager::_inputFieldGroupRect)
        .Optional("chatGroup", &AIChatUIManager::_chatGroupRect)
        .Handler("OnSendButtonClicked", &AIChatUIManager::OnSendButtonClicked)
        .Handler("OnClickCookieShop", &AIChatUIManager::OnClickCookieShop)
        .Handler("OnClickClosePicture", &AIChatUIManager::OnClickClosePicture)
        .Handler("OnInputFieldClick", &AIChatUIManager::OnInputFieldClick);
}

AIChatManager* AIChatUIManager::Client() const {
    return GetComponentInParent<AIChatManager>().Get();
}

void AIChatUIManager::Awake() {
    if (inputField) {
        inputField->OnSubmit.Subscribe(this, [this](const std::string& text) { OnInputFieldSubmit(text); });
        inputField->OnValueChanged.Subscribe(this, [this](const std::string& text) { OnInputFieldChanged(text); });
        inputField->OnSelect.Subscribe(this, [this](const std::string& text) { OnInputFieldSelected(text); });
        inputField->OnEndEdit.Subscribe(this, [this](const std::string& text) { OnInputFieldEndEdit(text); });
    }
    SetupUI();
    if (optimizedScrollView) {
        optimizedScrollView->onMakeImage = [this](int index) { OnClickMakeImageButton(index); };
        optimizedScrollView->onPicture = [this](int index) { OnClickPicture(index); };
        // Measured heights are kept in the messages; the list saves them a second after the last, once it is at rest.
    }
}

void AIChatUIManager::OnEnable() {
    if (Player::inst()) Listen(Player::inst()->OnChangeCookie, [this] { UpdateAllButtonStates(); });
    if (refreshLayoutFlag) {
        refreshLayoutFlag = false;
        StartWaitForTypingAndRefreshLayout();
    }
}

void AIChatUIManager::OnDisable() {
    CollapseImage();
    focusStep.Stop();
    RefreshUI_InputField_Focus(false);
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
    if (sendCostText) sendCostText->SetText(nvInteger::ToComma(TextCost()));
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
    if (!optimizedScrollView) return;
    ChatMessageCell* cell = optimizedScrollView->CellAt(index);
    if (!cell || !cell->Bubble() || !cell->Bubble()->PictureSprite()) return;
    if (isImageExpanded) return CollapseImage();
    if (!expandTween.IsActive()) ExpandImage(cell->Bubble()->PictureSprite());
}

void AIChatUIManager::ExpandImage(std::shared_ptr<const Sprite> sprite) {
    if (!imageDisplayParent || !expandedImage) return;
    Node* picture = expandedImage->GetNode();
    expandedImage->SetSprite(std::move(sprite));
    const float side =
        0.9f * (imageDisplayParent->Size().x > 0 ? imageDisplayParent->Size().x : Stage::Current().CanvasSize().x);
    picture->SetAnchoredPosition({0, 0});
    picture->SetSize({side, side});
    picture->SetScale(0.5f);
    imageDisplayParent->SetActive(true);
    isImageExpanded = false;
    expandTween =
        Tween::Scale(picture, 1.f, 0.5f).SetEase(Ease::OutQuart).OnComplete(this, [this] { isImageExpanded = true; });
}

void AIChatUIManager::CollapseImage() {
    expandTween.Kill();
    isImageExpanded = false;
    if (imageDisplayParent) imageDisplayParent->SetActive(false);
}

void AIChatUIManager::OnClickClosePicture() {
    // A tap while the picture grows does nothing.
    if (!isImageExpanded) return;
    GameSnd::Play("click");
    CollapseImage();
}

// ---- The input field and the on-screen keyboard

namespace {
constexpr float kShortWait = 0.1f, kMiddleWait = 0.3f, kLongWait = 0.5f;
constexpr float kLongestWaitForKeyboard = 3, kShareOfScreenWithoutHeight = 0.35f, kLeastChange = 10;
constexpr int kFramesToAcceptInput = 5;

float CanvasScaleFactor() {
    const float factor = Stage::Current().PixelsPerUnit();
    return factor > 0 ? factor : 1;
}
}  // namespace

void AIChatUIManager::SetupUI() {
    if (_inputFieldGroupRect) inputFieldGroupPos_DeActive = _inputFieldGroupRect->AnchoredPosition();
    if (_chatGroupRect) chatGroupSize_DeActive = _chatGroupRect->OffsetMin();
}

bool AIChatUIManager::AcceptsInput() const {
    return inputField && inputField->IsFocused();
}

float AIChatUIManager::GetKeyboardHeight_AOS() {
    try {
        return Platform::Get<Keyboard>().WindowFrameGap();
    } catch (const std::exception& fault) {
        AIChatLog::Server(std::string("[GetKeyboardHeight_AOS] Exception: ") + fault.what());
        return 0;
    }
}

float AIChatUIManager::KeyboardHeight() const {
    const float area = Platform::Get<Keyboard>().AreaHeight();
    return area > 0 ? area : GetKeyboardHeight_AOS();
}

void AIChatUIManager::ComputeRaisedValues(float keyboardHeight) {
    const Vec2 lift{0, keyboardHeight / CanvasScaleFactor()};
    inputFieldGroupPos_Active = inputFieldGroupPos_DeActive + lift;
    chatGroupSize_Active = chatGroupSize_DeActive + lift;
    inputFieldGroupPosSet = true;
}

void AIChatUIManager::OnInputFieldSelected(const std::string& text) {
    inputFieldText = text;
    ActivateInputFieldWithFocus(false);
    focusStep.Stop();
    focusStep = StartRoutine(DelayedFocusCheck());
    backKeyStep.Stop();
    backKeyStep = StartRoutine(BackKeyCheck());
}

void AIChatUIManager::OnInputFieldEndEdit(const std::string& text) {
    inputFieldText = text;
    // The keyboard goes once no field edits, as a phone's does.
    if (activeKeyboard) activeKeyboard->Close();
    focusStep.Stop();
    if (IsActiveAndEnabled()) focusStep = StartRoutine(DelayUnFocusCheck());
}

void AIChatUIManager::OnInputFieldChanged(const std::string& text) {
    inputFieldText = text;
    UpdateSendButtonState();
}

void AIChatUIManager::OnInputFieldClick() {
    ActivateInputFieldWithFocus(true);
}

void AIChatUIManager::ActivateInputFieldWithFocus(bool) {
    if (!inputField) {
        Log::Error("[AIChatUIManager] the input field is missing!");
        return;
    }
    // Our field is selected whenever it edits, so there is no selection apart from the activation.
    inputField->Activate();
    Keyboard& keyboard = Platform::Get<Keyboard>();
    keyboard.Open(inputField->Text(), Keyboard::Options{});
    activeKeyboard = &keyboard;
}

void AIChatUIManager::RefreshUI_InputField_Focus(bool onFocus) {
    if (!inputFieldGroupPosSet) return;
    if (onFocus) {
        if (_inputFieldGroupRect) _inputFieldGroupRect->SetAnchoredPosition(inputFieldGroupPos_Active);
        if (_chatGroupRect) _chatGroupRect->SetOffsets(chatGroupSize_Active, _chatGroupRect->OffsetMax());
        if (optimizedScrollView) optimizedScrollView->ScrollToBottom();
        return;
    }
    if (_inputFieldGroupRect) _inputFieldGroupRect->SetAnchoredPosition(inputFieldGroupPos_DeActive);
    if (_chatGroupRect) _chatGroupRect->SetOffsets(chatGroupSize_DeActive, _chatGroupRect->OffsetMax());
    if (activeKeyboard) {
        activeKeyboard->Close();
        activeKeyboard = nullptr;
    }
    SetRandomInputFieldPlaceholder();
}

Routine AIChatUIManager::DelayedFocusCheck() {
    co_await NextFrame();
    for (int frames = 1; !AcceptsInput() && frames < kFramesToAcceptInput; ++frames) co_await NextFrame();
    if (!AcceptsInput()) {
        ActivateInputFieldWithFocus(true);
        co_await Seconds(kMiddleWait);
    }
    co_await Seconds(kLongWait);
    if (!AcceptsInput()) ActivateInputFieldWithFocus(true);

    Keyboard& keyboard = Platform::Get<Keyboard>();
    for (float waited = 0; !keyboard.IsVisible() && waited < kLongestWaitForKeyboard; waited += kShortWait) {
        co_await Seconds(kShortWait);
        if (!AcceptsInput()) co_return;
    }
    if (!keyboard.IsVisible()) {
        if (!inputField) co_return;
        ActivateInputFieldWithFocus(true);
        co_await Seconds(kLongWait);
        if (!keyboard.IsVisible()) co_return;
    } else {
        co_await Seconds(kLongWait);
    }

    float height = keyboard.AreaHeight();
    if (height <= 0) {
        co_await Seconds(kShortWait);
        height = GetKeyboardHeight_AOS();
        if (height <= 0) height = Stage::Current().ScreenSize().y * kShareOfScreenWithoutHeight;
    }
    // Later openings lift the row as far as the first one did; the monitor follows the keyboard from there.
    if (!inputFieldGroupPosSet) ComputeRaisedValues(height);
    RefreshUI_InputField_Focus(true);
    lastKeyboardHeight = height;
    keyboardMonitor.Stop();
    keyboardMonitor = StartRoutine(MonitorKeyboardHeightChange());
}

Routine AIChatUIManager::MonitorKeyboardHeightChange() {
    Keyboard& keyboard = Platform::Get<Keyboard>();
    for (;;) {
        if (!keyboard.IsVisible() || !AcceptsInput()) co_return;
        const float height = KeyboardHeight();
        if (height > 0 && std::abs(height - lastKeyboardHeight) > kLeastChange) {
            lastKeyboardHeight = height;
            ComputeRaisedValues(height);
            RefreshUI_InputField_Focus(true);
        }
        co_await Seconds(kShortWait);
    }
}

Routine AIChatUIManager::BackKeyCheck() {
    co_await NextFrame();
    for (int frames = 1; !AcceptsInput() && frames < kFramesToAcceptInput; ++frames) co_await NextFrame();
    if (!AcceptsInput()) co_return;
    Keyboard& keyboard = Platform::Get<Keyboard>();
    bool wasVisible = keyboard.IsVisible();
    for (;;) {
        if (!inputField) co_return;
        const bool visible = keyboard.IsVisible();
        if (wasVisible && !visible) {
            // The player put the keyboard away: the edit is over, and the row comes down once it has gone.
            inputField->Deactivate();
            co_await NextFrame();
            co_return;
        }
        if (!visible && !AcceptsInput()) co_return;
        wasVisible = visible;
        co_await Seconds(kShortWait);
    }
}

Routine AIChatUIManager::DelayUnFocusCheck() {
    keyboardMonitor.Stop();
    lastKeyboardHeight = 0;
    Keyboard& keyboard = Platform::Get<Keyboard>();
    co_await While([&keyboard] { return keyboard.IsVisible(); });
    co_await Seconds(kLongWait);
    RefreshUI_InputField_Focus(false);
}
