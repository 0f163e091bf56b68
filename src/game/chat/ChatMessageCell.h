#pragma once

#include <memory>
#include <string>

#include "engine/io/Http.h"
#include "engine/scene/Component.h"
#include "game/chat/nvAIChatMessageData.h"

class Button;
class Image;
class Label;
struct Sprite;
class Typewriter;
class OptimizedChatScrollView;

enum class AIChatMessageType { ME = 0, NPC = 1, SYS = 2 };
enum class AIChatContentType { TEXT_ONLY = 0, IMAGE_ONLY = 1, TEXT_WITH_IMAGE = 2 };

/// One bubble of the chat: the player's, the character's (with portrait and name) or a notice; text, a picture or
/// both. Texts show as they are written, never as markup. It lays itself out, so that its height is known without a
/// frame: `Measure` gives the height that `Bind` will take.
class AIChatMessage : public Component {
public:
    static void Describe(Schema<AIChatMessage>& schema);

    static constexpr float MIN_TEXT_BUBBLE_WIDTH = 100, MAX_TEXT_BUBBLE_WIDTH = 450, TEXT_PADDING_HORIZONTAL = 50;
    static constexpr float kImageSide = 320, kImageMessageExtraHeight = 80;

    static AIChatMessageType TypeOf(const nvAIChatMessageData& record);
    static AIChatContentType ContentOf(const nvAIChatMessageData& record);
    /// The bubble's width for a text that is this wide on one line.
    static float BubbleWidthFor(float preferredTextWidth);

    /// Shows the record; `typing` plays the character's text letter by letter.
    void Show(const nvAIChatMessageData& record, const std::string& name, const std::string& sprite, bool typing);
    /// The height that showing the record takes, laying out nothing.
    float Measure(const nvAIChatMessageData& record);
    void SkipTyping();
    bool IsTypingComplete() const;
    void SetImageColorToGray(bool gray);
    void SetMakeImageButtonInteractable(bool interactable);
    bool HasActiveMakeImageButton() const;
    /// The picture once loaded; null before.
    std::shared_ptr<const Sprite> PictureSprite() const;

    /// A picture that could not be had (its address has expired, say) leaves a notice in the text in its place; the
    /// failure is remembered until the chat is opened again.
    static bool HasPictureFailed(const nvAIChatMessageData& record);
    /// The text that the bubble shows for the record.
    static std::string ShownText(const nvAIChatMessageData& record);
    static void ForgetFailedPictures();

    /// The folder of cached pictures; empty keeps none.
    static inline std::string cacheFolder;

private:
    void Awake() override;
    void Update() override;
    void LoadAndDisplayImage(const std::string& url, bool onTheDevice);
    void DisplayPicture(const std::string& bytes);
    void OnPictureFailed();
    float LayOut(const nvAIChatMessageData& record, bool apply);

    Ref<Image> _profileImage, _bubbleImage, _contentImage;
    Ref<Label> _profileNameText, _messageText;
    Ref<Typewriter> _messageTyper;
    Ref<Node> _imageLoadingObject;
    Ref<Button> _makeImageButton, _imageButton;
    Ref<Label> _needCookieText;

    AIChatMessageType messageType = AIChatMessageType::ME;
    AIChatContentType contentType = AIChatContentType::TEXT_ONLY;
    bool isWaitingMode = false;
    bool isImageLoadFailed = false;
    float m_dotsClock = 0;
    int m_dots = 0;
    std::string imageUrl, currentLoadingUrl, curMessage;
    bool m_relayoutOwed = false;
    HttpCall currentImageRequest;
    bool m_loading = false;
};

/// The pooled cell that shows one item of the chat list.
class ChatMessageCell : public Component {
public:
    static void Describe(Schema<ChatMessageCell>& schema);

    /// Shows the item at that index.
    void Bind(OptimizedChatScrollView* list, int index, std::shared_ptr<nvAIChatMessageData> record, bool typing);
    void Unbind();
    int CellIndex() const { return _cellIndex; }
    const std::shared_ptr<nvAIChatMessageData>& GetMessageData() const { return m_record; }
    AIChatMessage* Bubble() const { return m_bubble; }
    OptimizedChatScrollView* List() const { return m_list.Get(); }

    void OnClickMakeImage();
    void OnClickPicture();

private:
    int _cellIndex = -1;
    std::shared_ptr<nvAIChatMessageData> m_record;
    Ref<AIChatMessage> m_bubble;
    Ref<OptimizedChatScrollView> m_list;
};
