#pragma once

#include "game/tables/Table.h"

/// Prices and bubble rules that all pieces of one level share.
struct CItemLevel {
    /// Each call rolls anew whether a bubble of this level can be popped by an advert.
    bool IsAD() const;
    bool IsADNewItem() const;

    /// Multiplies a chain's sell price.
    nvEncrypt xSellPrice;
    nvEncrypt xBubble;
    /// Seconds.
    nvEncrypt xBubbleTime;
    /// The rates are chances in 10,000.
    nvEncrypt xBubbleADRate, xIsBubbleAD, xBubbleADRateNewItem, xIsBubbleADNewItem;
    /// Diamonds, by the chain's tier.
    nvEncrypt xMakePrice, x1stPrice, x2ndPrice, x3rdPrice;
};

class CItemLevelManager : public Table<CItemLevel, int> {
public:
    CItemLevelManager();
    CItemLevel* GetLevel(int level) { return Find(level); }
};

/// A chain of pieces.
struct CBook {
    int RewardSortNo = 0;
    /// The row's position, and its category's place in two orderings (-1 when it has none).
    int SortNo = 0, SortTab = -1, SortMakeTab = -1;
    /// Listed in the collection book.
    bool IsBook = false;
    nvEncrypt xSellPrice;
    std::string Category;
    /// The first level that produces, and the first that acts as a booster; 0 for neither.
    nvEncrypt xMakeLv, xActiveLv;
    nvEncrypt xMaxLv;
    /// 1 for a chest, 2 for a box.
    nvEncrypt xOpenLv;
    nvEncrypt xSelfLvUp;
    nvEncrypt xIsEnergy, xIsPower, xIsPoint, xIsEvent, xIsSeason;
    bool IsNormalItem = false, IsMakeItem = false;
    /// An item's producer, or the chains that a producer makes.
    std::vector<std::string> MakeGetList;
    /// "make", "1st", "2nd" or "3rd".
    nvEncrypt xTier;
};

class CBookManager : public Table<CBook> {
public:
    /// The sell price of what cannot be sold. Any negative price means the same.
    static constexpr int kNoSellPrice = -99999;

    explicit CBookManager(CItemLevelManager& levels);

    CBook* GetBook(std::string_view chain) { return chain.empty() ? nullptr : Find(chain); }
    /// The gold that a piece sells for.
    int GetNameSellprice(std::string_view chain, int level);
    /// The chain's sell value times the piece's level.
    int GetSellPrice(std::string_view pieceId);
    int GetRewardSortNo(std::string_view pieceId);
    int GetMaxLevel(std::string_view chain);
    bool IsNormalItem(std::string_view chain);
    bool IsBookItem(std::string_view chain);
    bool IsMakeItem(std::string_view chain);
    bool IsMaxLevelRewardItem(std::string_view chain) { return IsNormalItem(chain) || IsMakeItem(chain); }
    /// The pieces that the book lists in one tab, or in all when `tab` is empty.
    int GetTabItemNum(std::string_view tab) const;
    int GetTotalItemNum();

private:
    CItemLevelManager& cItemlevelManager;
    int nTotalNum = 0;
};

/// A piece's own prices. Each is null unless its row gives a number.
struct CBookItem {
    nvEncrypt xCost;
    /// Set by `GameDataManager::GetPrice`.
    nvEncrypt xPrice;
    nvEncrypt xBubble, xDiamond;
};

class CBookItemManager : public Table<CBookItem> {
public:
    CBookItemManager();
    CBookItem* GetBookItem(std::string_view pieceId) { return Find(pieceId); }
};

/// The size and pivot of a piece's picture.
struct CBookItemCustom {
    int Width = 0, Height = 0;
    float PivotX = 0, PivotY = 0;
};

class CBookItemCustomManager : public Table<CBookItemCustom> {
public:
    CBookItemCustomManager();
    CBookItemCustom* GetBookItemCustom(std::string_view pieceId) { return Find(pieceId); }
};

struct CBoosterItem {
    nvEncrypt xUseLevel, xSafeLevel;
};

class CBoosterItemManager : public Table<CBoosterItem> {
public:
    CBoosterItemManager();
    /// The highest level that the booster acts on; 0 when it has no row.
    int GetUseLv(std::string_view pieceId) const;
};
