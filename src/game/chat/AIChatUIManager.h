#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "game/chat/nvAIChatMessageData.h"

class AIChatManager;
class Button;
class Image;
class InputField;
class Label;
class OptimizedChatScrollView;

/// The chat screen: the input row, the message list and the character's header. It turns each event of the
/// conversation into a message in the list and hands the player's actions to the chat client.
class AIChatUIManager : public Component {
public:
    static void Describe(Schema<AIChatUIManager>& schema);

    void Init();
    void SetCurrentCharacter(const std::string& name, const std::string& background);
    void UpdateAllButtonStates();
    void UpdateSendButtonState();

    std::string InputText() const;
    void SetInputText(const std::string& text);

    // ---- Messages

    void CreateUserMessage(const std::string& message);
    /// A reply bubble that waits, with its dots.
    void CreateNPCMessage(const std::string& npcName);
    void CreateSystemMessage(const std::string& message);
    void AddSystemMessage(const std::string& message) { CreateSystemMessage(message); }
    void CreateImageMessage(const std::string& imageUrl, const std::string& npcName);
    void CreateTextWithImageMessage(const std::string& text, const std::string& imageUrl, const std::string& npcName);
    /// The record of a bubble that waits for a picture.
    std::shared_ptr<nvAIChatMessageData> CreateNPCMessageForWaiting(const std::string& npcName);
    std::shared_ptr<nvAIChatMessageData> CreateInitialNPCMessage();
    void LoadChatHistoryToOptimizedScrollView(const std::vector<std::shared_ptr<nvAIChatMessageData>>& history);
    void ClearAllMessages();

    // ---- Replies

    /// The character's answer, or a failure text, goes into the reply bubble that waits: into its record by its
    /// index, whether or not a cell shows it now.
    void HandleAPIResponse(const std::string& textContent, const std::string& imageUrl);
    void UpdateNPCMessage(const std::string& response, const std::string& imageUrl);
    void UpdateWaitingMessageToImage(int index, const std::string& imageUrl);
    bool FindAndUpdateLastWaitingMessage(const std::string& response, const std::string& imageUrl);
    int FindLastWaitingMessageData() const;
    void ReplaceWaitingMessageWithSystemMessage(int index, const std::string& text);
    void StartWaitForTypingAndRefreshLayout();
    void ScrollToBottom();

    // ---- The player's actions

    void OnSendButtonClicked();
    void OnInputFieldSubmit(const std::string& text);
    void OnClickMakeImageButton(int index);
    void OnClickCookieShop();
    void OnClickPicture(int index);
    void OnClickClosePicture();
    void SetRandomInputFieldPlaceholder();

    bool refreshLayoutFlag = false;
    /// The reply bubble that waits, by the index of its record in the list; -1 when none.
    int currentNPCMessageIndex = -1;
    bool currentNPCCell = false;
    Ref<OptimizedChatScrollView> optimizedScrollView;

private:
    void Awake() override;
    void OnEnable() override;
    int Add(std::shared_ptr<nvAIChatMessageData> record);
    AIChatManager* Client() const;

    Ref<InputField> inputField;
    Ref<Button> sendButton;
    Ref<Label> sendCostText, nameText, cookieText;
    Ref<Image> portraitImage, expandedImage;
    Ref<Node> imageDisplayParent;
    std::string currentSetCharacterName, currentSetCharacterBackground;
    std::string lastSystemMessage;
    bool isInit = false;
};
