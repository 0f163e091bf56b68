#include <benchmark/benchmark.h>

#include "engine/io/Http.h"
#include "engine/scene/Stage.h"
#include "framework/foundation/stores/nvEncryptDBMng.h"
#include "framework/online/server/nvRivetMng.h"
#include "game/tables/GameDataManager.h"
#include "game/tables/items/BookTables.h"

namespace {

/// Building every manager from the shipped tables, which the framework has already loaded.
void tables_init(benchmark::State& state) {
    Http::SetOffline(true);
    for (auto _ : state) {
        state.PauseTiming();
        {
            Stage stage;
            nvRivetMng::GetOrCreate();
            const TablePlayer player{.DB2 = nvEncryptDBMng::GetDB("Main"),
                                     .CheckDateOrMore = [](const std::string&) { return true; }};
            state.ResumeTiming();
            GameDataManager::GetOrCreate()->Init(player);
            state.PauseTiming();
            // A registry built from nothing would be quick and prove nothing.
            if (GameDataManager::inst()->BookManager->Count() == 0) state.SkipWithError("the shipped tables are empty");
        }
        state.ResumeTiming();
    }
    Http::SetOffline(false);
}
BENCHMARK(tables_init)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
