#pragma once

#include "game/tables/Table.h"

struct TablePlayer;

/// Something that a shop sells, for diamonds or through the store.
struct CShopItem {
    nvEncrypt xShopID;
    /// The price; for a row whose id begins with "diamond_", the diamonds that it gives.
    nvEncrypt xDiamond;
    std::string Bonus;
    std::vector<nvItemPtr> xItems;
    /// The limit in each period of `BuyType`, and how many purchases the bundle product is worth.
    nvEncrypt xBuyNum;
    nvEncrypt xLv;
    nvEncrypt xEventDate, xEventDay, xEventRCode;
    /// The last second of the sale period, in local seconds; 0 without one.
    nvEncrypt xExpiredTime;
    nvEncrypt xInApp, xInAppBundle;
    std::string BuyType, StageLog, EventLog;
};

class CShopItemManager : public Table<CShopItem> {
public:
    CShopItemManager();

    CShopItem* GetShop(std::string_view shopId) { return Find(shopId); }
    /// Null also when the player's level is too low.
    CShopItem* GetCheckDateLvShop(std::string_view shopId, int level);
    /// The first row sold under a store product, and how many purchases of it the product is worth (0 on a miss).
    CShopItem* GetShopFromInApp(std::string_view product, int& buyCount);
};

/// A store product.
struct CInAppItem {
    std::string ID;
    nvEncrypt xPrice, xIsConsumable, xIsMain;
    std::string StageLog, EventLog;
};

class CInAppItemManager : public Table<CInAppItem> {
public:
    CInAppItemManager();
    CInAppItem* GetInApp(std::string_view product) { return product.empty() ? nullptr : Find(product); }
};

/// A paid package.
struct CPackageShop {
    nvEncrypt xPackageID, xLv, xBuyTime, xBuyNum;
    std::string BGColor, TitleColor, Bonus;
    std::vector<nvItemPtr> xItems;
    nvEncrypt xInApp;
};

class CPackageShopList : public Table<CPackageShop> {
public:
    explicit CPackageShopList(const TablePlayer& player);

    CPackageShop* GetPackage(std::string_view packageId) { return Find(packageId); }
    /// The first package whose id contains `group` and whose level is above `limitLevel` and reached by the player.
    CPackageShop* CheckGetPackage(std::string_view group, int limitLevel);

private:
    const TablePlayer& m_player;
};

/// An offer of the energy shop.
struct CEnergyCharge {
    nvItemPtr xItem;
    nvEncrypt xEnergy, xDiamond;
    std::string StageLog;
};

class CEnergyChargeManager : public Table<std::vector<CEnergyCharge>> {
public:
    CEnergyChargeManager();
    /// The offers of "ad", "diamond" or "energybox"; empty for any other category.
    const std::vector<CEnergyCharge>& GetCategory(std::string_view category) const { return ListAt(*this, category); }
};

/// An offer to try another app.
struct CAdCross {
    std::string ID;
    nvEncrypt xLv;
    std::string Hour;
    std::vector<nvItemPtr> xItems;
    std::vector<std::string> AppIdentifiers;
    std::string OneLink;
};

class CAdCrossManager : public Table<CAdCross> {
public:
    CAdCrossManager();
    CAdCross* GetAdCross(std::string_view id) { return Find(id); }
};
