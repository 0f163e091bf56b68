#include "game/chat/ChatMessageCell.h"

#include <algorithm>
#include <filesystem>
#include <set>

#include "engine/core/Codecs.h"
#include "engine/core/Crypto.h"
#include "engine/io/Files.h"
#include "engine/render/Picture.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/scene/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Typewriter.h"
#include "engine/ui/layout/LayoutGroup.h"
#include "framework/services/language/nvLangMng.h"
#include "framework/services/text/nvInteger.h"
#include "game/chat/AIChatLog.h"
#include "game/chat/AIChatProtocol.h"
#include "game/chat/OptimizedChatScrollView.h"
#include "game/shell/Main/Main.h"
#include "game/shell/PrepareArt.h"

REGISTER_COMPONENT(AIChatMessage, Component);
REGISTER_COMPONENT(ChatMessageCell, Component);

namespace {

constexpr float kSide = 16, kPortrait = 84, kGap = 12, kPad = 12, kNameHeight = 32, kBubblePadY = 18;
constexpr float kButtonHeight = 60, kButtonWidth = 190, kSystemMargin = 40;
constexpr float kSecondsPerLetter = 0.03f, kDotSeconds = 0.5f;
constexpr size_t kPictureBytes = 4 << 20;
const Color kGray{128 / 255.f, 128 / 255.f, 128 / 255.f, 1};
constexpr size_t kKeptPictures = 24;

/// The pictures shown lately, by address, so that scrolling back to one decodes nothing.
class PictureCache {
public:
    SpritePtr Find(const std::string& url) {
        const auto found = std::ranges::find(m_entries, url, &Entry::url);
        if (found == m_entries.end()) return nullptr;
        std::rotate(m_entries.begin(), found, found + 1);
        return m_entries.front().sprite;
    }
    void Keep(const std::string& url, SpritePtr sprite) {
        m_entries.insert(m_entries.begin(), {url, std::move(sprite)});
        if (m_entries.size() > kKeptPictures) m_entries.pop_back();
    }

private:
    struct Entry {
        std::string url;
        SpritePtr sprite;
    };
    std::vector<Entry> m_entries;
};

PictureCache& Pictures() {
    static PictureCache cache;
    return cache;
}

/// The pictures that could not be had since the chat was last opened, by address ("" for a picture without one).
std::set<std::string>& FailedPictures() {
    static std::set<std::string> failed;
    return failed;
}

/// Places a child by its top-left corner, measured from its parent's top-left, mirrored in a right-to-left language.
void Place(Node* node, float parentWidth, float x, float y, float width, float height, bool mirror) {
    if (!node) return;
    node->SetAnchors({0, 1}, {0, 1});
    node->SetPivot({0, 1});
    node->SetAnchoredPosition({mirror ? parentWidth - x - width : x, -y});
    node->SetSize({width, height});
}

}  // namespace

void AIChatMessage::Describe(Schema<AIChatMessage>& schema) {
    schema.Field("profileImage", &AIChatMessage::_profileImage)
        .Field("profileNameText", &AIChatMessage::_profileNameText)
        .Field("bubbleImage", &AIChatMessage::_bubbleImage)
        .Field("messageText", &AIChatMessage::_messageText)
        .Optional("messageTyper", &AIChatMessage::_messageTyper)
        .Field("contentImage", &AIChatMessage::_contentImage)
        .Optional("imageButton", &AIChatMessage::_imageButton)
        .Optional("imageLoadingObject", &AIChatMessage::_imageLoadingObject)
        .Field("makeImageButton", &AIChatMessage::_makeImageButton)
        .Optional("needCookieText", &AIChatMessage::_needCookieText);
}

