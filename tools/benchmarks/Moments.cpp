#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <regex>
#include <string>
#include <vector>

#include "benchmarks/BareFrame.h"
#include "driver/Driver.h"
#include "engine/render/Renderer.h"

namespace {

/// A moment played several times from `setUp`, which a fixed step makes alike: each frame counts at its best of the
/// rounds, which other work on the machine spoils least, and the moment at its worst frame so, which is told with what
/// it drew. Its draw calls are the most of any frame.
struct Worst {
    double ratio = 0;
    int drawCalls = 0;
    int frame = 0;
    FrameMeasure at;
    /// With BENCH_WORST, the graphics of the best measurement of the worst frame.
    std::string drew;
};

Worst Moment(Driver& driver, const std::string& setUp, int frames, const std::string& tearDown = {}) {
    const std::function<void()> bare = BareFrame();
    std::vector<FrameMeasure> best(frames, FrameMeasure{.ratio = 1e9});
    const bool describe = std::getenv("BENCH_WORST") != nullptr;
    std::vector<std::string> drew(describe ? frames : 0);
    Worst worst;
    for (int round = 0; round < 5; ++round) {
        // What leads up to the moment is drawn too, as the player sees it, so that it starts from what the screen has
        // kept of the frames before.
        driver.AfterStep = [] { Renderer::DrawOffscreen(); };
        driver.Run(setUp);
        driver.AfterStep = nullptr;
        for (int frame = 0; frame < frames; ++frame) {
            const FrameMeasure played = MeasureFrame(driver, bare);
            if (played.ratio < best[frame].ratio) {
                best[frame] = played;
                if (describe) drew[frame] = Renderer::DescribeLast();
            }
            worst.drawCalls = std::max(worst.drawCalls, played.drawCalls);
        }
        driver.AfterStep = [] { Renderer::DrawOffscreen(); };
        if (!tearDown.empty()) driver.Run(tearDown);
        driver.AfterStep = nullptr;
    }
    const auto at = std::ranges::max_element(best, {}, &FrameMeasure::ratio);
    worst.ratio = at->ratio;
    worst.frame = static_cast<int>(at - best.begin());
    worst.at = *at;
    if (describe) worst.drew = std::move(drew[worst.frame]);
    return worst;
}

void moments(benchmark::State& state) {
    for (auto _ : state) {
        Driver driver(BenchDriverOptions());
        if (BareFrameMilliseconds() == 0) return state.SkipWithError("there is no graphics device");
        int mostDrawCalls = 0;
        const auto report = [&](const std::string& name, const Worst& worst) {
            state.counters[name + "_frame_ratio x"] = worst.ratio;
            state.counters[name + "_draw_calls"] = worst.drawCalls;
            // What its worst frame was made of.
            state.counters[name + "_worst_frame"] = worst.frame;
            ReportFrame(state, name, worst.at);
            mostDrawCalls = std::max(mostDrawCalls, worst.drawCalls);
            // BENCH_WORST=FILE writes what each moment's worst frame drew to FILE.NAME.
            if (const char* file = std::getenv("BENCH_WORST"))
                std::ofstream(std::string(file) + "." + name) << worst.drew;
        };
        // BENCH_MOMENTS=PATTERN plays only the moments whose names it matches, for a quicker look.
        const char* only = std::getenv("BENCH_MOMENTS");
        const auto play = [&](const std::string& name, const std::string& setUp, int frames,
                              const std::string& tearDown = {}) {
            if (only && !std::regex_search(name, std::regex(only))) return Worst{};
            return Moment(driver, setUp, frames, tearDown);
        };
        driver.Run(
            "skip-intro\nlevel 20\ngive diamond 200\nspend-energy 70\nwait 2\ndismiss-popups\nopen Merge\nwait 2");

        // A played board: its hint and its pieces' own motion.
        report("played_board", play("played_board", "wait 1", 120));
        report(
            "merge_combo",
            play("merge_combo", "clear-board\nput 0 bread_02,bread_02,bread_02,bread_02,bread_02\ndrag-cell 0 1", 60));
        // The shops over the board, from their first frame.
        const Worst energyShop =
            play("energy_shop", "tap Merge/TopBar/energy/plus", 90, "back\nwait 1\ndismiss-popups");
        driver.Run("town\nwait 3\ndismiss-popups");
        const Worst diamondShop = play("diamond_shop", "tap Lobby/Shop", 90, "back\nwait 1");
        report("energy_shop", energyShop);
        report("diamond_shop", diamondShop);
        Worst popup = energyShop.ratio >= diamondShop.ratio ? energyShop : diamondShop;
        popup.drawCalls = std::max(energyShop.drawCalls, diamondShop.drawCalls);
        report("popup", popup);

        // The item book opened, then flung.
        report("book", play("book", "tap Book\nwait-for Book2\nwait 1\ndrag 360 1000 360 300", 90, "back\nwait 1"));

        // A large reward's flight, from the tap that sends it.
        report("ceremony", play("ceremony",
                                "reward gold=3000,energy=300,diamond=300,star=30 congrats\nwait 1.9\n"
                                "tap TouchToCollect",
                                150, "collect-rewards\nwait 1"));
        state.counters["max_draw_calls"] = mostDrawCalls;
    }
}
BENCHMARK(moments)->Iterations(1);

}  // namespace
