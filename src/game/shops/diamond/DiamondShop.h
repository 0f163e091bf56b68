#pragma once

#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "game/events/common/nvUIEventItemFilter.h"
#include "game/shops/ShopSlotItem.h"

class Label;
class nvHourTimer;
class uiDiamondShop;
struct CShopItem;

/// One product of the diamond shop, bound by its shop id to a row of "shop_inapp". A section with a price text sells
/// diamonds; the others sell their items.
class DiamondShop : public Component {
public:
    using ShopSlotItem = ::ShopSlotItem;

    static void Describe(Schema<DiamondShop>& schema);

    /// Purchases left in the current period: 0 for a missing row or a one-time product that was bought.
    static int GetRemainBuyNum(const CShopItem* row);

    void SetShop(uiDiamondShop* shop);
    /// Sets it up again if its purchases left have changed since it was set up, or with `all`; one hidden as sold out
    /// shows again if it can be bought now.
    void RefreshFill(uiDiamondShop* shop, bool all);
    /// Shows the store's price, which may come after the section was set up.
    void RefreshPrice();
    /// Grants one purchase, or the bundle's, of `productId`; `onePlusOne` doubles it.
    void BuyItemOk(const std::string& productId, bool onePlusOne);
    bool IsBuyNumChanged() const;
    bool IsOnePlusOneItem() const;
    void SetOnePlusOne(bool running);
    void SetLoading(bool loading);
    void ChangeLanguage() { onChangeBuyNum(); }

    const CShopItem* Shop() const { return m_shop; }
    const std::string& GetShopID() const { return ShopID; }
    bool IsOnePlusOneSection() const { return OnePlusOneItem; }

private:
    void OnEnable() override;
    void onChangeBuyNum();
    void setShopItems();
    void setSlotItems(int multiplier);
    bool IsKept(const nvItemPtr& item) const;
    void OnBuySoldOut(float delay);
    void RefreshBoosterTimer();
    void OnClickBuy();
    void OnClickBuyBundle();
    void OnClickOpenCollection();
    void OnClickOpenCollectionID(const std::string& itemId);
    void OnClickDetailInfo();

    std::string ShopID;
    bool OnePlusOneItem = false;
    Ref<Label> PriceText, BonusText, BuyText, BuyNumText;
    Ref<Node> DiamondPosition, Loading, Bundle, ItemList, SoldOutTag, BoxImage;
    Ref<Node> OnePlusOneGroup, BonusGroup;
    /// Fixed places for the items, filled in order; a section has these or `ItemList`.
    std::vector<ShopSlotItem> ItemList2;
    Ref<Label> OnePlusOneText1, OnePlusOneText2;

    uiDiamondShop* m_uiDiamondShop = nullptr;
    const CShopItem* m_shop = nullptr;
    int m_nBuyNum = 0;
    /// The price that it was set up with.
    std::string m_sPrice;
    /// Hidden by its set-up as a one-time product sold out.
    bool m_bSoldOutHidden = false;
    bool m_bOnePlusOneInit = false;
    nvUIEventItemFilter m_cItems;
};
