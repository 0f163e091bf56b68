#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <functional>
#include <vector>

#include "benchmarks/BareFrame.h"
#include "driver/Driver.h"
#include "engine/core/Format.h"
#include "engine/io/Paths.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Stage.h"
#include "game/shell/Main/Main.h"
#include "game/town/uiLobby/uiLobby.h"

namespace {

constexpr int kFrames = 600;
constexpr int kRounds = 9;
constexpr float kUnitsPerFrame = 20;

struct ScrollCost {
    double milliseconds = 0;
    int drawCalls = 0;
    /// The resident memory once the tower stands, before the scrolling.
    double residentMb = 0;
};

/// Empty data and configuration folders while it lasts, so that neither tower is played on from the other's save.
class FreshSave {
public:
    FreshSave() : m_data(Paths::Data()), m_config(Paths::Config()) {
        Paths::SetData(m_folder.Path() / "data");
        Paths::SetConfig(m_folder.Path() / "config");
    }
    ~FreshSave() {
        Paths::SetData(m_data);
        Paths::SetConfig(m_config);
    }
    FreshSave(const FreshSave&) = delete;
    FreshSave& operator=(const FreshSave&) = delete;

private:
    const TemporaryFolder m_folder;
    const std::filesystem::path m_data, m_config;
};

/// Scrolls up and down a tower of that many finished and staffed floors. A frame is a step and its draw list, and
/// the cost is the mean frame of the best round, which other work on the machine has spoilt least.
ScrollCost Scroll(int floors) {
    const FreshSave fresh;
    Driver driver(BenchDriverOptions());
    driver.Run(Format("skip-intro\nset ShopLv_floor {0}\nset ShopLv_step 1\nset ShopLv_exp 0\nstaff {1}\ntown\nwait 10",
                      floors + 1, floors));
    Node& tower = *Main::LobbyUI()->GetShopGroup();
    const float reach = tower.Size().y - Stage::Current().CanvasSize().y;

    ScrollCost cost{.milliseconds = 1e9, .residentMb = ResidentMegabytes()};
    for (int round = 0; round < kRounds; ++round) {
        const auto start = std::chrono::steady_clock::now();
        for (int frame = 0; frame < kFrames; ++frame) {
            const float way = std::fmod(static_cast<float>(frame) * kUnitsPerFrame, 2 * reach);
            tower.SetAnchoredPosition({0, std::abs(way - reach) - reach});
            driver.Step();
            cost.drawCalls = std::max(cost.drawCalls, Renderer::Prepare().drawCalls);
        }
        const std::chrono::duration<double, std::milli> spent = std::chrono::steady_clock::now() - start;
        cost.milliseconds = std::min(cost.milliseconds, spent.count() / kFrames);
    }
    return cost;
}

/// The worst frame of a scroll up and down a tower, each step drawn and finished as the player sees it, over a bare
/// frame drawn just after it, and the most draw calls of a frame. Each frame counts at its best of three scrolls.
struct DrawnCost {
    int drawCalls = 0;
    /// The worst frame, and what it drew.
    FrameMeasure worst;
    /// Atlas pages read during the first scroll, and during the two after it: pages that the budget gave up while
    /// the tower was being scrolled are read again.
    std::uint64_t pagesReadFirst = 0, pagesReadAgain = 0;
};

DrawnCost DrawnScroll(int floors) {
    const FreshSave fresh;
    Driver driver(BenchDriverOptions());
    // The town is drawn while it opens, as the player sees it, so that the first scroll reads only what comes into
    // view on the way.
    driver.AfterStep = [] { Renderer::DrawOffscreen(); };
    driver.Run(Format("skip-intro\nset ShopLv_floor {0}\nset ShopLv_step 1\nset ShopLv_exp 0\nstaff {1}\ntown\nwait 10",
                      floors + 1, floors));
    driver.AfterStep = nullptr;
    Node& tower = *Main::LobbyUI()->GetShopGroup();
    const float reach = tower.Size().y - Stage::Current().CanvasSize().y;
    // Each scroll goes the whole way down and up again, so that the next starts where it ended, as a player's would.
    const int frames = static_cast<int>(std::ceil(2 * reach / kUnitsPerFrame));
    const std::function<void()> bare = BareFrame();
    std::vector<FrameMeasure> best(frames, FrameMeasure{.ratio = 1e9});
    DrawnCost cost;
    // The worst single measurement, whose graphics BENCH_WORST=FILE writes.
    FrameMeasure worstSeen;
    for (int round = 0; round < 3; ++round) {
        for (int frame = 0; frame < frames; ++frame) {
            const float way = std::fmod(static_cast<float>(frame) * kUnitsPerFrame, 2 * reach);
            tower.SetAnchoredPosition({0, std::abs(way - reach) - reach});
            const FrameMeasure measured = MeasureFrame(driver, bare);
            (round == 0 ? cost.pagesReadFirst : cost.pagesReadAgain) += measured.filesRead;
            KeepWorst(worstSeen, measured);
            if (measured.ratio < best[frame].ratio) best[frame] = measured;
            cost.drawCalls = std::max(cost.drawCalls, measured.drawCalls);
        }
    }
    cost.worst = *std::ranges::max_element(best, {}, &FrameMeasure::ratio);
    return cost;
}

void town(benchmark::State& state) {
    for (auto _ : state) {
        const ScrollCost three = Scroll(3), ten = Scroll(10), twenty = Scroll(20);
        state.counters["town_scroll_3_floors_frame ms"] = three.milliseconds;
        state.counters["town_scroll_10_floors_frame ms"] = ten.milliseconds;
        state.counters["town_scroll_20_floors_frame ms"] = twenty.milliseconds;
        state.counters["town_scroll_10_floors_over_3 ratio"] = ten.milliseconds / three.milliseconds;
        state.counters["town_scroll_20_floors_over_10 ratio"] = twenty.milliseconds / ten.milliseconds;
        state.counters["town_scroll_draw_calls calls"] = std::max({three.drawCalls, ten.drawCalls, twenty.drawCalls});
        if (BareFrameMilliseconds() == 0) return state.SkipWithError("there is no graphics device");
        const DrawnCost drawn = DrawnScroll(10), drawnTwenty = DrawnScroll(20);
        state.counters["town_frame_ratio x"] = drawn.worst.ratio;
        state.counters["town_draw_calls"] = drawn.drawCalls;
        ReportFrame(state, "town", drawn.worst);
        state.counters["town_20_floors_frame_ratio x"] = drawnTwenty.worst.ratio;
        state.counters["town_20_floors_draw_calls"] = drawnTwenty.drawCalls;
        state.counters["town_pages_read_first_scroll"] = static_cast<double>(drawn.pagesReadFirst);
        state.counters["town_pages_read_again"] = static_cast<double>(drawn.pagesReadAgain);
        state.counters["town_20_floors_pages_read_first_scroll"] = static_cast<double>(drawnTwenty.pagesReadFirst);
        state.counters["town_20_floors_pages_read_again"] = static_cast<double>(drawnTwenty.pagesReadAgain);
        ReportFrame(state, "town_20_floors", drawnTwenty.worst);
    }
}
BENCHMARK(town)->Iterations(1);

/// The resident memory once a tower of that many floors stands, each in a process of its own (tools/bench runs every
/// benchmark alone), so that neither tower carries what the other left.
void town_resident(benchmark::State& state) {
    const int floors = static_cast<int>(state.range(0));
    for (auto _ : state) state.counters[Format("town_resident_{0}_floors MB", floors)] = Scroll(floors).residentMb;
}
BENCHMARK(town_resident)->Arg(10)->Arg(20)->Iterations(1);

}  // namespace
