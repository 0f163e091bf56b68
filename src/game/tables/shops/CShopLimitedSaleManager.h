#pragma once

#include <deque>

#include "framework/foundation/random/nvRangeChecker.h"
#include "game/tables/Table.h"

class GameDataManager;
struct TablePlayer;

/// One slot of a limited sale. Its cells are null until an offer has filled it.
struct CLimitedSaleItem {
    bool IsSale() const { return xNum.AsInt() < xMaxNum.AsInt(); }
    /// The price to pay; at least 1.
    int GetSalePrice() const;
    bool HasSellPrice() const;

    int No = 0;
    nvEncrypt xItem;
    /// How many have been bought. A cell of the player's store: the shop adds to it.
    nvEncrypt xNum;
    nvEncrypt xMaxNum;
    /// The full price.
    nvEncrypt xDiamond;
    /// The sale price, from which `SaleRate` percent is then taken.
    nvEncrypt xSale;
    int SaleRate = 0;
};

/// An offer that a period may draw. Besides pieces, its items may be "mitem" (a piece that the coming orders ask for),
/// "mmake" (such a piece's producer, at the level of the item's rate) or a weighted table whose name contains "lsale".
struct CShopLimitedSale {
    std::vector<nvItemPtr> xItems;
    nvEncrypt xLimitLv, xSale;
    nvRangeChecker RangeChecker;
    nvSaleChecker SaleChecker;
    int Probability = 0;
};

/// A sale of a few pieces for diamonds, whose offer is kept in the player's store until the next period.
class CShopLimitedSaleManager : public std::vector<CShopLimitedSale> {
public:
    /// Gives each of `xNum` slots a discount of `xSale` percent, with a chance of `xRate` percent.
    struct CSaleRateRule {
        nvEncrypt xSale, xNum, xRate;
    };

    /// With `forceSaleRate`, discounts come from "shop_limitedsale_rate" instead of from the offer.
    CShopLimitedSaleManager(GameDataManager& tables, const TablePlayer& player, std::string_view table,
                            std::string_view saveKey, int slots, bool forceSaleRate);

    /// Draws and saves the offer of a new period.
    void Refresh();
    /// Restores the saved offer, or draws one when there is none.
    void Load();

    /// Null past the last slot.
    CLimitedSaleItem* GetLimitedSaleItem(int slot);
    /// The slot that offers a piece, while it is not sold out.
    CLimitedSaleItem* GetLimitedSale(std::string_view pieceId);
    bool IsLimitedSale(std::string_view pieceId) { return GetLimitedSale(pieceId) != nullptr; }
    bool IsSaleItems() const { return !m_arrSaleItems.empty(); }

private:
    const CShopLimitedSale* DrawOffer() const;
    std::deque<std::string> getMissionItems();
    std::string ResolvePiece(const nvItem& item, std::deque<std::string>& missions);
    CLimitedSaleItem& Fill(int slot, const std::string& pieceId, int maxCount);
    void ApplySaleRules(int slots);
    void Save(int slots);

    GameDataManager& m_tables;
    const TablePlayer& m_player;
    std::vector<CLimitedSaleItem> xItems;
    OrderedMap<std::string, CLimitedSaleItem*> m_arrSaleItems;
    nvEncrypt x_nQuestLevel, x_nQuestStep;
    std::string m_sField;
    bool m_bForceSaleRate;
    std::vector<CSaleRateRule> m_listSaleRate;
};
