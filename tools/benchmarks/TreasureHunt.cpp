#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

#include "driver/Driver.h"
#include "framework/foundation/random/nvWell512.h"
#include "game/events/treasurehunt/CTreasureHuntEventManager.h"
#include "game/events/treasurehunt/TreasureHuntGate.h"

namespace {

/// The worst time, over many shuffles, to hide the items of the largest shipped gate, with its grid and pictures.
void treasure_place(benchmark::State& state) {
    for (auto _ : state) {
        Driver driver;
        driver.Run("skip-intro");
        CTreasureHuntEventManager tables;
        tables.Load();
        const CTreasureHuntGate* largest = tables.LargestGate();
        if (!largest) return state.SkipWithError("no gate is shipped");
        constexpr int kRounds = 500;
        double worst = 0, total = 0;
        for (uint32_t seed = 1; seed <= kRounds; ++seed) {
            nvWell512 random(seed);
            std::vector<std::string> logs;
            std::string items;
            TreasureHuntGate gate;
            const auto start = std::chrono::steady_clock::now();
            const bool built = gate.Build(tables, *largest, items, "", seed, random, logs);
            const double ms =
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
            if (!built) return state.SkipWithError("the largest gate did not place");
            benchmark::DoNotOptimize(items);
            worst = std::max(worst, ms);
            total += ms;
        }
        state.counters["treasure_place_ms ms"] = worst;
        state.counters["treasure_place_mean_ms ms"] = total / kRounds;
    }
}
BENCHMARK(treasure_place)->Iterations(1);

}  // namespace