void AIChatMessage::Awake() {
    // What the player and the service write shows as it is: a tag in it is text, not markup.
    if (_messageText) _messageText->SetRichText(false);
    if (_profileNameText) _profileNameText->SetRichText(false);
    // The make-picture button's icon is drawn small: its page is read with its smaller copies for the chat's first
    // frame, not again when the first such reply scrolls into sight.
    if (_makeImageButton) ExpectArtDrawnSmall(*_makeImageButton->GetNode());
}

AIChatMessageType AIChatMessage::TypeOf(const nvAIChatMessageData& record) {
    if (record.role == "user") return AIChatMessageType::ME;
    if (record.role == "system") return AIChatMessageType::SYS;
    return AIChatMessageType::NPC;
}

AIChatContentType AIChatMessage::ContentOf(const nvAIChatMessageData& record) {
    const bool picture = record.HasImage() || record.isImageWaitingMessage;
    if (!picture) return AIChatContentType::TEXT_ONLY;
    return record.content.empty() ? AIChatContentType::IMAGE_ONLY : AIChatContentType::TEXT_WITH_IMAGE;
}

float AIChatMessage::BubbleWidthFor(float preferredTextWidth) {
    return std::clamp(preferredTextWidth + TEXT_PADDING_HORIZONTAL, MIN_TEXT_BUBBLE_WIDTH, MAX_TEXT_BUBBLE_WIDTH);
}

float AIChatMessage::Measure(const nvAIChatMessageData& record) {
    return LayOut(record, false);
}

float AIChatMessage::LayOut(const nvAIChatMessageData& record, bool apply) {
    const AIChatMessageType type = TypeOf(record);
    const AIChatContentType content = ContentOf(record);
    const float width = GetNode()->Size().x;
    const bool mirror = LayoutGroup::IsRightToLeft();
    const bool waitingText = record.isWaitingMessage && !record.isImageWaitingMessage;
    // A picture that could not be had gives its place to a notice in the text.
    const bool failed = HasPictureFailed(record);
    const bool hasText = content != AIChatContentType::IMAGE_ONLY || failed;
    const bool hasPicture = content != AIChatContentType::TEXT_ONLY && !failed;
    // Every reply of the character can be drawn; the greeting that opens a conversation cannot.
    const bool makeButton = type == AIChatMessageType::NPC && content == AIChatContentType::TEXT_ONLY &&
                            !record.isWaitingMessage && !record.content.empty() && record.messageIndex != 0;

    float textWidth = 0, textHeight = 0, bubbleWidth = 0;
    if (hasText && _messageText) {
        const float most = type == AIChatMessageType::SYS
                               ? std::max(MIN_TEXT_BUBBLE_WIDTH, width - 2 * kSystemMargin)
                               : std::min(MAX_TEXT_BUBBLE_WIDTH, width - kSide * 2 - kPortrait - kGap);
        _messageText->SetText(waitingText ? "..." : ShownText(record));
        bubbleWidth = std::min(most, BubbleWidthFor(_messageText->PreferredWidth()));
        textWidth = bubbleWidth - TEXT_PADDING_HORIZONTAL;
        textHeight = _messageText->PreferredHeight(textWidth);
    }
    float bubbleHeight = kBubblePadY * 2 + textHeight;
    if (content == AIChatContentType::IMAGE_ONLY && !failed) {
        bubbleWidth = kImageSide;
        bubbleHeight = kImageSide + kImageMessageExtraHeight;
    } else if (hasPicture) {
        bubbleWidth = std::max(bubbleWidth, kImageSide + TEXT_PADDING_HORIZONTAL);
        bubbleHeight += kImageSide + kGap;
    }
    const float nameHeight = type == AIChatMessageType::NPC ? kNameHeight : 0;
    const float total = kPad + nameHeight + bubbleHeight + (makeButton ? kGap + kButtonHeight : 0) + kPad;
    if (!apply) return total;

    float bubbleX = kSide;
    if (type == AIChatMessageType::NPC) bubbleX = kSide + kPortrait + kGap;
    if (type == AIChatMessageType::ME) bubbleX = width - kSide - bubbleWidth;
    if (type == AIChatMessageType::SYS) bubbleX = (width - bubbleWidth) / 2;
    if (_profileImage) {
        _profileImage->GetNode()->SetActive(type == AIChatMessageType::NPC);
        Place(_profileImage->GetNode(), width, kSide, kPad, kPortrait, kPortrait, mirror);
    }
    if (_profileNameText) {
        _profileNameText->GetNode()->SetActive(type == AIChatMessageType::NPC);
        Place(_profileNameText->GetNode(), width, bubbleX, kPad, MAX_TEXT_BUBBLE_WIDTH, kNameHeight, mirror);
    }
    if (_bubbleImage) {
        Place(_bubbleImage->GetNode(), width, bubbleX, kPad + nameHeight, bubbleWidth, bubbleHeight, mirror);
        const Color tint = type == AIChatMessageType::ME    ? Color{1, 0.93f, 0.78f, 1}
                           : type == AIChatMessageType::SYS ? Color{0.9f, 0.9f, 0.92f, 1}
                                                            : Color{1, 1, 1, 1};
        _bubbleImage->SetColor(tint);
        // The bubble's flat middle is plain colour under its rim, and takes the same tint.
        if (const Ref<Node> face = _bubbleImage->GetNode()->Find("face")) {
            for (const Ref<Image>& part : face->GetComponentsInChildren<Image>()) part->SetColor(tint);
        }
    }
    if (_messageText) {
        _messageText->GetNode()->SetActive(hasText);
        Place(_messageText->GetNode(), bubbleWidth, TEXT_PADDING_HORIZONTAL / 2, kBubblePadY, textWidth, textHeight,
              mirror);
    }
    if (_contentImage) {
        _contentImage->GetNode()->SetActive(hasPicture);
        const float top = !hasText ? kImageMessageExtraHeight / 2 : kBubblePadY + textHeight + kGap;
        Place(_contentImage->GetNode(), bubbleWidth, (bubbleWidth - kImageSide) / 2, top, kImageSide, kImageSide,
              mirror);
    }
    if (_makeImageButton) {
        _makeImageButton->GetNode()->SetActive(makeButton);
        Place(_makeImageButton->GetNode(), width, bubbleX, kPad + nameHeight + bubbleHeight + kGap, kButtonWidth,
              kButtonHeight, mirror);
    }
    return total;
}

