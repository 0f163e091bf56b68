#pragma once

// What a collect event's count means: the gauge within a level, the top level and the rewards that wait.

#include <vector>

#include "game/events/collect/CollectEventTables.h"

class nvEncryptBitCheck;

/// The gauge of one level: how far the count has come into it, out of what the level takes.
struct CollectGauge {
    int Value = 0, Max = 0;
};

CollectGauge GaugeOf(const CCollectEventLv& level, int collected);

/// The count has reached the top level; counts above it stay there.
bool IsMaxLevel(const CCollectEventLvList& levels, int collected);

/// Which rewards of a run have been taken: bit n for level n, from 1, and bit i for completion reward i.
struct CollectClaims {
    const nvEncryptBitCheck &Free, &Cash1, &Cash2, &Completion;
};

/// What a run's tile asks to know about a waiting reward.
struct CollectRun {
    CCollectEventLvList& Levels;
    /// The collected count, and the count that the pass screen last showed.
    int Collected = 0, Shown = 0;
    /// Pass rewards of each level, from level 1: 0, 1 or 2 of them count.
    std::vector<int> PassItems;
    bool PassBought = false;
    int CompletionItems = 0;
};

/// True while a level up to the run's own has a reward not yet taken, or, with the pass, once the pass screen has
/// shown the top level, a completion reward.
bool HasWaitingReward(const CollectRun& run, const CollectClaims& claims);

/// The pass rewards that count for each step of a first-kind or second-kind pass.
std::vector<int> PassItemCounts(const std::vector<CCollectEventPass>& steps);
std::vector<int> PassItemCounts(const std::vector<CCollectEvent2Pass>& steps);
