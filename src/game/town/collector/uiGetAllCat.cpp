#include "game/town/collector/uiGetAllCat.h"

#include "engine/core/Strings.h"
#include "engine/ui/Label.h"
#include "framework/online/purchases/nvIAPMng.h"
#include "framework/services/sound/GameSnd.h"
#include "game/player/Player/Player.h"
#include "game/player/money/MoneyPanel.h"
#include "game/shell/Main/Main.h"
#include "game/tables/GameDataManager.h"
#include "game/tables/shops/ProductTables.h"
#include "game/town/uiLobby/uiLobby.h"

REGISTER_COMPONENT(uiGetAllCat, GamePopup);

void uiGetAllCat::Describe(Schema<uiGetAllCat>& schema) {
    schema.Field("ShopID", &uiGetAllCat::ShopID)
        .Field("BuyText", &uiGetAllCat::BuyText)
        .Field("FreeButton", &uiGetAllCat::FreeButton)
        .Field("Loading", &uiGetAllCat::Loading)
        .Field("DiamondPos", &uiGetAllCat::DiamondPos)
        .Field("DiamondNum", &uiGetAllCat::DiamondNum)
        .Field("Money", &uiGetAllCat::Money)
        .Handler("OnClickBuyAutoCat", &uiGetAllCat::OnClickBuyAutoCat)
        .Handler("OnClickFree1AutoCat", &uiGetAllCat::OnClickFree1AutoCat);
}

void uiGetAllCat::onCreate() {
    m_cPackageShop = GameDataManager::inst()->PackageShopList->GetPackage(ShopID);
    nvIAPMng::inst()->OnIAPPurchase.Subscribe(this, &uiGetAllCat::OnIAPPurchase);
}

nvItemPtr uiGetAllCat::getDiamondNum() const {
    for (const nvItemPtr& item : m_cPackageShop->xItems)
        if (Strings::Contains(item->xID.Text(), "diamond")) return item;
    return nvItem::Make("diamond", 0);
}

void uiGetAllCat::Open() {
    if (isVisible()) return;
    show();
    if (!m_cPackageShop) return Close();
    DiamondNum->SetText(getDiamondNum()->xNum.AsString());
    BuyText->SetText(Main::IAPGetPrice(m_cPackageShop->xInApp.AsString()));
    FreeButton->SetActive(!Main::IsClearTutorialMask(TutorialMask::AllGet_Cat_Free1));
    Loading->SetActive(false);
}

void uiGetAllCat::Close() {
    if (!isVisible()) return;
    CancelInvoke();
    GamePopup::Close();
    if (!std::exchange(m_bIAPClose, false)) return;
    Main::StopLoading();
    Main::LobbyUI()->OnClickAutoCat();
}

void uiGetAllCat::OnClickBuyAutoCat() {
    GameSnd::Play("click");
    if (m_bIAPClose || !Main::CheckIAP()) return;
    Loading->SetActive(true);
    Main::StartLoading();
    m_bStartPurchase = true;
    nvIAPMng::inst()->Purchase(m_cPackageShop->xInApp.AsString());
}

void uiGetAllCat::OnIAPPurchase(const std::string& result, const std::string& productId) {
    if (!isVisible() || !m_bStartPurchase) return;
    const std::string expected = m_cPackageShop->xInApp.AsString();
    if (productId != expected) return Main::SendLog("$IAP", expected + "/" + productId);

    Loading->SetActive(false);
    m_bStartPurchase = false;
    if (result != "OK") return Main::StopLoading();

    Main::SetClearTutorialMask(TutorialMask::AllGet_Cat_Buy);
    Money->Add(getDiamondNum(), DiamondPos->Position());
    Player::inst()->InAppBuy_Pop(productId);
    m_bIAPClose = true;
    Invoke(2.2f, [this] { Close(); });
}

void uiGetAllCat::OnClickFree1AutoCat() {
    OnClose();
    Main::LobbyUI()->OnClickFree1AutoCat();
}