void AIChatMessage::Show(const nvAIChatMessageData& record, const std::string& name, const std::string& sprite,
                         bool typing) {
    messageType = TypeOf(record);
    contentType = ContentOf(record);
    curMessage = record.content;
    m_relayoutOwed = false;
    isWaitingMode = record.isWaitingMessage;
    if (_profileNameText) _profileNameText->SetText(name);
    if (_profileImage && messageType == AIChatMessageType::NPC) _profileImage->SetSprite(Main::GetSprite(sprite));
    if (_needCookieText) _needCookieText->SetText(nvInteger::ToComma(Main::GetIntCfg("UseCookieCount_Image", 80)));
    LayOut(record, true);
    if (_messageText) {
        const bool waitingText = record.isWaitingMessage && !record.isImageWaitingMessage;
        if (_messageTyper && typing && !waitingText && messageType == AIChatMessageType::NPC) {
            _messageTyper->Type(ShownText(record), kSecondsPerLetter);
        } else {
            if (_messageTyper) _messageTyper->Stop();
            _messageText->SetText(waitingText ? "." : ShownText(record));
        }
        m_dots = 0;
        m_dotsClock = 0;
    }
    if (_imageLoadingObject) _imageLoadingObject->SetActive(record.isImageWaitingMessage);
    SetImageColorToGray(record.isImageWaitingMessage);
    if (contentType != AIChatContentType::TEXT_ONLY) {
        const std::string source = record.GetImageSource();
        if (HasPictureFailed(record)) {
            currentLoadingUrl = source;
            OnPictureFailed();
        } else if (!source.empty()) {
            LoadAndDisplayImage(source, source == record.local_image_path);
        } else if (_contentImage) {
            _contentImage->SetSprite(nullptr);
        }
    } else {
        if (m_loading) currentImageRequest.Abort();
        m_loading = false;
        currentLoadingUrl.clear();
        imageUrl.clear();
    }
}

