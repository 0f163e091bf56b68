#include "framework/foundation/random/nvProbabilityCenter.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"

namespace {

// Generous, because a table may mean to send some of its draws back to itself.
constexpr int kMaxRedirects = 100;

}  // namespace

void nvProbabilityCenter::Set(const Json& tables) {
    m_dicProbability.Clear();
    for (const auto& [id, rows] : tables.Members()) {
        if (rows.IsArray()) m_dicProbability.Set(id, std::make_shared<nvProbability>())->Set(rows);
    }
}

nvProbabilityItemPtr nvProbabilityCenter::Draw(std::string_view id, int level, std::optional<int> redirectLevel,
                                               const nvProbability::Filter& exclude, nvWell512* generator) {
    auto table = m_dicProbability.Get(id);
    for (int redirects = 0; redirects <= kMaxRedirects; ++redirects) {
        const nvProbabilityItemPtr row = table ? table->GetProbabilityFiltered(level, exclude, generator) : nullptr;
        if (!row || !row->IsReLottery()) return row;
        table = m_dicProbability.Get(row->sItem);
        level = redirectLevel.value_or(row->GetReLotteryLv(level));
    }
    Log::Warning("[nvProbabilityCenter] The redirects of the table {} go round in a circle", id);
    return nullptr;
}

nvProbabilityItemPtr nvProbabilityCenter::GetProbability(std::string_view id, int level, nvWell512* generator) {
    return Draw(id, level, std::nullopt, nullptr, generator);
}

nvProbabilityItemPtr nvProbabilityCenter::GetProbability(std::string_view id, int level, int redirectLevel,
                                                         nvWell512* generator) {
    return Draw(id, level, redirectLevel, nullptr, generator);
}

nvProbabilityItemPtr nvProbabilityCenter::GetProbabilityFiltered(std::string_view id, int level,
                                                                 const nvProbability::Filter& exclude,
                                                                 nvWell512* generator) {
    return Draw(id, level, std::nullopt, exclude, generator);
}

std::vector<nvProbabilityItemPtr> nvProbabilityCenter::GetRateList(std::string_view id, int level) const {
    if (!HasTable(id)) return {};
    return m_dicProbability.At(id)->GetRateList(level);
}

std::vector<nvEncrypt> nvProbabilityCenter::GetProbabilityList(const std::vector<nvItemPtr>& given, std::string_view id,
                                                               int level, int draws, nvWell512* generator) {
    std::vector<nvEncrypt> ids;
    for (const nvItemPtr& item : given) ids.insert(ids.end(), std::max(item->xNum.AsInt(), 1), item->xID);
    for (int draw = 0; draw < draws; ++draw) {
        const nvProbabilityItemPtr row = GetProbability(id, level, generator);
        for (int unit = 0; row && unit < row->nNum; ++unit) ids.emplace_back(row->sItem);
    }
    Random::Shuffle(ids);
    return ids;
}

std::deque<nvEncrypt> nvProbabilityCenter::GetProbabilityQueue(const std::vector<nvItemPtr>& given, std::string_view id,
                                                               int level, int draws, nvWell512* generator) {
    const std::vector<nvEncrypt> ids = GetProbabilityList(given, id, level, draws, generator);
    return {ids.begin(), ids.end()};
}

std::vector<nvItemPtr> nvProbabilityCenter::GetProbabilityItemList(std::vector<nvItemPtr> given, std::string_view id,
                                                                   int level, int draws, bool shuffle,
                                                                   nvWell512* generator) {
    for (int draw = 0; draw < draws; ++draw) {
        if (const nvProbabilityItemPtr row = GetProbability(id, level, generator))
            given.push_back(row->xItem->ToItem());
    }
    if (shuffle) Random::Shuffle(given);
    return given;
}

int nvProbabilityCenter::SetItemEnabled(std::string_view id, std::string_view item, bool enabled) {
    return HasTable(id) ? m_dicProbability.At(id)->SetItemEnabled(item, enabled) : 0;
}

int nvProbabilityCenter::RemoveItem(std::string_view id, std::string_view item) {
    return HasTable(id) ? m_dicProbability.At(id)->RemoveItem(item) : 0;
}

bool nvProbabilityCenter::ChangeProbabilityID(std::string_view id, std::string_view newId) {
    if (!HasTable(id)) return false;
    m_dicProbability.Set(newId, m_dicProbability.At(id));
    return true;
}
