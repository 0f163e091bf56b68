#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

#include "engine/scene/Screens.h"
#include "engine/scene/Stage.h"
#include "engine/ui/LayoutSource.h"
#include "framework/ui/lists/nvRecycleScrollView.h"

namespace {

constexpr std::string_view kList = R"(
<RecycleList><CardRow anchor="fill-top"><nvRecycleCell/><RewardSlot/><Label text="A row"/></CardRow></RecycleList>)";
constexpr std::string_view kRows = R"(
<ScrollList><Repeat count="50"><CardRow><RewardSlot/><Label text="Row {n}"/><Spacer/><SmallButton text="Go"/></CardRow>
</Repeat></ScrollList>)";

/// The quickest of many runs, which other work on the machine cannot spoil.
template <class Work>
double BestSeconds(Work work) {
    std::chrono::duration<double> best{1};
    for (int i = 0; i < 100; ++i) {
        const auto start = std::chrono::steady_clock::now();
        work();
        best = std::min<std::chrono::duration<double>>(best, std::chrono::steady_clock::now() - start);
    }
    return best.count();
}

struct Scrolling {
    double secondsAFrame;
    int nodesMade;
};

/// Scrolls through the last 80 rows of a list.
Scrolling Scroll(int rows) {
    constexpr int kFrames = 200;
    Stage stage;
    const Ref<nvRecycleScrollView> list = Screens::InstantiateText(kList)->GetComponent<nvRecycleScrollView>();
    for (int i = 0; i < rows; ++i) list->Add({720, 112});
    list->Refresh();
    const auto sweep = [&] {
        for (int frame = 0; frame < kFrames; ++frame) {
            list->SetAnchoredPosition({0, static_cast<float>((rows - 80) * 122 + frame * 40)});
            stage.Step(1.f / 60);
        }
    };
    sweep();
    const Node& content = *list->GetNode()->Find("content");
    const int warm = content.ChildCount();
    const double seconds = BestSeconds(sweep);
    return {seconds / kFrames, content.ChildCount() - warm};
}

void lists(benchmark::State& state) {
    for (auto _ : state) {
        const Scrolling few = Scroll(100), many = Scroll(10000);
        state.counters["recycle_frame_10000_rows us"] = many.secondsAFrame * 1e6;
        state.counters["recycle_10000_over_100_rows x"] = many.secondsAFrame / few.secondsAFrame;
        state.counters["recycle_warm_nodes_made"] = many.nodesMade;

        Stage stage;
        const Ref<Node> rows = Screens::InstantiateText(kRows);
        state.counters["layout_50_rows ms"] = BestSeconds([&] { Layout::Rebuild(*rows); }) * 1e3;
    }
}
BENCHMARK(lists)->Iterations(1);

}  // namespace