std::string AIChatMessage::ShownText(const nvAIChatMessageData& record) {
    if (!HasPictureFailed(record)) return record.content;
    const std::string notice = nvLangMng::GetText("AICHAT_IMAGE_EXPIRED");
    return record.content.empty() ? notice : record.content + "\n" + notice;
}

bool AIChatMessage::HasPictureFailed(const nvAIChatMessageData& record) {
    if (ContentOf(record) == AIChatContentType::TEXT_ONLY || record.isImageWaitingMessage) return false;
    const std::string source = record.GetImageSource();
    return source.empty() || FailedPictures().contains(source);
}

void AIChatMessage::ForgetFailedPictures() {
    FailedPictures().clear();
}

void AIChatMessage::Update() {
    if (std::exchange(m_relayoutOwed, false)) {
        // The notice takes another height than the picture: the list measures the message again and places it.
        if (ChatMessageCell* cell = GetComponentInParent<ChatMessageCell>().Get();
            cell && cell->List() && cell->GetMessageData()) {
            cell->List()->RefreshItem(cell->CellIndex());
        }
    }
    const bool waitingText = isWaitingMode && contentType == AIChatContentType::TEXT_ONLY;
    if (!isWaitingMode || !_messageText) return;
    m_dotsClock += Time::Delta();
    if (m_dotsClock < kDotSeconds) return;
    m_dotsClock = 0;
    m_dots = (m_dots + 1) % 3;
    const std::string dots(static_cast<size_t>(m_dots + 1), '.');
    if (waitingText) {
        _messageText->SetText(dots);
    }
}

void AIChatMessage::SkipTyping() {
    if (_messageTyper && _messageTyper->IsTyping()) _messageTyper->Complete();
}

bool AIChatMessage::IsTypingComplete() const {
    return !_messageTyper || !_messageTyper->IsTyping();
}

void AIChatMessage::SetImageColorToGray(bool gray) {
    if (_contentImage) _contentImage->SetColor(gray ? kGray : Color{1, 1, 1, 1});
}

void AIChatMessage::SetMakeImageButtonInteractable(bool interactable) {
    if (_makeImageButton) _makeImageButton->SetInteractable(interactable);
}

bool AIChatMessage::HasActiveMakeImageButton() const {
    return _makeImageButton && _makeImageButton->GetNode()->ActiveSelf() && _makeImageButton->IsInteractable();
}

std::shared_ptr<const Sprite> AIChatMessage::PictureSprite() const {
    return _contentImage && !isImageLoadFailed ? _contentImage->GetSprite() : nullptr;
}

