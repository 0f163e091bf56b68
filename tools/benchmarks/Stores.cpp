#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <chrono>

#include "benchmarks/Allocations.h"
#include "framework/foundation/containers/nvEncryptDictionary.h"
#include "framework/foundation/stores/nvEncryptDB.h"

namespace {

constexpr int kCells = 2000;
constexpr const char* kStore = "Benchmark";

/// Numbers, and a short text in every fourth cell.
void Fill(nvEncryptDB& store) {
    for (int number = 0; number < kCells; ++number) {
        const std::string key = fmt::format("mg/chain_{}", number);
        if (number % 4 == 0) {
            store.SetString(key, "Step=2;Clear=1;Date=2027-01-04;");
        } else {
            store.SetInt(key, number * 37);
        }
    }
    store.Save(false);
}

void store_load_2000_cells(benchmark::State& state) {
    nvEncryptDB saved(kStore);
    Fill(saved);
    for (auto _ : state) benchmark::DoNotOptimize(nvEncryptDB(kStore).HasKey("mg/chain_1"));
}
BENCHMARK(store_load_2000_cells)->Unit(benchmark::kMillisecond);

void store_save_2000_cells(benchmark::State& state) {
    nvEncryptDB store(kStore);
    Fill(store);
    for (auto _ : state) {
        store.AddInt("mg/chain_1", 1);
        store.Save(false);
    }
}
BENCHMARK(store_save_2000_cells)->Unit(benchmark::kMillisecond);

/// Saving an unchanged store must build and encipher no text, which would allocate.
void store_save_unchanged(benchmark::State& state) {
    nvEncryptDB store(kStore);
    Fill(store);
    store.GetNewDictionary("mg/state")->Update("Step", 2);
    store.Save(false);
    int64_t written = 0;
    const int64_t before = AllocationCount();
    for (int save = 0; save < 10'000; ++save) written += store.Save(false);
    state.counters["unchanged_save_allocations"] = static_cast<double>(AllocationCount() - before);
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) written += store.Save(false);
    const std::chrono::duration<double, std::nano> spent = std::chrono::steady_clock::now() - start;
    state.counters["unchanged_save ns"] = spent.count() / static_cast<double>(state.iterations());
    state.counters["unchanged_saves_written"] = static_cast<double>(written);
}
BENCHMARK(store_save_unchanged);

void cell_reads(benchmark::State& state) {
    nvEncryptDB store(kStore);
    Fill(store);
    const nvEncrypt text = store.GetEncrypt("mg/chain_0");
    const int64_t before = AllocationCount();
    for (auto _ : state) benchmark::DoNotOptimize(store.GetInt("mg/chain_1") + text.AsDouble() + text.Text().size());
    const int64_t allocations = AllocationCount() - before;
    state.counters["cell_read_allocations"] = static_cast<double>(allocations);
}
BENCHMARK(cell_reads)->Iterations(1000);

}  // namespace
