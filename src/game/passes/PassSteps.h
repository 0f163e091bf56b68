#pragma once

// The rules of a step pass that need no screen: how far its progress reaches and what a step pays.

#include <string>

struct CPassList;

/// Steps reached by a progress: the progress over the step size, truncated and capped at the number of steps. A step
/// size of 0 reaches none.
int StepsReached(int progress, int stepSize, int steps);

/// What one track of a step pays. A count of 0 means the item's own amount.
struct PassReward {
    std::string Item;
    int Count = 0;
};

/// The free track's reward, or the second track's.
PassReward RewardOf(const CPassList& step, bool free);

/// One step as the pass screen and its cells see it.
struct CPassItem {
    /// Its place in the list, from 0, and its number, from 1.
    int Index = 0, No = 0;
    /// The progress at which it unlocks.
    int Stage = 0;
    bool IsAd = false, IsPass = false, IsBuyPass = false;
    bool IsLock = true;
    /// Each track's reward is still to take.
    bool IsFreeGet = true, IsAdGet = true;
    bool IsLoading = false;
    CPassList* PassItem = nullptr;

    /// Reached, with a reward that can be taken now.
    bool IsRewardable() const { return !IsLock && (IsFreeGet || ((IsBuyPass || IsAd) && IsAdGet)); }
};
