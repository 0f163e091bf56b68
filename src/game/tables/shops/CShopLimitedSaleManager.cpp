#include "game/tables/shops/CShopLimitedSaleManager.h"

#include "engine/core/Numbers.h"
#include "engine/core/Random.h"
#include "engine/core/Strings.h"
#include "framework/foundation/random/nvProbability.h"
#include "framework/foundation/random/nvRandom.h"
#include "framework/foundation/stores/nvEncryptDB.h"
#include "framework/online/server/nvRivetMng.h"
#include "framework/services/text/nvInteger.h"
#include "game/shell/Main/Main.h"
#include "game/tables/GameDataManager.h"
#include "game/tables/TableRow.h"
#include "game/tables/items/BookTables.h"
#include "game/tables/orders/OrderTables.h"

int CLimitedSaleItem::GetSalePrice() const {
    return std::max(1, Numbers::ToInt((100 - SaleRate) * xSale.AsLong() / 100.f));
}

bool CLimitedSaleItem::HasSellPrice() const {
    return !xDiamond.IsNull() && xDiamond.AsInt() > Main::Num1();
}

CShopLimitedSaleManager::CShopLimitedSaleManager(GameDataManager& tables, const TablePlayer& player,
                                                 std::string_view table, std::string_view saveKey, int slots,
                                                 bool forceSaleRate)
    : m_tables(tables),
      m_player(player),
      x_nQuestLevel(player.DB2->GetNewEncrypt("Quest_lv", 1)),
      x_nQuestStep(player.DB2->GetNewEncrypt("Quest_step", 1)),
      m_sField(saveKey),
      m_bForceSaleRate(forceSaleRate) {
    for (const TableRow& row : TableRow::Take(table)) {
        push_back({.xItems = row.Items("saleItems"),
                   .xLimitLv = row.Cell("limitLv"),
                   .xSale = row.Cell("sale"),
                   .RangeChecker = nvRangeChecker(row.Text("limitLv")),
                   .SaleChecker = nvSaleChecker(row.Text("sale")),
                   .Probability = row.Int("probability")});
    }
    if (forceSaleRate)
        for (const TableRow& row : TableRow::Take("shop_limitedsale_rate"))
            m_listSaleRate.push_back({row.Cell("sale"), row.Cell("num"), row.Cell("xrate")});
    for (int slot = 0; slot < slots; ++slot) xItems.push_back({.No = slot});
}

void CShopLimitedSaleManager::Refresh() {
    m_arrSaleItems.Clear();
    const CShopLimitedSale* offer = DrawOffer();
    if (!offer) return;

    std::deque<std::string> missions = getMissionItems();
    int filled = 0;
    for (int index = 0; index < std::ssize(offer->xItems); ++index) {
        if (index >= std::ssize(xItems)) {
            Log::Warning("Limited sale item index {} exceeds available slots (max: {}).", index, xItems.size());
            continue;
        }
        const nvItem& item = *offer->xItems[index];
        const std::string piece = ResolvePiece(item, missions);
        // What resolves to nothing keeps its slot, but cannot be bought.
        CLimitedSaleItem& slot =
            piece.empty() ? Fill(index, item.xID.AsString(), 0) : Fill(index, piece, item.xNum.AsInt());
        const float change = item.xAttr.AsInt() != 0 ? item.xAttr.AsFloat() / 100 : offer->SaleChecker.Sale();
        slot.xNum.SetInt(0);
        slot.xSale = nvInt(std::max(1, Numbers::ToInt((change + 1) * slot.xDiamond.AsInt())));
        slot.SaleRate = 0;
        ++filled;
    }
    if (m_bForceSaleRate) ApplySaleRules(filled);
    Save(filled);
}

const CShopLimitedSale* CShopLimitedSaleManager::DrawOffer() const {
    const int level = m_player.GetLevel();
    int total = 0;
    for (const CShopLimitedSale& offer : *this)
        if (offer.RangeChecker.Check(level)) total += offer.Probability;

    int roll = total > 0 ? nvRandom::Rand(1, total) : 0;
    for (auto offer = rbegin(); offer != rend(); ++offer)
        if (offer->RangeChecker.Check(level) && (roll -= offer->Probability) <= 0) return &*offer;
    return nullptr;
}

