#include "framework/foundation/random/nvProbability.h"

#include <algorithm>

#include "engine/core/Numbers.h"
#include "engine/core/Strings.h"
#include "framework/foundation/codecs/SavedText.h"
#include "framework/foundation/random/nvRandom.h"
#include "framework/foundation/random/nvRangeChecker.h"

namespace {

bool Names(std::string_view item, const nvProbabilityItem& row) {
    return !item.empty() && row.sItem == item.substr(item.starts_with('@') ? 1 : 0);
}

}  // namespace

nvProbabilityItem::nvProbabilityItem(const Json& row)
    : sItem(row[0].AsString()),
      nPercent(row[1].AsInt()),
      nNum(row[2].AsInt()),
      sLevel(row[3].AsString()),
      sAttr(row[4].AsString()) {
    if (sItem.starts_with('@')) {
        const std::vector<std::string> parts = Strings::Split(sItem.substr(1), ':');
        isReLottery = true;
        sItem = parts[0];
        if (parts.size() > 1) nReLotteryLv = SavedText::IntParse(parts[1]);
    }
    xItem = nvEncryptItem::Make(sItem, nNum, sAttr);

    if (sLevel == "0") sLevel.clear();
    for (const std::string& text : Strings::Split(sLevel, ',', Strings::Empties::Drop)) {
        const nvRange range(text);
        listLevel.push_back({range.Min, range.Max});
    }
}

bool nvProbabilityItem::IsLevel(int level) const {
    return level < 0 || listLevel.empty() ||
           std::ranges::any_of(
               listLevel,
               [&](nvProbabilityLevel span) {
                   return level >= span.nMinLevel && (level <= span.nMaxLevel || span.nMaxLevel == 0);
               });
}

void nvProbability::Set(const Json& rows) {
    m_listItem.clear();
    for (const Json& row : rows.Items()) m_listItem.push_back(std::make_shared<nvProbabilityItem>(row));
}

nvProbabilityItemPtr nvProbability::GetProbabilityFiltered(int level, const Filter& exclude, nvWell512* generator) {
    std::vector<nvProbabilityItemPtr> rows = GetRateList(level);
    if (exclude)
        std::erase_if(rows, [&](const nvProbabilityItemPtr& row) { return !row->isReLottery && exclude(*row); });
    if (rows.empty()) return nullptr;

    if (!generator) generator = m_rndItem ? &*m_rndItem : &m_rndItem.emplace(nvRandom::NewSeed());
    int64_t total = 0;
    for (const nvProbabilityItemPtr& row : rows) total += row->nPercent;
    int64_t remaining = 1 + generator->_rand() % total;
    return *std::ranges::find_if(rows,
                                 [&](const nvProbabilityItemPtr& row) { return (remaining -= row->nPercent) <= 0; });
}

std::vector<nvProbabilityItemPtr> nvProbability::GetRateList(int level) const {
    std::vector<nvProbabilityItemPtr> rows;
    for (const nvProbabilityItemPtr& row : m_listItem) {
        if (row->nPercent >= 1 && row->IsLevel(level)) rows.push_back(row);
    }
    return rows;
}

int nvProbability::SetItemEnabled(std::string_view item, bool enabled) {
    int matched = 0;
    for (const nvProbabilityItemPtr& row : m_listItem) {
        if (!Names(item, *row)) continue;
        if ((row->nPercent > 0) != enabled) row->nPercent = Numbers::WrapNegate(row->nPercent);
        ++matched;
    }
    return matched;
}

int nvProbability::RemoveItem(std::string_view item) {
    const std::string name(item);  // The view may be of a row that is about to go.
    return static_cast<int>(
        std::erase_if(m_listItem, [&](const nvProbabilityItemPtr& row) { return Names(name, *row); }));
}
