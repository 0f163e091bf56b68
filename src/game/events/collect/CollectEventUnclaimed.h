#pragma once

// What a collect event's end screen pays: every reward that the run earned and the player did not take.

#include <functional>
#include <vector>

#include "framework/foundation/cells/nvItem.h"

class CollectEventRun;
class Component;
class MoneyPanel;
class Node;
class nvEncryptBitCheck;

namespace CollectEventUnclaimed {

/// One reward still to take, and the flag that records it.
struct Claim {
    nvEncryptBitCheck* Bits = nullptr;
    int No = 0;
    nvItemPtr Item;
};

inline constexpr float FlyStartSec = 0.2f, FlyStepSec = 0.12f, FlyMinSec = 0.4f, FlyMaxSec = 5.f, FlyPollSec = 0.1f;

/// Levels are counted by the collected count, so rewards that the pass screen has not shown yet are in it too.
std::vector<Claim> Collect(const CollectEventRun& run);

/// The claims merged by item id, in the order in which each id first comes; counts below 2 count 1.
std::vector<std::pair<std::string, int>> Merged(const std::vector<Claim>& claims);

/// Fills the group's children with the merged rewards; the group hides when there are none.
void Show(Node* group, const std::vector<Claim>& claims);

/// Marks and grants each claim not yet taken, then flies the icons from the group's slots into the money panel and
/// calls `done` once they have landed (or after `FlyMaxSec`). The flags are set before each grant and saved with it,
/// so a run cut short never pays twice. False, and `done` not called, when nothing was paid.
bool Grant(Component& owner, const std::vector<Claim>& claims, Node* group, MoneyPanel* money,
           std::function<void()> done);

}  // namespace CollectEventUnclaimed