std::deque<std::string> CShopLimitedSaleManager::getMissionItems() {
    constexpr int kGroupsAhead = 2;
    std::deque<std::string> pieces;
    for (const auto& piece :
         m_tables.QuestManager->GetComingPieces(x_nQuestLevel.AsInt(), x_nQuestStep.AsInt(), kGroupsAhead))
        if (std::ranges::find(pieces, piece) == pieces.end()) pieces.push_back(piece);
    Random::Shuffle(pieces);
    return pieces;
}

std::string CShopLimitedSaleManager::ResolvePiece(const nvItem& item, std::deque<std::string>& missions) {
    const std::string id = item.xID.AsString();
    if (Strings::Contains(id, "lsale")) {
        const auto drawn = nvRivetMng::inst()->GetProbability(id, -1);
        return drawn ? drawn->sItem : "";
    }
    if (id != "mitem" && id != "mmake") return id;

    while (!missions.empty()) {
        const std::string mission = missions.front();
        missions.pop_front();
        if (id == "mitem") return mission;

        const std::string chain = ChainOf(mission);
        const CBook* book = m_tables.BookManager->GetBook(chain);
        if (book && !book->MakeGetList.empty() && !Strings::Contains("camera|wool|sweater|photo", chain))
            return PieceId(book->MakeGetList.front(), item.xRate.AsInt());
    }
    return "";
}

CLimitedSaleItem& CShopLimitedSaleManager::Fill(int index, const std::string& pieceId, int maxCount) {
    CLimitedSaleItem& slot = xItems[index];
    slot.xItem = nvString(pieceId);
    slot.xNum = m_player.DB2->GetNewEncrypt(fmt::format("{}_{}", m_sField, index), 0);
    slot.xMaxNum = nvInt(maxCount);
    slot.xDiamond = m_tables.GetPrice(pieceId);
    m_arrSaleItems.TryAdd(pieceId, &slot);
    return slot;
}

void CShopLimitedSaleManager::ApplySaleRules(int slots) {
    std::vector<CLimitedSaleItem*> buyable;
    for (CLimitedSaleItem& slot : std::span(xItems).first(slots)) {
        slot.xSale = nvInt(slot.xDiamond.AsInt());
        if (slot.xMaxNum.AsInt() >= 1) buyable.push_back(&slot);
    }
    Random::Shuffle(buyable);

    auto next = buyable.begin();
    for (const CSaleRateRule& rule : m_listSaleRate)
        for (int i = 0; i < rule.xNum.AsInt() && next != buyable.end(); ++i, ++next)
            if (nvRandom::Rand(1, 100) <= rule.xRate.AsInt()) (*next)->SaleRate = std::max(rule.xSale.AsInt(), 0);
}

void CShopLimitedSaleManager::Save(int slots) {
    std::string text;
    for (const CLimitedSaleItem& slot : std::span(xItems).first(slots))
        text +=
            fmt::format("{},{},{},{};", slot.xItem.AsString(), slot.xMaxNum.AsInt(), slot.xSale.AsInt(), slot.SaleRate);
    m_player.DB2->SetString(m_sField, text);
}

void CShopLimitedSaleManager::Load() {
    const std::string text = m_player.DB2->GetString(m_sField);
    if (text.empty()) return Refresh();

    m_arrSaleItems.Clear();
    const auto saved = Strings::Split(text, ';');
    for (int index = 0; index < std::ssize(saved) && index < std::ssize(xItems); ++index) {
        const auto fields = Strings::Split(saved[index], ',');
        if (fields.size() < 3) continue;
        CLimitedSaleItem& slot = Fill(index, fields[0], nvInteger::Parse(fields[1]));
        slot.xSale = nvInt(nvInteger::Parse(fields[2]));
        slot.SaleRate = fields.size() > 3 ? nvInteger::Parse(fields[3]) : 0;
    }
}

CLimitedSaleItem* CShopLimitedSaleManager::GetLimitedSaleItem(int slot) {
    return slot >= 0 && slot < std::ssize(xItems) ? &xItems[slot] : nullptr;
}

CLimitedSaleItem* CShopLimitedSaleManager::GetLimitedSale(std::string_view pieceId) {
    CLimitedSaleItem* slot = m_arrSaleItems.Get(pieceId);
    return slot && slot->IsSale() ? slot : nullptr;
}
