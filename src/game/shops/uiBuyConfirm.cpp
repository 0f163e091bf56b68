#include "game/shops/uiBuyConfirm.h"

#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "framework/services/language/nvLangMng.h"
#include "framework/services/sound/GameSnd.h"
#include "framework/services/text/nvInteger.h"
#include "game/player/Player/Player.h"
#include "game/shell/Main/Main.h"
#include "game/shell/dialogs/uiStarPlay.h"

REGISTER_COMPONENT(uiBuyConfirm, GamePopup);

void uiBuyConfirm::Describe(Schema<uiBuyConfirm>& schema) {
    schema.Field("BuyButton", &uiBuyConfirm::BuyButton)
        .Field("OkButton", &uiBuyConfirm::OkButton)
        .Field("UseButton", &uiBuyConfirm::UseButton)
        .Field("PayImage", &uiBuyConfirm::PayImage)
        .Field("PayList", &uiBuyConfirm::PayList)
        .Field("DiamondText", &uiBuyConfirm::DiamondText)
        .Field("UseDiamondText", &uiBuyConfirm::UseDiamondText)
        .Field("ContentText", &uiBuyConfirm::ContentText)
        .Handler("onBuyOk", &uiBuyConfirm::onBuyOk);
}

void uiBuyConfirm::Open(const std::string& message, std::function<void()> onConfirm, int price, BuyPay pay) {
    if (isVisible()) return;
    show();
    Breadcrumb("Open");

    const bool isKey = message.starts_with('#') || message.starts_with(':');
    ContentText->SetText(isKey ? nvLangMng::GetText(message.substr(1), "") : message);

    const BuyPay shown = price < 1 ? BuyPay::None : pay;
    const bool priced = shown != BuyPay::Use && shown != BuyPay::None;
    if (priced) {
        const auto kind = static_cast<size_t>(shown);
        if (kind < PayList.size()) PayImage->SetSprite(Main::GetSprite(PayList[kind]));
        DiamondText->SetText(nvInteger::ToComma(price));
    }
    if (shown == BuyPay::Use) UseDiamondText->SetText(nvInteger::ToComma(price));
    BuyButton->SetActive(priced);
    OkButton->SetActive(shown == BuyPay::None);
    UseButton->SetActive(shown == BuyPay::Use);

    m_nPrice = price;
    m_buyPay = shown;
    m_onBuyOk = std::move(onConfirm);
    GameSnd::Play("alert");
}

void uiBuyConfirm::Close() {
    if (!isVisible()) return;
    GamePopup::Close();
}

void uiBuyConfirm::onBuyOk() {
    GameSnd::Play("click");
    const Player& player = *Player::inst();
    switch (m_buyPay) {
        case BuyPay::Gold:
            if (player.Gold() < m_nPrice) {
                Close();
                return Main::OpenGoldShop();
            }
            break;
        case BuyPay::Diamond:
        case BuyPay::Use:
            if (player.Diamond() < m_nPrice) {
                Close();
                return Main::OpenDiamondShop(true);
            }
            break;
        case BuyPay::Star:
            if (player.Star() < m_nPrice) {
                Close();
                if (const auto stars = Main::GetUI<uiStarPlay>("StarPlay")) stars->Open(false);
                return;
            }
            break;
        case BuyPay::AD:
        case BuyPay::None: break;
    }
    const auto action = std::exchange(m_onBuyOk, nullptr);
    Close();
    if (action) action();
}
