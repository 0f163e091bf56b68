#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/animation/Tween.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "game/chat/nvAIChatMessageData.h"

class AIChatManager;
class Button;
class Image;
class InputField;
class Keyboard;
class Label;
class OptimizedChatScrollView;
struct Sprite;

/// The chat screen: the input row, the message list and the character's header. It turns each event of the
/// conversation into a message in the list and hands the player's actions to the chat client.
class AIChatUIManager : public Component {
public:
    static void Describe(Schema<AIChatUIManager>& schema);

    void Init();
    void SetCurrentCharacter(const std::string& name, const std::string& background);
    void UpdateAllButtonStates();
    void UpdateSendButtonState();

    InputField* GetInputField() const { return inputField.Get(); }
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
    /// Enlarges a picture of the list: it grows from half its size over half a second, and a tap on it or beside it
    /// then puts it away; taps while it grows do nothing.
    void OnClickPicture(int index);
    void OnClickClosePicture();
    void ExpandImage(std::shared_ptr<const Sprite> sprite);
    void CollapseImage();
    bool IsImageExpanded() const { return isImageExpanded; }
    void SetRandomInputFieldPlaceholder();

    // ---- The input field and the on-screen keyboard: the input row and the foot of the message list rise above the
    // keyboard while the field is edited, and come down when it is done.

    void SetupUI();
    void OnInputFieldSelected(const std::string& text);
    void OnInputFieldEndEdit(const std::string& text);
    void OnInputFieldChanged(const std::string& text);
    void OnInputFieldClick();
    void ActivateInputFieldWithFocus(bool select);
    void RefreshUI_InputField_Focus(bool onFocus);
    /// The part of the screen that the window's visible frame leaves out, where the system tells; else 0.
    static float GetKeyboardHeight_AOS();

    Ref<Node> _inputFieldGroupRect, _chatGroupRect;
    Vec2 inputFieldGroupPos_DeActive, inputFieldGroupPos_Active;
    Vec2 chatGroupSize_DeActive, chatGroupSize_Active;
    bool inputFieldGroupPosSet = false;
    Keyboard* activeKeyboard = nullptr;
    /// In screen pixels, at the last lift; 0 once editing has ended.
    float lastKeyboardHeight = 0;
    std::string inputFieldText;

    bool refreshLayoutFlag = false;
    /// The reply bubble that waits, by the index of its record in the list; -1 when none.
    int currentNPCMessageIndex = -1;
    bool currentNPCCell = false;
    Ref<OptimizedChatScrollView> optimizedScrollView;

private:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    Routine DelayedFocusCheck();
    Routine DelayUnFocusCheck();
    Routine BackKeyCheck();
    Routine MonitorKeyboardHeightChange();
    bool AcceptsInput() const;
    float KeyboardHeight() const;
    void ComputeRaisedValues(float keyboardHeight);

    RoutineHandle focusStep, backKeyStep, keyboardMonitor;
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
    bool isImageExpanded = false;
    Tween expandTween;
};
