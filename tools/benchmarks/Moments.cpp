#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <string>

#include "benchmarks/BareFrame.h"
#include "driver/Driver.h"
#include "engine/render/Renderer.h"

namespace {

/// The frames of a moment, each stepped, drawn and finished on the device.
struct Frames {
    double worst = 0;
    int mostDrawCalls = 0;
};

Frames Measure(Driver& driver, int frames, const std::function<void(int)>& beforeEach = {}) {
    Frames measured;
    for (int frame = 0; frame < frames; ++frame) {
        if (beforeEach) beforeEach(frame);
        const auto start = std::chrono::steady_clock::now();
        driver.Step();
        const std::optional<Renderer::Stats> stats = Renderer::DrawOffscreen();
        const std::chrono::duration<double, std::milli> spent = std::chrono::steady_clock::now() - start;
        measured.worst = std::max(measured.worst, spent.count());
        if (stats) measured.mostDrawCalls = std::max(measured.mostDrawCalls, stats->drawCalls);
    }
    return measured;
}

/// A moment played several times from `setUp`: its worst frame is the best of the rounds' worst, which other work on
/// the machine spoils least, and its draw calls the most of any frame.
Frames Moment(Driver& driver, const std::string& setUp, int frames, const std::string& tearDown = {},
              const std::function<void(int)>& beforeEach = {}) {
    Frames best{.worst = 1e9};
    for (int round = 0; round < 3; ++round) {
        driver.Run(setUp);
        const Frames played = Measure(driver, frames, beforeEach);
        best.worst = std::min(best.worst, played.worst);
        best.mostDrawCalls = std::max(best.mostDrawCalls, played.mostDrawCalls);
        if (!tearDown.empty()) driver.Run(tearDown);
    }
    return best;
}

void moments(benchmark::State& state) {
    for (auto _ : state) {
        Driver driver(BenchDriverOptions());
        const double bare = BareFrameMilliseconds();
        if (bare == 0) return state.SkipWithError("there is no graphics device");
        int mostDrawCalls = 0;
        const auto report = [&](const std::string& name, const Frames& frames) {
            state.counters[name + "_frame_ratio x"] = frames.worst / bare;
            state.counters[name + "_draw_calls"] = frames.mostDrawCalls;
            mostDrawCalls = std::max(mostDrawCalls, frames.mostDrawCalls);
        };
        driver.Run(
            "skip-intro\nlevel 20\ngive diamond 200\nspend-energy 70\nwait 2\ndismiss-popups\nopen Merge\nwait 2");

        // A played board: its hint and its pieces' own motion.
        report("played_board", Moment(driver, "wait 1", 120));
        report("merge_combo",
               Moment(driver, "clear-board\nput 0 bread_02,bread_02,bread_02,bread_02,bread_02\ndrag-cell 0 1", 60));
        // The shops over the board, from their first frame.
        const Frames energyShop = Moment(driver, "tap Merge/TopBar/energy/plus", 90, "back\nwait 1\ndismiss-popups");
        driver.Run("town\nwait 3\ndismiss-popups");
        const Frames diamondShop = Moment(driver, "tap Lobby/Shop", 90, "back\nwait 1");
        state.counters["energy_shop_frame_ratio x"] = energyShop.worst / bare;
        state.counters["diamond_shop_frame_ratio x"] = diamondShop.worst / bare;
        report("popup", {std::max(energyShop.worst, diamondShop.worst),
                         std::max(energyShop.mostDrawCalls, diamondShop.mostDrawCalls)});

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
