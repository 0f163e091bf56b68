#pragma once

#include <string>

#include "engine/scene/Component.h"

class Image;
class Label;
class uiDiamondShop;
struct CLimitedSaleItem;

/// Turns every run of digits outside a markup tag into a numbered placeholder, so that "<size=80>30</size>% off"
/// becomes "<size=80>{0}</size>% off".
std::string MakeSaleFormat(std::string_view sceneText);

/// A slot of the diamond group of the limited sale.
class ShopLimitedItem : public Component {
public:
    static void Describe(Schema<ShopLimitedItem>& schema);

    void Set(uiDiamondShop* shop, int slot);
    void UpdateRemainNum();

private:
    void OnClickBuyItem();
    void BuyNow();
    void OnClickItemDetail();

    Ref<Image> SlotImage, ItemImage;
    Ref<Label> DiamondText, RemainNumText;
    Ref<Node> SoldOutImage, SaleGroup;
    Ref<Label> SaleText, SalePriceText;
    Ref<Node> BuyButton;

    int x_nNo = 0;
    CLimitedSaleItem* m_cItem = nullptr;
    uiDiamondShop* m_uiDiamondShop = nullptr;
    std::string m_sSaleFmt;
    bool m_bSaleFmt = false;
};

/// A slot of the energy group of the limited sale: the same, paid in energy.
class EnergyLimitedItem : public Component {
public:
    static void Describe(Schema<EnergyLimitedItem>& schema);

    void Set(uiDiamondShop* shop, int slot);
    void UpdateRemainNum();
    /// The base price in diamonds times the configured rate.
    static int EnergyPrice(const CLimitedSaleItem& slot);

private:
    void OnClickBuyItem();
    void OnClickItemDetail();

    Ref<Image> SlotImage, ItemImage;
    Ref<Label> DiamondText, RemainNumText;
    Ref<Node> SoldOutImage;
    Ref<Node> BuyButton;

    int x_nNo = 0;
    int x_nEnergyPrice = 0;
    CLimitedSaleItem* m_cItem = nullptr;
    uiDiamondShop* m_uiDiamondShop = nullptr;
};
