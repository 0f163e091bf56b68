#pragma once

#include "game/tables/Table.h"

struct TablePlayer;

/// A floor of the town.
struct CShop {
    /// Gold, for each of its decorations.
    nvEncrypt xDecoPrice;
    std::string ManagerItem;
    float ManagerCostWeight = 0;
    /// Its regular.
    std::string Guest;
    nvEncrypt xManagerEmploy, xParade, xDanceDiamond;
    std::vector<nvItemPtr> xRewardItems;
};

/// Floors by "f" and their number. A floor with no row gives 0 or the empty text.
class CShopManager : public Table<CShop> {
public:
    CShopManager();

    CShop* GetShop(std::string_view floor) { return Find(floor); }
    int GetDecoPrice(std::string_view floor) const { return Get(floor).xDecoPrice.AsInt(); }
    std::string GetParade(std::string_view floor) const { return Get(floor).xParade.AsString(); }
    int GetDanceDiamond(std::string_view floor) const { return Get(floor).xDanceDiamond.AsInt(); }
    std::string GetManagerItem(std::string_view floor) const;
};

/// Something about a floor that can be raised a step at a time.
struct CShopUpgrade {
    int GetNum(int level) const { return xStart.AsInt() + level * xStep.AsInt(); }
    /// Seconds, for a row whose start is in hours and whose step is in seconds.
    int GetTime(int level) const { return xStart.AsInt() * 3600 + level * xStep.AsInt(); }

    nvEncrypt xStart, xStep, xCost, xCostStep, xMaxStep;
};

class CShopUpgradeManager : public Table<CShopUpgrade> {
public:
    explicit CShopUpgradeManager(const TablePlayer& player);
    CShopUpgrade* GetShopUpgrade(std::string_view code) { return Find(code); }
};

struct CManagerLevel {
    std::string ID;
    int Cost = 0;
    float Bonus = 0, CereTime = 0;
    int Guest = 0;
};

class CManagerLevelManager : public Table<CManagerLevel> {
public:
    CManagerLevelManager();
    CManagerLevel* GetManagerLevel(std::string_view level) { return Find(level); }
};

/// Something to wear on the ranking profile. Its id begins with its tab.
struct CRankItem {
    nvEncrypt xID, xLockLv;
    std::vector<nvItemPtr> xPayunit;
};

class CRankItemManager : public Table<CRankItem> {
public:
    CRankItemManager();
    CRankItem* GetRankItem(std::string_view id) { return Find(id); }
    /// How many items of a tab are unlocked at a level.
    int GetActiveItemNum(std::string_view tab, int level) const;
};
