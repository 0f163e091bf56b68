#include <benchmark/benchmark.h>

#include <algorithm>
#include <any>
#include <chrono>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "benchmarks/BareFrame.h"
#include "engine/io/Http.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Screens.h"
#include "engine/scene/Stage.h"
#include "engine/ui/Label.h"
#include "engine/ui/LayoutSource.h"
#include "engine/ui/ScrollView.h"
#include "framework/ui/lists/nvRecycleScrollView.h"
#include "game/account/nvRankClass.h"
#include "game/account/uiRanking.h"
#include "game/chat/OptimizedChatScrollView.h"
#include "game/chat/nvAIChatMessageData.h"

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

constexpr int kFrames = 120;

/// How far a list `reach` units each side of its middle stands at that frame of a steady swing: from the middle down by
/// the reach, up by twice it and down again to the middle, over the frames.
float Swing(int frame, float middle, float reach) {
    const float travelled = 4 * reach * static_cast<float>(frame) / kFrames,
                swing = std::fmod(travelled + reach, 4 * reach);
    return middle + (swing < 2 * reach ? swing - reach : 3 * reach - swing);
}

/// Seconds to build a list of `rows` from `text` and drag it at a steady speed through the depth of it, each frame's
/// draw calls made, on the screen that the game is measured on (BENCH_SIZE), where a taller one shows more rows. The
/// list starts at its middle and swings `reach` units down, up and back about it, a row or two a frame. A `reach` of 0
/// is first set to most of half the list's own length: a list of 100 rows hands its reach to the list of 1,000, so
/// that both pass as many rows a frame, the longer one deep among its own.
double BuildAndScroll(std::string_view source, int rows, float& reach, const std::any& data = {}) {
    std::string text(source);
    if (const size_t at = text.find("{rows}"); at != std::string::npos) text.replace(at, 6, std::to_string(rows));
    Stage stage;
    stage.SetScreenSize(BenchDriverOptions().launch.screenSize);
    const auto start = std::chrono::steady_clock::now();
    const Ref<Node> screen = Screens::InstantiateText(text, stage.Root());
    Node* node = screen->Find("list");
    if (const Ref<nvRecycleScrollView> recycled = node->GetComponent<nvRecycleScrollView>()) {
        const Vec2 size = recycled->cellPrefab->GetNode()->Size();
        for (int row = 0; row < rows; ++row) recycled->Add({size.x, size.y, data});
        recycled->Refresh();
    }
    auto* list = node->GetComponent<ScrollView>().Get();
    stage.Step(1.f / 60);
    Renderer::Prepare();
    const float hidden = list->Content()->Size().y - list->Viewport()->Size().y, middle = hidden / 2;
    if (reach == 0) reach = 0.45f * hidden;
    for (int frame = 0; frame < kFrames; ++frame) {
        list->SetVerticalNormalizedPosition(1 - Swing(frame, middle, reach) / hidden);
        stage.Step(1.f / 60);
        Renderer::Prepare();
    }
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

/// Seconds to build a list of that many rows and drag it so, handed the reach to drag it by.
using BuildAndScrollRows = std::function<double(int rows, float& reach)>;

/// The quickest of some runs of a list of `few` rows and of `many`, one after the other, so that other work on the
/// machine weighs on both alike: seconds for each. Both travel as far, the reach of the shorter one.
std::pair<double, double> BuildAndScrollBoth(const BuildAndScrollRows& run, int few, int many) {
    constexpr int kRounds = 15;
    double fewest = 60, most = 60;
    for (int round = 0; round < kRounds; ++round) {
        float reach = 0;
        fewest = std::min(fewest, run(few, reach));
        most = std::min(most, run(many, reach));
    }
    return {fewest, most};
}

/// A list built from `text`.
BuildAndScrollRows FromText(std::string_view text) {
    return [text](int rows, float& reach) { return BuildAndScroll(text, rows, reach); };
}

/// The ranking's own rows, each drawn from its place in a list of players fed to it as pages of the server are.
constexpr std::string_view kRanking = R"(<Node anchor="fill"><RecycleList id="list"><RankRow/></RecycleList></Node>)";

/// Seconds to build the ranking's rows over a list of `rows` players, all of whose pages have come, and drag it so.
double BuildAndScrollRanking(int rows, float& reach) {
    nvRankClassRankList players;
    for (int row = 0; row < rows; ++row) {
        players.RankList.push_back({.Level = 40 - row % 30,
                                    .Ranking = row + 1,
                                    .RankVal = 1'000'000 - row * 97,
                                    .CountryCode = row % 3 ? "de" : "jp",
                                    .Nickname = "Baker " + std::to_string(row + 1),
                                    .LastUpdateTime = 1});
    }
    const auto context = std::make_shared<CRankListEvent>();
    context->RankList = &players;
    return BuildAndScroll(kRanking, rows, reach, context);
}

/// Seconds to build the chat's own list, from its screen, over a conversation of `count` messages of mixed lengths,
/// none measured yet, and drag it as the lists above are dragged, the messages measured as they come into sight.
double OpenAndScrollChat(int count, float& reach) {
    const std::string words = "The gulls are loud today and the ferry is late again but the bread is warm ";
    std::vector<std::shared_ptr<nvAIChatMessageData>> history;
    for (int index = 0; index < count; ++index) {
        std::string text = std::to_string(index) + ".";
        for (int piece = 0; piece <= index % 7; ++piece) text += words.substr(0, 12 + (index * 13 + piece * 7) % 60);
        history.push_back(std::make_shared<nvAIChatMessageData>(index % 2 ? "user" : "assistant", text, ""));
    }
    Stage stage;
    stage.SetScreenSize(BenchDriverOptions().launch.screenSize);
    // The configuration that a cell reads, offline.
    Http::SetOffline(true);
    Screens::Instantiate("Configuration", stage.Root());
    const auto start = std::chrono::steady_clock::now();
    // The list of the chat's screen alone, on the whole screen, without the rest of that screen's game.
    const Ref<Node> screen = Screens::InstantiateInactive("AIChat", stage.Root());
    const Ref<Node> messages = screen->FindDeep("Messages");
    messages->SetParent(stage.Root());
    screen->DestroyNow();
    messages->SetActive(true);
    OptimizedChatScrollView& list = *messages->GetComponentInChildren<OptimizedChatScrollView>();
    stage.Step(1.f / 60);
    list.SetData(history);
    stage.Step(1.f / 60);
    Renderer::Prepare();
    const float hidden = list.ContentHeight() - list.GetNode()->Size().y, middle = hidden / 2;
    if (reach == 0) reach = 0.45f * hidden;
    for (int frame = 0; frame < kFrames; ++frame) {
        list.SetScrollPosition(Swing(frame, middle, reach));
        stage.Step(1.f / 60);
        Renderer::Prepare();
    }
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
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
        const std::pair<const char*, BuildAndScrollRows> kinds[] = {{"recycle_list", FromText(kRecycledList)},
                                                                    {"recycle_grid", FromText(kRecycledGrid)},
                                                                    {"ranking", BuildAndScrollRanking},
                                                                    {"chat", OpenAndScrollChat}};
        for (const auto& [name, run] : kinds) {
            const auto [few, many] = BuildAndScrollBoth(run, 100, 1000);
            state.counters[fmt::format("{}_100_rows ms", name)] = few * 1e3;
            state.counters[fmt::format("{}_1000_rows ms", name)] = many * 1e3;
            state.counters[fmt::format("{}_growth_ratio x", name)] = many / few;
            worst = std::max(worst, many / few);
        }
        state.counters["list_growth_ratio x"] = worst;
        const auto [few, many] = BuildAndScrollBoth(FromText(kPlainList), 100, 1000);
        state.counters["plain_list_1000_rows ms"] = many * 1e3;
        state.counters["plain_list_growth_ratio x"] = many / few;
    }
}
BENCHMARK(list_growth)->Iterations(1);

}  // namespace
