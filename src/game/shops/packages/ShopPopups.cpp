#include "game/shops/packages/ShopPopups.h"

#include "engine/ui/Label.h"
#include "framework/online/purchases/nvIAPMng.h"
#include "framework/services/sound/GameSnd.h"
#include "framework/ui/widgets/nvHourTimer.h"
#include "game/board/uiMerge/uiMerge.h"
#include "game/player/Player/Player.h"
#include "game/shell/Main/Main.h"
#include "game/tables/GameDataManager.h"
#include "game/tables/shops/ProductTables.h"
#include "game/town/uiLobby/uiLobby.h"

REGISTER_COMPONENT(ui2TimesDiamond, GamePopup);
REGISTER_COMPONENT(uiGoldPlay, GamePopup);
REGISTER_COMPONENT(uiBoardExpand, GamePopup);

// ---- The double diamonds

void ui2TimesDiamond::Describe(Schema<ui2TimesDiamond>& schema) {
    schema.Field("EventTimer", &ui2TimesDiamond::EventTimer).Handler("OnClickGoShop", &ui2TimesDiamond::OnClickGoShop);
}

void ui2TimesDiamond::Open() {
    show();
    EventTimer->SetTimer(Player::inst()->OnePlusOne_GetTimer());
}

void ui2TimesDiamond::OnClickGoShop() {
    OnClose();
    Main::OpenDiamondShop(true);
}

// ---- Gold is earned on the board

void uiGoldPlay::Describe(Schema<uiGoldPlay>& schema) {
    schema.Handler("OnClickPlay", &uiGoldPlay::OnClickPlay);
}

void uiGoldPlay::Open(bool goMerge) {
    if (isVisible()) return;
    m_bGoMerge = goMerge;
    show();
}

void uiGoldPlay::OnClickPlay() {
    OnClose();
    if (m_bGoMerge && Main::IsLobby()) Main::LobbyUI()->OnClickMerge();
}

// ---- The board's ninth row

void uiBoardExpand::Describe(Schema<uiBoardExpand>& schema) {
    schema.Field("ShopID", &uiBoardExpand::ShopID)
        .Field("BuyText", &uiBoardExpand::BuyText)
        .Field("Loading", &uiBoardExpand::Loading)
        .Handler("OnClickBoardExpand", &uiBoardExpand::OnClickBoardExpand);
}

void uiBoardExpand::Open() {
    if (isVisible()) return;
    show();
    Main::ShowBanner();
    BuyText->SetText(Main::IAPGetPrice(ShopID));
    Loading->SetActive(m_bStartPurchase);
    nvIAPMng::inst()->OnIAPPurchase.Subscribe(this, &uiBoardExpand::OnIAPPurchase);
}

void uiBoardExpand::OnClickBoardExpand() {
    GameSnd::Play("click");
    // A second tap waits for the first.
    if (m_bStartPurchase || !Main::CheckIAP()) return;
    Main::StartLoading();
    Loading->SetActive(true);
    m_bStartPurchase = true;
    nvIAPMng::inst()->Purchase(ShopID);
}

void uiBoardExpand::OnIAPPurchase(const std::string& result, const std::string& productId) {
    if (!isVisible() || !m_bStartPurchase || productId != ShopID) return;
    Main::StopLoading();
    m_bStartPurchase = false;
    Loading->SetActive(false);
    if (result != "OK") return;
    // The store's handler has already marked the row as owned for good; this counts it in the shop.
    if (const CShopItem* row = GameDataManager::inst()->ShopItemManager->GetShop(ShopID))
        Player::inst()->CShop_buy(row);
    Player::inst()->Save();
    Close();
    if (const auto board = Main::MergeUI()) board->CheckBoardExtend();
}

void uiBoardExpand::Close() {
    if (!isVisible()) return;
    GamePopup::Close();
    Main::HideBanner();
    nvIAPMng::inst()->OnIAPPurchase.Unsubscribe(this);
}
