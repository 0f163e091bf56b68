#pragma once

#include <string>
#include <vector>

#include "game/shell/GamePopup.h"

struct CShopItem;
class Label;
class MoneyPanel;
class uiCookieShop;

/// One pack of cookies for sale.
class uiCookieShopItem : public Component {
public:
    static void Describe(Schema<uiCookieShopItem>& schema);

    void SetItem(uiCookieShop* shop, CShopItem* row);
    void OnClickBuy();
    void SetDisable(bool disabled);
    CShopItem* Row() const { return cShopItem; }

private:
    Ref<Label> _itemCountText, _itemBonusText, _itemCostText;
    Ref<Node> DisableImage;
    Ref<uiCookieShop> m_shop;
    CShopItem* cShopItem = nullptr;
};

/// Sells the chat's cookies through the store: the shop table's rows whose id begins with "cookie".
class uiCookieShop : public GamePopup {
public:
    static void Describe(Schema<uiCookieShop>& schema);

    void onOpen() override;
    void Close() override;
    void OnClickItem(uiCookieShopItem* item);
    void OnIAPPurchase(const std::string& result, const std::string& productId);
    void BuyPackageOk();

private:
    void Build();

    Ref<MoneyPanel> _money;
    Ref<Node> ItemList;
    Ref<uiCookieShopItem> ItemPrefab;
    Ref<uiCookieShopItem> curCookieShopItem;
    std::string m_product;
    bool m_bStartPurchase = false;
    bool m_bIsInit = false;
};
