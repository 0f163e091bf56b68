#pragma once

#include <functional>
#include <string>
#include <vector>

#include "game/shell/GamePopup.h"

class MoneyPanel;
class nvEncryptDictionary;
class PackageEtcShop;

/// A popup that sells one or more fixed bundles of items and diamonds, each through one store product. Every package
/// popup is this class with its own screen: the screen holds a group per package id, and each group its offer cells.
class uiPackage : public GamePopup {
public:
    using Result = std::function<void(const std::string&)>;
    using BeforeInit = std::function<void(std::vector<Ref<PackageEtcShop>>&)>;

    static void Describe(Schema<uiPackage>& schema);

    /// Shows the package `id`, whose offers count down to `endTime` unless they have their own end. `onResult` hears
    /// "SoldOut" once nothing is left. True if the popup was hidden before, also when it closes at once.
    virtual bool Open(const std::string& id, int64_t endTime = 0, Result onResult = {}, BeforeInit beforeInit = {});
    void onOpen() override { Open({}); }
    void Close() override;

    /// A cell asks to buy its offer.
    virtual void BuyItem(PackageEtcShop& cell);
    /// Asked after each purchase.
    virtual bool CanClose() { return true; }
    /// Counts one cell that has nothing to sell; true when it was the last.
    bool IsRefDecreaseSoldOut();

    Ref<MoneyPanel> Money;

protected:
    const std::vector<Ref<PackageEtcShop>>& Cells() const { return m_listShop; }
    const std::string& Id() const { return m_sID; }

private:
    Ref<Node> PickGroup() const;
    void OnIAPPurchase(const std::string& result, const std::string& productId);

    Ref<Node> GroupList, FestaPackage, FestaPackageList;

    std::string m_sID;
    bool m_bStartPurchase = false;
    std::vector<Ref<PackageEtcShop>> m_listShop;
    Ref<PackageEtcShop> m_cShop;
    int m_nRefShopNum = 0;
};

/// "PackageEtc": the packages of the week-end, the season and the energy, among others.
class uiPackageEtc : public uiPackage {};
class uiPackageMusthave : public uiPackage {};
class uiPackageVip : public uiPackage {};
class uiPackageOnePlusOne : public uiPackage {};
class ui_Package_FESTA : public uiPackage {};
class uiPackageAnniversary01 : public uiPackage {};
class uiPackageAnniversary02 : public uiPackage {};

/// The producer's package, whose items open the book.
class uiPackageCauldron : public uiPackage {
public:
    static void Describe(Schema<uiPackageCauldron>& schema);
    void OnClickOpenCollection(const std::string& itemId);
};

/// A ladder of packages bought one after the other: each tier unlocks the next, and the last sells the popup out.
class uiPackageBiggerPrize : public uiPackage {
public:
    bool Open(const std::string& id, int64_t endTime = 0, Result onResult = {}, BeforeInit beforeInit = {}) override;
    bool CanClose() override;

private:
    nvEncryptDictionary& Tiers() const;

    Result m_actResult;
};