void AIChatMessage::LoadAndDisplayImage(const std::string& url, bool onTheDevice) {
    if (url == currentLoadingUrl && (m_loading || imageUrl == url)) return;
    if (m_loading) currentImageRequest.Abort();
    m_loading = false;
    currentLoadingUrl = url;
    isImageLoadFailed = false;
    if (const SpritePtr shown = Pictures().Find(url)) {
        imageUrl = url;
        if (_imageLoadingObject) _imageLoadingObject->SetActive(false);
        if (_contentImage) _contentImage->SetSprite(shown);
        if (_imageButton) _imageButton->SetInteractable(true);
        return;
    }
    if (_contentImage) _contentImage->SetSprite(nullptr);

    const std::filesystem::path cached = cacheFolder.empty()
                                             ? std::filesystem::path()
                                             : std::filesystem::path(cacheFolder) / (Crypto::Md5Hex(url) + ".png");
    if (!cached.empty()) {
        if (const auto bytes = Files::Read(cached)) {
            if (Picture::Decode(*bytes)) return DisplayPicture(*bytes);
            std::error_code failure;
            std::filesystem::remove(cached, failure);
        }
    }
    // Only the message's own copy is read from the device; an address from the service is fetched from the web.
    if (onTheDevice) {
        if (const auto bytes = Files::Read(url)) return DisplayPicture(*bytes);
        return OnPictureFailed();
    }
    // Only a picture from the web, and of a picture's size: the address comes from the service's reply.
    if (!AIChatProtocol::IsPictureAddress(url)) return OnPictureFailed();
    HttpRequest request = HttpRequest::Get(url, 30);
    request.MaxResponseSize = kPictureBytes;
    if (_imageLoadingObject) _imageLoadingObject->SetActive(true);
    m_loading = true;
    currentImageRequest = Http::Send(std::move(request), this, [this, url, cached](const HttpResponse& response) {
        if (url != currentLoadingUrl) return;
        m_loading = false;
        if (!response.Ok() || !Picture::Decode(response.Body)) return OnPictureFailed();
        if (!cached.empty()) {
            std::error_code failure;
            std::filesystem::create_directories(cached.parent_path(), failure);
            if (!Files::Write(cached, response.Body)) AIChatLog::Server("Failed to cache image: " + cached.string());
        }
        DisplayPicture(response.Body);
    });
}

void AIChatMessage::DisplayPicture(const std::string& bytes) {
    imageUrl = currentLoadingUrl;
    if (_imageLoadingObject) _imageLoadingObject->SetActive(false);
    const auto picture = Picture::Decode(bytes);
    if (!picture || !_contentImage) return OnPictureFailed();
    const SpritePtr sprite = Sprite::Create(Texture::FromPicture(*picture), {0.5f, 0.5f});
    Pictures().Keep(imageUrl, sprite);
    _contentImage->SetSprite(sprite);
    if (_imageButton) _imageButton->SetInteractable(true);
}

void AIChatMessage::OnPictureFailed() {
    isImageLoadFailed = true;
    if (_imageLoadingObject) _imageLoadingObject->SetActive(false);
    if (_contentImage) {
        _contentImage->SetSprite(nullptr);
        _contentImage->GetNode()->SetActive(false);
    }
    if (_imageButton) _imageButton->SetInteractable(false);
    if (_messageTyper) _messageTyper->Stop();
    if (_messageText) {
        _messageText->GetNode()->SetActive(true);
        const std::string notice = nvLangMng::GetText("AICHAT_IMAGE_EXPIRED");
        _messageText->SetText(curMessage.empty() ? notice : curMessage + "\n" + notice);
    }
    if (FailedPictures().insert(currentLoadingUrl).second) m_relayoutOwed = true;
}

// ---- The cell

void ChatMessageCell::Describe(Schema<ChatMessageCell>& schema) {
    schema.Field("bubble", &ChatMessageCell::m_bubble)
        .Handler("OnClickMakeImage", &ChatMessageCell::OnClickMakeImage)
        .Handler("OnClickPicture", &ChatMessageCell::OnClickPicture);
}

void ChatMessageCell::Bind(OptimizedChatScrollView* list, int index, std::shared_ptr<nvAIChatMessageData> record,
                           bool typing) {
    m_list = list;
    _cellIndex = index;
    m_record = std::move(record);
    if (m_bubble && m_record) {
        m_bubble->Show(*m_record, list ? list->characterName : std::string(),
                       list ? list->characterSprite : std::string(), typing);
    }
}

void ChatMessageCell::Unbind() {
    _cellIndex = -1;
    m_record.reset();
}

void ChatMessageCell::OnClickMakeImage() {
    if (m_list && m_record) m_list->OnMakeImage(_cellIndex);
}

void ChatMessageCell::OnClickPicture() {
    if (m_list && m_record) m_list->OnPicture(_cellIndex);
}
