#include <benchmark/benchmark.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "benchmarks/BareFrame.h"
#include "driver/Driver.h"
#include "engine/render/Renderer.h"

namespace {

std::vector<FrameMeasure> Measure(Driver& driver, int frames, const std::function<void()>& bare) {
    std::vector<FrameMeasure> measured;
    for (int frame = 0; frame < frames; ++frame) measured.push_back(MeasureFrame(driver, bare));
    return measured;
}

/// A moment played several times from `setUp`, which a fixed step makes alike: each frame counts at its best of the
/// rounds, which other work on the machine spoils least, and the moment at its worst frame so, which is told with what
/// it drew. Its draw calls are the most of any frame.
struct Worst {
    double ratio = 0;
    int drawCalls = 0;
    int frame = 0;
    FrameMeasure at;
};

Worst Moment(Driver& driver, const std::string& setUp, int frames, const std::string& tearDown = {}) {
    const std::function<void()> bare = BareFrame();
    std::vector<FrameMeasure> best(frames, FrameMeasure{.ratio = 1e9});
    Worst worst;
    for (int round = 0; round < 5; ++round) {
        // What leads up to the moment is drawn too, as the player sees it, so that it starts from what the screen has
        // kept of the frames before.
        driver.AfterStep = [] { Renderer::DrawOffscreen(); };
        driver.Run(setUp);
        driver.AfterStep = nullptr;
        const std::vector<FrameMeasure> played = Measure(driver, frames, bare);
        for (int frame = 0; frame < frames; ++frame) {
            if (played[frame].ratio < best[frame].ratio) best[frame] = played[frame];
            worst.drawCalls = std::max(worst.drawCalls, played[frame].drawCalls);
        }
        driver.AfterStep = [] { Renderer::DrawOffscreen(); };
        if (!tearDown.empty()) driver.Run(tearDown);
        driver.AfterStep = nullptr;
    }
    const auto at = std::ranges::max_element(best, {}, &FrameMeasure::ratio);
    worst.ratio = at->ratio;
    worst.frame = static_cast<int>(at - best.begin());
    worst.at = *at;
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
        };
        driver.Run(
            "skip-intro\nlevel 20\ngive diamond 200\nspend-energy 70\nwait 2\ndismiss-popups\nopen Merge\nwait 2");

        // A played board: its hint and its pieces' own motion.
        report("played_board", Moment(driver, "wait 1", 120));
        report("merge_combo",
               Moment(driver, "clear-board\nput 0 bread_02,bread_02,bread_02,bread_02,bread_02\ndrag-cell 0 1", 60));
        // The shops over the board, from their first frame.
        const Worst energyShop = Moment(driver, "tap Merge/TopBar/energy/plus", 90, "back\nwait 1\ndismiss-popups");
        driver.Run("town\nwait 3\ndismiss-popups");
        const Worst diamondShop = Moment(driver, "tap Lobby/Shop", 90, "back\nwait 1");
        report("energy_shop", energyShop);
        report("diamond_shop", diamondShop);
        Worst popup = energyShop.ratio >= diamondShop.ratio ? energyShop : diamondShop;
        popup.drawCalls = std::max(energyShop.drawCalls, diamondShop.drawCalls);
        report("popup", popup);

        // The item book opened, then flung.
        report("book", Moment(driver, "tap Book\nwait-for Book2\nwait 1\ndrag 360 1000 360 300", 90, "back\nwait 1"));

        // A large reward's flight, from the tap that sends it.
        report("ceremony", Moment(driver,
                                  "reward gold=3000,energy=300,diamond=300,star=30 congrats\nwait 1.9\n"
                                  "tap TouchToCollect",
                                  150, "collect-rewards\nwait 1"));
        state.counters["max_draw_calls"] = mostDrawCalls;
    }
}
BENCHMARK(moments)->Iterations(1);

}  // namespace
