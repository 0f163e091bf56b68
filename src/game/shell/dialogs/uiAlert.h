#pragma once

#include "game/shell/GamePopup.h"
#include "game/shell/Main/Main.h"

class Button;
class Image;
class Label;

/// The common message box, with an optional picture, amount, confirmation, delayed OK and restart mode.
class uiAlert : public GamePopup {
public:
    struct Options {
        std::string picture;
        /// Seconds before OK can be tapped.
        float delay = 0;
        int number = 0;
        bool confirm = false;
        bool closeButton = false;
        /// Restart mode: it stays open, and every way out answers "OK", once.
        bool callBackOnClose = false;
    };

    static void Describe(Schema<uiAlert>& schema);

    void onCreate() override;
    void Open(const std::string& content, Main::TextAction callback, const Options& options);
    void OnClose() override;

private:
    void OnClickButton(const std::string& result);
    void OnConfirmClose();
    void setEnableOkButton(bool enabled);
    void ShowPicture(const std::string& picture, int number);

    Ref<Node> mBoxImage, ItemGroup, Character, mCloseButton, mButtonLoadingImage, InviteBanner;
    Ref<Image> ItemImage;
    Ref<Label> ItemText, ContentText;
    Ref<Button> mOKButton;
    std::shared_ptr<const Sprite> GoldSprite;

    Main::TextAction m_onCallBack;
    float m_fBoxHeight = 0;
    bool m_bConfirm = false, m_bCloseButton = false, m_bCallBackOnClose = false, m_bCallBackDone = false;
};
