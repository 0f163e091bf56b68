#include "game/tables/items/BookTables.h"

#include "engine/core/Numbers.h"
#include "engine/core/Random.h"
#include "engine/core/Strings.h"
#include "framework/services/text/nvInteger.h"
#include "game/tables/TableRow.h"

namespace {

constexpr int kCertainAdRate = 10'000;

int PlaceAmong(std::initializer_list<std::string_view> categories, std::string_view category) {
    const auto found = std::ranges::find(categories, category);
    return found == categories.end() ? -1 : static_cast<int>(found - categories.begin());
}

}  // namespace

bool CItemLevel::IsAD() const {
    return xIsBubbleAD.AsBool() && Random::Range(0, kCertainAdRate) < xBubbleADRate.AsInt();
}

bool CItemLevel::IsADNewItem() const {
    return xIsBubbleADNewItem.AsBool() && Random::Range(0, kCertainAdRate) < xBubbleADRateNewItem.AsInt();
}

CItemLevelManager::CItemLevelManager() {
    for (const TableRow& row : TableRow::Read("item_level")) {
        const int rate = Numbers::ToInt(row.Float("bubble_adRatio") * 100.f);
        const int newItemRate = Numbers::ToInt(row.Float("bubble_adRatioNewItem") * 100.f);
        Set(nvInteger::Parse(row.Id), {.xSellPrice = row.Cell("sell"),
                                       .xBubble = row.Cell("bubble"),
                                       .xBubbleTime = row.Cell("bubble_time"),
                                       .xBubbleADRate = rate,
                                       .xIsBubbleAD = row.Bool("bubble_ad") && rate != 0,
                                       .xBubbleADRateNewItem = newItemRate,
                                       .xIsBubbleADNewItem = row.Bool("bubble_adNewItem") && newItemRate != 0,
                                       .xMakePrice = row.Cell("bubble_make"),
                                       .x1stPrice = row.Cell("bubble"),
                                       .x2ndPrice = row.Cell("bubble2"),
                                       .x3rdPrice = row.Cell("bubble3")});
    }
}

CBookManager::CBookManager(CItemLevelManager& levels) : cItemlevelManager(levels) {
    for (const TableRow& row : TableRow::Take("book")) {
        const std::string category = row.Text("category");
        Set(row.Id, {.RewardSortNo = row.Int("rsortNo"),
                     .SortNo = Count(),
                     .SortTab = PlaceAmong({"item", "make", "box", "point"}, category),
                     .SortMakeTab = PlaceAmong({"make", "box", "point", "item"}, category),
                     .IsBook = row.Bool("isBook"),
                     .xSellPrice = row.Text("sell").empty() ? nvInt(kNoSellPrice) : row.Cell("sell"),
                     .Category = category,
                     .xMakeLv = row.Cell("makeLv"),
                     .xActiveLv = row.Cell("activeLv"),
                     .xMaxLv = row.Cell("maxLv"),
                     .xOpenLv = row.Cell("openLv"),
                     .xSelfLvUp = row.Cell("selfLvUp"),
                     .xIsEnergy = row.Cell("isEnergy"),
                     .xIsPower = row.Cell("isPower"),
                     .xIsPoint = row.Cell("isPoint"),
                     .xIsEvent = row.Cell("isEvent"),
                     .xIsSeason = row.Cell("isSeason"),
                     .IsNormalItem = Strings::Contains("item|special", category),
                     .IsMakeItem = category == "make",
                     .MakeGetList = row.ItemIds("make_get"),
                     .xTier = row.Cell("tier")});
    }
}

int CBookManager::GetNameSellprice(std::string_view chain, int level) {
    const CBook* book = GetBook(chain);
    const CItemLevel* prices = cItemlevelManager.GetLevel(level);
    if (!book || !prices || book->xSellPrice.AsInt() == kNoSellPrice) return kNoSellPrice;
    return book->xSellPrice.AsInt() * prices->xSellPrice.AsInt();
}

int CBookManager::GetSellPrice(std::string_view pieceId) {
    const CBook* book = GetBook(ChainOf(pieceId));
    return book && Strings::Contains(pieceId, '_') ? book->xSellPrice.AsInt() * LevelOf(pieceId) : kNoSellPrice;
}

int CBookManager::GetRewardSortNo(std::string_view pieceId) {
    const CBook* book = GetBook(ChainOf(pieceId));
    return book ? book->RewardSortNo : 0;
}

int CBookManager::GetMaxLevel(std::string_view chain) {
    const CBook* book = GetBook(chain);
    return book ? book->xMaxLv.AsInt() : 0;
}

bool CBookManager::IsNormalItem(std::string_view chain) {
    const CBook* book = GetBook(chain);
    return book && book->IsNormalItem;
}

bool CBookManager::IsBookItem(std::string_view chain) {
    const CBook* book = GetBook(chain);
    return book && book->IsBook;
}

bool CBookManager::IsMakeItem(std::string_view chain) {
    const CBook* book = GetBook(chain);
    return book && book->IsMakeItem;
}

int CBookManager::GetTabItemNum(std::string_view tab) const {
    int pieces = 0;
    for (const auto& [chain, book] : *this)
        if (book.IsBook && (tab.empty() || book.Category == tab)) pieces += book.xMaxLv.AsInt();
    return pieces;
}

int CBookManager::GetTotalItemNum() {
    if (nTotalNum == 0) nTotalNum = GetTabItemNum({});
    return nTotalNum;
}

CBookItemManager::CBookItemManager() {
    for (const TableRow& row : TableRow::Read("bookitem"))
        Set(row.Id, {.xCost = row.NumberCell("cost"),
                     .xBubble = row.NumberCell("bubble"),
                     .xDiamond = row.NumberCell("diamond")});
}

CBookItemCustomManager::CBookItemCustomManager() {
    for (const TableRow& row : TableRow::Take("bookitem_custom"))
        Set(row.Id, {row.Int("width"), row.Int("height"), row.Float("xPivot"), row.Float("yPivot")});
}

CBoosterItemManager::CBoosterItemManager() {
    for (const TableRow& row : TableRow::Take("booster_item")) Set(row.Id, {row.Cell("useLv"), row.Cell("safeLv")});
}

int CBoosterItemManager::GetUseLv(std::string_view pieceId) const {
    return Get(pieceId).xUseLevel.AsInt();
}
