#include <benchmark/benchmark.h>

#include "framework/foundation/files/nvStreamingAssets.h"
#include "framework/online/server/nvRivetMng.h"

namespace {

/// From the packaged files to the rows of every table, with the configuration and the draws.
void all_packaged_tables_load(benchmark::State& state) {
    const auto ids = nvStreamingAssets::LoadDecJSON(nvRivetMng::GetRivetPath("RivetArray")).Keys();
    for (auto _ : state) {
        const Stage stage;
        const Ref<nvRivetMng> rivet = nvRivetMng::GetOrCreate();
        for (const std::string& id : ids) benchmark::DoNotOptimize(rivet->GetObjectArray(id).Count());
    }
}
BENCHMARK(all_packaged_tables_load)->Unit(benchmark::kMillisecond);

}  // namespace
