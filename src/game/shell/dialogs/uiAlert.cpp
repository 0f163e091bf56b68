#include "game/shell/dialogs/uiAlert.h"

#include "engine/core/Format.h"
#include "engine/core/Strings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "framework/services/language/nvLangMng.h"
#include "framework/services/sound/GameSnd.h"
#include "game/player/Player/Player.h"

REGISTER_COMPONENT(uiAlert, GamePopup);

void uiAlert::Describe(Schema<uiAlert>& schema) {
    schema.Field("mBoxImage", &uiAlert::mBoxImage)
        .Field("ItemGroup", &uiAlert::ItemGroup)
        .Field("ItemImage", &uiAlert::ItemImage)
        .Field("ItemText", &uiAlert::ItemText)
        .Field("GoldSprite", &uiAlert::GoldSprite)
        .Field("ContentText", &uiAlert::ContentText)
        .Field("Character", &uiAlert::Character)
        .Field("mOKButton", &uiAlert::mOKButton)
        .Field("mButtonLoadingImage", &uiAlert::mButtonLoadingImage)
        .Optional("mCloseButton", &uiAlert::mCloseButton)
        .Optional("InviteBanner", &uiAlert::InviteBanner)
        .Handler("OnClickButton", &uiAlert::OnClickButton)
        .Handler("OnConfirmClose", &uiAlert::OnConfirmClose);
}

void uiAlert::onCreate() {
    m_fBoxHeight = mBoxImage->Size().y;
}

void uiAlert::Open(const std::string& content, Main::TextAction callback, const Options& options) {
    if (isVisible() && m_bCallBackOnClose) return;
    m_bConfirm = options.confirm;
    m_bCloseButton = options.closeButton;
    m_bCallBackOnClose = options.callBackOnClose;
    m_bCallBackDone = false;
    m_onCallBack = std::move(callback);
    show();
    Breadcrumb("Open " + content);

    SetActiveIfAny(InviteBanner, content == "#SHOP_DIAMOND_CHARGE");
    const bool isKey = content.starts_with('#') || content.starts_with(':');
    ContentText->SetText(isKey ? nvLangMng::GetText(content.substr(1), "") : content);
    SetActiveIfAny(mCloseButton, m_bCloseButton);
    GameSnd::Play("alert");

    CancelInvoke();
    setEnableOkButton(options.delay == 0);
    if (options.delay != 0) Invoke(options.delay, [this] { setEnableOkButton(true); });
    ShowPicture(options.picture, options.number);
}

void uiAlert::ShowPicture(const std::string& picture, int number) {
    const bool character = Strings::Contains(picture, "thum_") || Strings::Contains(picture, "suit_");
    const bool amount = picture == "Money" || picture == "Gold";
    Character->SetActive(character);
    ItemGroup->SetActive(amount);
    mBoxImage->SetSize({mBoxImage->Size().x, m_fBoxHeight + (character ? 300 : amount ? 50 : 0)});
    if (character) GameSnd::Play("skin_get");
    if (amount) ItemText->SetText(ToText(number, "n0"));
    if (picture == "Gold") {
        Player::inst()->AddGold(number, true);
        ItemImage->SetSprite(GoldSprite);
    }
}

void uiAlert::setEnableOkButton(bool enabled) {
    mOKButton->SetInteractable(enabled);
    mButtonLoadingImage->SetActive(!enabled);
}

void uiAlert::OnClickButton(const std::string& result) {
    if (!m_bCallBackOnClose) {
        GamePopup::OnClose();
    } else if (std::exchange(m_bCallBackDone, true)) {
        return;
    } else {
        GameSnd::Play("click");
    }
    // Taken first: the callback may open the next alert.
    if (const auto callback = std::exchange(m_onCallBack, nullptr)) callback(result);
}

void uiAlert::OnClose() {
    m_bCallBackOnClose ? OnClickButton("OK") : GamePopup::OnClose();
}

void uiAlert::OnConfirmClose() {
    if (m_bCallBackOnClose || (!m_bConfirm && !m_bCloseButton)) OnClose();
}
