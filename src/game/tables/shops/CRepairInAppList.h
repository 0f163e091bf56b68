#pragma once

#include "game/tables/Table.h"

class CShopItemManager;
class GameDataManager;

struct CRepairInApp {
    nvEncrypt xInApp;
    std::vector<nvItemPtr> xItems;
    /// The package's id when it belongs to a timed event; else empty.
    std::string xEventName;
};

/// What every store product grants, so that a purchase that was paid but not delivered can be delivered again. When
/// several rows sell one product the first wins: shops, packages, parades, banks, then event packages.
class CRepairInAppList : public Table<CRepairInApp> {
public:
    explicit CRepairInAppList(GameDataManager& tables);

    bool IsInApp(std::string_view product) { return GetInApp(product) != nullptr; }
    CRepairInApp* GetInApp(std::string_view product) { return product.empty() ? nullptr : Find(product); }
    /// New items with their counts multiplied, and without their rates.
    static std::vector<nvItemPtr> copyItems(const std::vector<nvItemPtr>& items, int multiplier);

private:
    void AddShopItems(CShopItemManager& shop);
    void AddEventPackages();
    void AddProduct(const nvEncrypt& product, std::vector<nvItemPtr> items, std::string eventName = {});
};
