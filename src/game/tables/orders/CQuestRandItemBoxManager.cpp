#include "game/tables/orders/CQuestRandItemBoxManager.h"

#include "framework/foundation/random/nvRandom.h"
#include "framework/foundation/stores/nvEncryptDB.h"
#include "game/tables/TablePlayer.h"
#include "game/tables/items/BookTables.h"
#include "game/tables/orders/OrderTables.h"

namespace {

constexpr int kGroupsAhead = 3, kMaxCandidates = 5, kShortestChain = 5;
constexpr int kFirstWeight = 1000, kWeightStep = 10;

int DrawLevelOffset(std::string_view tier) {
    if (tier == "2nd") return nvRandom::Rand(4) == 0 ? 0 : -1;
    if (tier != "3rd") return 0;
    const int roll = nvRandom::Rand(10);
    return roll == 0 ? -1 : roll <= 3 ? -2 : -3;
}

float TierFactor(std::string_view tier) {
    return tier == "2nd" ? 0.7f : tier == "3rd" ? 0.1f : 1.f;
}

}  // namespace

CQuestRandItemBoxManager::CQuestRandItemBoxManager(CQuestManager& orders, CBookManager& books,
                                                   const TablePlayer& player)
    : m_cQuestManager(orders),
      m_cBookManager(books),
      x_nQuestLevel(player.DB2->GetNewEncrypt("Quest_lv", 1)),
      x_nQuestStep(player.DB2->GetNewEncrypt("Quest_step", 1)),
      m_rand(nvRandom::NewSeed()) {}

void CQuestRandItemBoxManager::refresh() {
    if (m_nQuestLevel == x_nQuestLevel.AsInt() && m_nQuestStep == x_nQuestStep.AsInt()) return;
    m_nQuestLevel = x_nQuestLevel.AsInt();
    m_nQuestStep = x_nQuestStep.AsInt();
    Clear();

    int weight = kFirstWeight;
    for (const std::string& piece : m_cQuestManager.GetComingPieces(m_nQuestLevel, m_nQuestStep, kGroupsAhead)) {
        const std::string chain = ChainOf(piece);
        const int maxLevel = m_cBookManager.GetMaxLevel(chain);
        if (maxLevel < kShortestChain) continue;

        if (CQuestRandItem* known = Find(chain)) {
            known->Rate += weight;
        } else {
            const std::string_view tier = m_cBookManager.GetBook(chain)->xTier.Text();
            Set(chain, {chain, static_cast<int>(TierFactor(tier) * weight), DrawLevelOffset(tier), maxLevel});
            if (Count() == kMaxCandidates) return;
        }
        weight -= kWeightStep;
    }
}

std::string CQuestRandItemBoxManager::GetRandItem(int level) {
    refresh();
    int total = 0;
    for (const auto& [chain, candidate] : *this)
        if (candidate.MaxLv > kShortestChain) total += candidate.Rate;

    int roll = m_rand.Rand(1, total);
    const CQuestRandItem* drawn = First([&](const CQuestRandItem& candidate) {
        return candidate.MaxLv > kShortestChain && (roll -= candidate.Rate) <= 0;
    });
    return drawn ? PieceId(drawn->Name, std::clamp(level + drawn->OffsetLevel, 1, drawn->MaxLv)) : "";
}

std::deque<nvEncrypt> CQuestRandItemBoxManager::GetRandItemNum(int level, int count) {
    refresh();
    // Ordering by these keys is a weighted draw without replacement.
    std::multimap<float, const CQuestRandItem*> ordered;
    for (const auto& [chain, candidate] : *this)
        ordered.emplace(-std::log(m_rand.Rand(0.f, 1.f)) / std::max(candidate.Rate, 1), &candidate);

    std::deque<nvEncrypt> pieces;
    for (const auto& [key, candidate] : ordered) {
        const int pieceLevel = std::min(level, candidate->MaxLv) + candidate->OffsetLevel;
        pieces.emplace_back(PieceId(candidate->Name, std::clamp(pieceLevel, 2, candidate->MaxLv)));
        if (std::ssize(pieces) >= count) break;
    }
    return pieces;
}
