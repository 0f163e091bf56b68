#include "game/events/collect/CollectEventProgress.h"

#include <algorithm>

#include "framework/foundation/stores/nvEncryptBitCheck.h"

CollectGauge GaugeOf(const CCollectEventLv& level, int collected) {
    const int max = level.xNum.AsInt();
    return {std::clamp(collected + max - level.xLvNum.AsInt(), 0, max), max};
}

bool IsMaxLevel(const CCollectEventLvList& levels, int collected) {
    return collected >= levels.GetTotalNum();
}

bool HasWaitingReward(const CollectRun& run, const CollectClaims& claims) {
    CCollectEventLvList& levels = run.Levels;
    const int reached = levels.GetNumToLv(run.Collected)->m_nLv;
    for (int level = 1; level <= reached; ++level) {
        if (!claims.Free.IsSet(level)) return true;
        if (!run.PassBought) continue;
        const int items = level <= std::ssize(run.PassItems) ? run.PassItems[level - 1] : 0;
        if (items >= 1 && !claims.Cash1.IsSet(level)) return true;
        if (items >= 2 && !claims.Cash2.IsSet(level)) return true;
    }
    if (!run.PassBought || run.Shown < levels.GetTotalNum()) return false;
    for (int reward = 1; reward <= run.CompletionItems; ++reward)
        if (!claims.Completion.IsSet(reward)) return true;
    return false;
}

std::vector<int> PassItemCounts(const std::vector<CCollectEventPass>& steps) {
    std::vector<int> counts;
    for (const CCollectEventPass& step : steps)
        counts.push_back(static_cast<int>(std::min<size_t>(step.m__itemCash.size(), 2)));
    return counts;
}

std::vector<int> PassItemCounts(const std::vector<CCollectEvent2Pass>& steps) {
    std::vector<int> counts;
    for (const CCollectEvent2Pass& step : steps)
        counts.push_back(static_cast<int>(std::min<size_t>(step.xItemCash.size(), 2)));
    return counts;
}
