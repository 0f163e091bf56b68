#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <string>
#include <utility>

#include <fmt/format.h>

#include "benchmarks/BareFrame.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Screens.h"
#include "engine/scene/Stage.h"
#include "engine/ui/Label.h"
#include "engine/ui/LayoutSource.h"
#include "engine/ui/ScrollView.h"
#include "framework/ui/lists/nvRecycleScrollView.h"

namespace {

constexpr std::string_view kList = R"(
<RecycleList><CardRow anchor="fill-top"><nvRecycleCell/><RewardSlot/><Label text="A row"/></CardRow></RecycleList>)";
constexpr std::string_view kRows = R"(
<ScrollList><Repeat count="50"><CardRow><RewardSlot/><Label text="Row {n}"/><Spacer/><SmallButton text="Go"/></CardRow>
</Repeat></ScrollList>)";

/// A row that writes its own number into its label when it comes into sight, as the game's long lists do.
class NumberedRow : public nvRecycleCell {
    void OnUpdate() override { GetComponentInChildren<Label>()->SetText(std::to_string(CellData()->index + 1)); }
};
REGISTER_COMPONENT(NumberedRow, nvRecycleCell);

/// The kinds of list that the game holds long content in, each in a window of the screen's size: a list of rows (the
/// ranking, the passes) and a grid of cells (the whole item book). Their rows come from code.
constexpr std::string_view kRecycledList = R"(
<Node anchor="fill"><RecycleList id="list"><CardRow anchor="fill-top" size="0 112"><NumberedRow/><RewardSlot/>
<Label text="Row"/><Spacer/><SmallButton text="Go"/></CardRow></RecycleList></Node>)";
constexpr std::string_view kRecycledGrid = R"(
<Node anchor="fill"><RecycleGrid id="list" columns="4"><RewardSlot anchor="top-left" size="146 150" sprite="card">
<NumberedRow/><Label text="1" anchor="fill-bottom" size="0 30"/></RewardSlot></RecycleGrid></Node>)";
/// The plain list, which builds every row that it holds, `{rows}` of them: the game keeps it for short lists.
constexpr std::string_view kPlainList = R"(
<Node anchor="fill"><ScrollList id="list"><Repeat count="{rows}"><CardRow><RewardSlot/><Label text="Row {n}"/><Spacer/>
<SmallButton text="Go"/></CardRow></Repeat></ScrollList></Node>)";

/// Seconds to build a list of `rows` from `text` and drag it at a steady speed through the depth of it, each frame's
/// draw calls made, on the screen that the game is measured on (BENCH_SIZE), where a taller one shows more rows. The
/// list starts at its middle and swings `reach` units down, up and back about it, a row or two a frame. A `reach` of 0
/// is first set to most of half the list's own length: a list of 100 rows hands its reach to the list of 1,000, so
/// that both pass as many rows a frame, the longer one deep among its own.
double BuildAndScroll(std::string_view source, int rows, float& reach) {
    constexpr int kFrames = 120;
    std::string text(source);
    if (const size_t at = text.find("{rows}"); at != std::string::npos) text.replace(at, 6, std::to_string(rows));
    Stage stage;
    stage.SetScreenSize(BenchDriverOptions().launch.screenSize);
    const auto start = std::chrono::steady_clock::now();
    const Ref<Node> screen = Screens::InstantiateText(text, stage.Root());
    Node* node = screen->Find("list");
    if (const Ref<nvRecycleScrollView> recycled = node->GetComponent<nvRecycleScrollView>()) {
        const Vec2 size = recycled->cellPrefab->GetNode()->Size();
        for (int row = 0; row < rows; ++row) recycled->Add({size.x, size.y});
        recycled->Refresh();
    }
    auto* list = node->GetComponent<ScrollView>().Get();
    stage.Step(1.f / 60);
    Renderer::Prepare();
    const float hidden = list->Content()->Size().y - list->Viewport()->Size().y, middle = hidden / 2;
    if (reach == 0) reach = 0.45f * hidden;
    // One swing of the frames: from the middle down by the reach, up by twice it and down again to the middle.
    const float speed = 4 * reach / kFrames;
    for (int frame = 0; frame < kFrames; ++frame) {
        const float travelled = speed * static_cast<float>(frame), swing = std::fmod(travelled + reach, 4 * reach);
        const float scrolled = middle + (swing < 2 * reach ? swing - reach : 3 * reach - swing);
        list->SetVerticalNormalizedPosition(1 - scrolled / hidden);
        stage.Step(1.f / 60);
        Renderer::Prepare();
    }
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

/// The quickest of some runs of a list of `few` rows and of `many`, one after the other, so that other work on the
/// machine weighs on both alike: seconds for each. Both travel as far, the reach of the shorter one.
std::pair<double, double> BuildAndScrollBoth(std::string_view source, int few, int many) {
    constexpr int kRounds = 15;
    double fewest = 60, most = 60;
    for (int round = 0; round < kRounds; ++round) {
        float reach = 0;
        fewest = std::min(fewest, BuildAndScroll(source, few, reach));
        most = std::min(most, BuildAndScroll(source, many, reach));
    }
    return {fewest, most};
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

/// Building a list of 1,000 rows and dragging it through its middle, over the same for 100 rows: the worse of the kinds
/// that hold the game's long lists. The plain list's own figure is given beside it.
void list_growth(benchmark::State& state) {
    for (auto _ : state) {
        double worst = 0;
        for (const auto& [name, text] :
             {std::pair{"recycle_list", kRecycledList}, std::pair{"recycle_grid", kRecycledGrid}}) {
            const auto [few, many] = BuildAndScrollBoth(text, 100, 1000);
            state.counters[fmt::format("{}_100_rows ms", name)] = few * 1e3;
            state.counters[fmt::format("{}_1000_rows ms", name)] = many * 1e3;
            state.counters[fmt::format("{}_growth_ratio x", name)] = many / few;
            worst = std::max(worst, many / few);
        }
        state.counters["list_growth_ratio x"] = worst;
        const auto [few, many] = BuildAndScrollBoth(kPlainList, 100, 1000);
        state.counters["plain_list_1000_rows ms"] = many * 1e3;
        state.counters["plain_list_growth_ratio x"] = many / few;
    }
}
BENCHMARK(list_growth)->Iterations(1);

}  // namespace
