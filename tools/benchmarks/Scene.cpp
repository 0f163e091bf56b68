#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

#include "benchmarks/Allocations.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Screens.h"
#include "engine/scene/Stage.h"

namespace {

constexpr std::string_view kShown = R"(
<Grid cell="90 90" columns="7"><Repeat count="63"><Image><Label text="{n}"/></Image></Repeat></Grid>)";
constexpr std::string_view kHidden = R"(
<Node active="false"><Repeat count="100"><Column><Repeat count="199"><Image/></Repeat></Column></Repeat></Node>)";

void Frame(Stage& stage) {
    stage.Step(1.f / 60);
    Renderer::Prepare();
}

/// The quickest of many frames, which other work on the machine cannot spoil.
double BestFrameSeconds(Stage& stage) {
    std::chrono::duration<double> best{1};
    for (int i = 0; i < 3000; ++i) {
        const auto start = std::chrono::steady_clock::now();
        Frame(stage);
        best = std::min<std::chrono::duration<double>>(best, std::chrono::steady_clock::now() - start);
    }
    return best.count();
}

void scene(benchmark::State& state) {
    for (auto _ : state) {
        Stage stage;
        Screens::InstantiateText(kShown);
        const double without = BestFrameSeconds(stage);
        Screens::InstantiateText(kHidden);
        state.counters["hidden_nodes_overhead %"] = (BestFrameSeconds(stage) / without - 1) * 100;

        const int64_t before = AllocationCount();
        Frame(stage);
        const int64_t allocations = AllocationCount() - before;
        state.counters["warm_frame_allocations"] = static_cast<double>(allocations);
    }
}
BENCHMARK(scene)->Iterations(1);

}  // namespace
