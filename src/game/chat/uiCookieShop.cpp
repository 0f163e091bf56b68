#include "game/chat/uiCookieShop.h"

#include "engine/core/Format.h"
#include "engine/core/Strings.h"
#include "engine/ui/Label.h"
#include "framework/online/purchases/nvIAPMng.h"
#include "framework/services/language/nvLangMng.h"
#include "framework/services/sound/GameSnd.h"
#include "framework/services/text/nvInteger.h"
#include "game/player/Player/Player.h"
#include "game/player/money/MoneyPanel.h"
#include "game/shell/Main/Main.h"
#include "game/tables/GameDataManager.h"
#include "game/tables/shops/ProductTables.h"

REGISTER_COMPONENT(uiCookieShopItem, Component);
REGISTER_COMPONENT(uiCookieShop, GamePopup);

void uiCookieShopItem::Describe(Schema<uiCookieShopItem>& schema) {
    schema.Field("CountText", &uiCookieShopItem::_itemCountText)
        .Field("BonusText", &uiCookieShopItem::_itemBonusText)
        .Field("CostText", &uiCookieShopItem::_itemCostText)
        .Field("DisableImage", &uiCookieShopItem::DisableImage)
        .Handler("OnClickBuy", &uiCookieShopItem::OnClickBuy);
}

void uiCookieShopItem::SetItem(uiCookieShop* shop, CShopItem* row) {
    m_shop = Ref<uiCookieShop>(shop);
    cShopItem = row;
    const int count = row->xItems.empty() ? 0 : row->xItems.front()->xNum.AsInt();
    _itemCountText->SetText(nvInteger::ToComma(count));
    const int bonus = Strings::ToInt(row->Bonus);
    _itemBonusText->SetText(bonus >= 1 ? Format(nvLangMng::GetText("COOKIESHOP_BONUS"), bonus) : std::string());
    // The label's chip goes with it.
    Node* chip = _itemBonusText->GetNode()->Parent();
    (chip && chip != GetNode() ? chip : _itemBonusText->GetNode())->SetActive(bonus >= 1);
    _itemCostText->SetText(Main::IAPGetPrice(row->xInApp.AsString()));
    SetDisable(false);
}

void uiCookieShopItem::OnClickBuy() {
    if (m_shop) m_shop->OnClickItem(this);
}

void uiCookieShopItem::SetDisable(bool disabled) {
    DisableImage->SetActive(disabled);
}

void uiCookieShop::Describe(Schema<uiCookieShop>& schema) {
    schema.Optional("Money", &uiCookieShop::_money)
        .Field("ItemList", &uiCookieShop::ItemList)
        .Field("ItemPrefab", &uiCookieShop::ItemPrefab);
}

void uiCookieShop::Build() {
    for (int index = 0; index < ItemList->ChildCount(); ++index) ItemList->Child(index)->SetActive(false);
    int used = 0;
    for (auto& [id, row] : *GameDataManager::inst()->ShopItemManager) {
        if (!id.starts_with("cookie")) continue;
        Ref<uiCookieShopItem> item;
        if (used < ItemList->ChildCount()) item = ItemList->Child(used)->GetComponent<uiCookieShopItem>();
        if (!item) item = Instantiate(ItemPrefab, ItemList.Get());
        item->GetNode()->SetActive(true);
        item->GetNode()->SetName(id);
        item->SetItem(this, &row);
        ++used;
    }
    m_bIsInit = true;
}

void uiCookieShop::onOpen() {
    if (!m_bIsInit) Build();
    if (!isVisible()) show();
    m_bStartPurchase = false;
    nvIAPMng::inst()->OnIAPPurchase.Unsubscribe(this);
    nvIAPMng::inst()->OnIAPPurchase.Subscribe(this, &uiCookieShop::OnIAPPurchase);
}

void uiCookieShop::Close() {
    if (!isVisible()) return;
    nvIAPMng::inst()->OnIAPPurchase.Unsubscribe(this);
    GamePopup::Close();
}

void uiCookieShop::OnClickItem(uiCookieShopItem* item) {
    GameSnd::Play("click");
    if (!Main::CheckIAP() || !item || !item->Row()) return;
    curCookieShopItem = Ref<uiCookieShopItem>(item);
    m_product = item->Row()->xInApp.AsString();
    Main::StartLoading(0.85f, 10);
    m_bStartPurchase = true;
    nvIAPMng::inst()->Purchase(m_product);
}

void uiCookieShop::OnIAPPurchase(const std::string& result, const std::string& productId) {
    if (!isVisible() || !m_bStartPurchase) return;
    // Another product's result (an old order delivered again) is not this purchase's: it stays owed for re-delivery.
    if (productId != m_product) return;
    Main::StopLoading();
    m_bStartPurchase = false;
    if (result == "OK") return BuyPackageOk();
    if (curCookieShopItem) curCookieShopItem->SetDisable(false);
}

void uiCookieShop::BuyPackageOk() {
    if (!curCookieShopItem || !curCookieShopItem->Row()) return;
    CShopItem* row = curCookieShopItem->Row();
    if (!row->xItems.empty()) {
        const Vec2 from = curCookieShopItem->Position();
        if (_money) {
            _money->Add(row->xItems.front(), from, 1, false);
        } else {
            Player::inst()->AddCookie(row->xItems.front()->xNum.AsInt());
        }
    }
    curCookieShopItem->SetDisable(false);
    Player::inst()->InAppBuy_Pop(m_product, true);
}
