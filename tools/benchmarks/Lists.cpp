#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>

#include "engine/render/Renderer.h"
#include "engine/scene/Screens.h"
#include "engine/scene/Stage.h"
#include "engine/ui/LayoutSource.h"
#include "engine/ui/ScrollView.h"
#include "framework/ui/lists/nvRecycleScrollView.h"

namespace {

constexpr std::string_view kList = R"(
<RecycleList><CardRow anchor="fill-top"><nvRecycleCell/><RewardSlot/><Label text="A row"/></CardRow></RecycleList>)";
constexpr std::string_view kRows = R"(
<ScrollList><Repeat count="50"><CardRow><RewardSlot/><Label text="Row {n}"/><Spacer/><SmallButton text="Go"/></CardRow>
</Repeat></ScrollList>)";

/// A list of rows as the item book and the shops build them, `{rows}` of them, in a window of the screen's size.
constexpr std::string_view kLongList = R"(
<Node anchor="fill"><ScrollList id="list"><Repeat count="{rows}"><CardRow><RewardSlot/><Label text="Row {n}"/><Spacer/>
<SmallButton text="Go"/></CardRow></Repeat></ScrollList></Node>)";

/// Seconds to build a list of `rows` and fling through it, drawing each frame: the quickest of a few runs.
double BuildAndScroll(int rows) {
    constexpr int kFrames = 120;
    std::string text(kLongList);
    const std::string count = std::to_string(rows);
    text.replace(text.find("{rows}"), 6, count);
    std::chrono::duration<double> best{60};
    for (int run = 0; run < 5; ++run) {
        Stage stage;
        const auto start = std::chrono::steady_clock::now();
        const Ref<Node> screen = Screens::InstantiateText(text, stage.Root());
        auto* list = screen->Find("list")->GetComponent<ScrollView>().Get();
        stage.Step(1.f / 60);
        Renderer::Prepare();
        list->SetVelocity({0, 6000});
        for (int frame = 0; frame < kFrames; ++frame) {
            stage.Step(1.f / 60);
            Renderer::Prepare();
        }
        best = std::min<std::chrono::duration<double>>(best, std::chrono::steady_clock::now() - start);
    }
    return best.count();
}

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

/// Building a list of 1,000 rows and flinging through it, over the same for 100 rows.
void list_growth(benchmark::State& state) {
    for (auto _ : state) {
        const double few = BuildAndScroll(100), many = BuildAndScroll(1000);
        state.counters["list_100_rows ms"] = few * 1e3;
        state.counters["list_1000_rows ms"] = many * 1e3;
        state.counters["list_growth_ratio x"] = many / few;
    }
}
BENCHMARK(list_growth)->Iterations(1);

}  // namespace
