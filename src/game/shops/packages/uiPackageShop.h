#pragma once

#include <string>

#include "engine/scene/Component.h"
#include "framework/foundation/cells/nvItem.h"
#include "game/events/common/nvUIEventItemFilter.h"
#include "game/shell/GamePopup.h"

class GradientEffect;
class Image;
class Label;
class MoneyPanel;
class nvHourTimer;
struct CPackageShop;

/// One item of the package shop's bundle.
class prefabPackageShopItem : public Component {
public:
    static void Describe(Schema<prefabPackageShopItem>& schema);

    void Set(const nvItemPtr& item);
    const nvItemPtr& GetItem() const { return m_item; }

private:
    void OnClickOpenCollection();

    Ref<Image> ItemImage;
    Ref<Label> NumText;
    Ref<Node> DetailInfo;
    nvItemPtr m_item;
};

/// The popup "PackageShop", which sells the package that a new level brings, a few times until its time runs out.
class uiPackageShop : public GamePopup {
public:
    static void Describe(Schema<uiPackageShop>& schema);

    void Open(const std::string& packageId);
    void onOpen() override { Open({}); }
    void Close() override;

private:
    void OnEnable() override;
    int getBuyNum() const;
    bool isBuyItem() const;
    void checkBuyNum();
    void setEnableButton(bool enabled);
    void paintColours();
    void OnClickBuyPackage();
    void OnIAPPurchase(const std::string& result, const std::string& productId);
    void BuyPackageOk(const std::string& productId);

    Ref<Label> TitleText, LimitedSaleText, BuyText, SaleTagText;
    Ref<Node> DisableImage, GroupList, ItemList, ItemPrefab;
    Ref<GradientEffect> BackGroundColor;
    Ref<nvHourTimer> Timer;
    Ref<MoneyPanel> Money;

    const CPackageShop* m_cPackageShop = nullptr;
    nvUIEventItemFilter m_cItems;
    bool m_bStartPurchase = false;
};
