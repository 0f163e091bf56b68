#include <benchmark/benchmark.h>

#include "benchmarks/Allocations.h"
#include "driver/Driver.h"
#include "driver/IdleEvent.h"
#include "engine/core/Format.h"
#include "game/events/common/buttons/nvUIEventButton.h"
#include "game/events/common/nvUIEventCenter.h"

namespace {

/// The drill event of uie_list, opening as a main that does nothing.
const bool kDrill = IdleEvent::Register("drill");

/// What a merge on the board costs: its key, as the board writes it, and its roll.
double AllocationsAMerge(nvUIEventCenter& centre, int level) {
    constexpr int kMerges = 1000;
    const int64_t before = AllocationCount();
    for (int merge = 0; merge < kMerges; ++merge) centre.EarnWhereItems(Format("merge_{0}", level), {1, 1}, false);
    return static_cast<double>(AllocationCount() - before) / kMerges;
}

/// The allocations of one roll for the key, over many.
double AllocationsARoll(nvUIEventCenter& centre, std::string_view key) {
    constexpr int kRolls = 1000;
    const int64_t before = AllocationCount();
    for (int roll = 0; roll < kRolls; ++roll) centre.EarnWhereItems(key, {1, 1}, false);
    return static_cast<double>(AllocationCount() - before) / kRolls;
}

void event_drops(benchmark::State& state) {
    for (auto _ : state) {
        Driver driver;
        driver.Run("skip-intro\nwait 1");
        nvUIEventCenter& centre = *nvUIEventCenter::inst();
        const Ref<Node> buttons = Node::Create("Buttons", centre.GetNode());
        Node::Create("drill", buttons)->AddComponent<nvUIEventButton>()->EventName = "drill";
        centre.CheckButtonList(buttons, true);
        driver.Wait(0.5);
        if (!centre.IsPlayEvent("drill")) return state.SkipWithError("the drill event did not start");
        // A merge that no list knows, and one whose chance fails: neither may cost an allocation.
        state.counters["event_drop_roll_unknown_allocations"] = AllocationsARoll(centre, "merge_7");
        state.counters["event_drop_roll_missed_allocations"] = AllocationsARoll(centre, "bubble_0");
        state.counters["event_drop_merge_of_level_7_allocations"] = AllocationsAMerge(centre, 7);
        state.counters["event_drop_roll_dropped_allocations"] = AllocationsARoll(centre, "merge_0");
    }
}
BENCHMARK(event_drops)->Iterations(1);

}  // namespace
