#pragma once

#include <optional>
#include <string>

#include "engine/scene/Component.h"
#include "framework/foundation/cells/nvItem.h"
#include "game/events/common/nvUIEventItemFilter.h"
#include "game/shops/ShopSlotItem.h"
#include "game/shops/packages/uiPackageEtc.h"

class Image;
class Label;
class nvHourTimer;
struct CShopItem;

/// One item of a package: its picture, its count above 1, and a tick once it is received.
class PackageEtcSlotItem : public Component {
public:
    static void Describe(Schema<PackageEtcSlotItem>& schema);

    void Set(const nvItemPtr& item);
    Vec2 GetItemPosition() const;
    void SetCheck(bool checked);

private:
    void OnClickOpenCollection();

    Ref<Image> ItemImage;
    Ref<Label> NumText;
    Ref<Node> DetailInfo, CheckImage;
    std::string m_sID;
};

/// One offer of a package popup, bound by its shop id to a row of the shop table.
class PackageEtcShop : public Component {
public:
    using ShopSlotItem = ::ShopSlotItem;

    static void Describe(Schema<PackageEtcShop>& schema);

    void SetShop(uiPackage* popup, int64_t endTime, uiPackage::Result onResult);
    /// Grants what the offer sells, once its product has been paid.
    void BuyItemOk(const std::string& productId);
    void SetLoading(bool busy) const;
    void SetBuyLock(bool locked) const;
    void SetBuyOK(bool bought) const;
    bool IsSeason() const;
    bool IsSoldOut() const;
    /// Whether it was bought since it was drawn, as a late delivery does.
    bool IsBoughtAfterDraw() const;
    const CShopItem* Shop() const { return m_cShop; }

    /// What a bought offer changes in the player's offers; `repair` for one delivered late.
    static void ApplyBuyState(const std::string& shopId, int buyNum, bool repair);

    std::string ShopID;
    bool IsBuyLock = false, IsBuyOK = false;

private:
    int64_t EndTimeOf(int64_t fallback);
    void onChangeBuyNum();
    void setShopItems();
    /// How many of the items the fixed places show.
    size_t FixedCount() const;
    void OnBuySoldOut(float delay);
    void OnClickBuy();
    void OnClickBuyBundle();
    void OnClickOpenCollectionID(const std::string& itemId);

    Ref<Label> TitleText, PriceText, BonusText, BuyText, BuyNumText, LimitedSaleText, LimitedSaleNumText;
    Ref<nvHourTimer> EndTimer;
    Ref<Node> DiamondPosition, Loading, BuyLock, BuyOK, Bundle, ItemList;
    /// Fixed places for the first items; the cells under `ItemList` take the rest.
    std::vector<ShopSlotItem> ItemList2;
    /// What holds the bonus text, hidden with it.
    Ref<Node> BonusGroup;

    uiPackage* m_uiPackageEtc = nullptr;
    Ref<uiPackage> m_popup;
    const CShopItem* m_cShop = nullptr;
    int m_nBuyNum = 0, m_nDrawBuyTotal = 0;
    uiPackage::Result m_actResult;
    nvUIEventItemFilter m_cItems;
    /// The bonus text as the screen has it, with "{0}" where the bonus goes.
    std::optional<std::string> m_sBonusFormat;
};
