#include <benchmark/benchmark.h>

#include "benchmarks/Allocations.h"
#include "engine/animation/Rig.h"
#include "engine/animation/Tween.h"
#include "engine/scene/Screens.h"
#include "engine/scene/Stage.h"
#include "framework/services/pools/zPrefabPool.h"
#include "framework/ui/effects/nvFlyEffect.h"

namespace {

constexpr float kFrame = 1.f / 60;

/// Moves, scales and turns, with eases of each kind of cost.
void StartTweens(int count) {
    for (int i = 0; i < count; i += 3) {
        Node* node = Node::Create("moving");
        for (const Tween tween : {Tween::Move(node, {3, 4}, 1.1f).SetEase(Ease::InOutSine),
                                  Tween::Scale(node, 2, 0.7f).SetEase(Ease::OutBack), Tween::Rotate(node, 90, 0.9f)}) {
            tween.SetLoops(Tween::Forever, LoopType::Yoyo);
        }
    }
}

void tweens_3000_frame(benchmark::State& state) {
    Stage stage;
    StartTweens(3000);
    for (auto _ : state) stage.Step(kFrame);
}
BENCHMARK(tweens_3000_frame)->Unit(benchmark::kMillisecond);

void rigs_50_frame(benchmark::State& state) {
    Stage stage;
    const auto rigs =
        Screens::InstantiateText(R"(<Node><Repeat count="50"><Rig rig="guest_man" animation="walk"/></Repeat></Node>)")
            ->GetComponentsInChildren<Rig>();
    for (auto _ : state) {
        stage.Step(kFrame);
        for (Rig* rig : rigs) benchmark::DoNotOptimize(rig->GetMesh().VertexCount());
    }
}
BENCHMARK(rigs_50_frame)->Unit(benchmark::kMillisecond);

void animation_when_warm(benchmark::State& state) {
    for (auto _ : state) {
        Stage stage;
        zPrefabPool pool(Screens::InstantiateText("<Node><Image><nvFlyEffect/></Image></Node>"), "");
        const auto burst = [&] {
            for (int i = 0; i < 30; ++i) pool.NewPrefab(3, 3)->GetComponent<nvFlyEffect>()->SetFly(stage.Root());
            for (int i = 0; i < 120; ++i) stage.Step(kFrame);
        };
        burst();
        const int icons = pool.getCount();
        burst();
        state.counters["warm_flight_nodes_made"] = pool.getCount() - icons;

        StartTweens(3000);
        stage.Step(kFrame);
        const int64_t before = AllocationCount();
        for (int i = 0; i < 120; ++i) stage.Step(kFrame);
        const int64_t allocations = AllocationCount() - before;
        state.counters["running_tween_allocations"] = static_cast<double>(allocations);
    }
}
BENCHMARK(animation_when_warm)->Iterations(1);

}  // namespace
