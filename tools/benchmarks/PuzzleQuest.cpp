#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

#include "benchmarks/BareFrame.h"
#include "driver/Driver.h"
#include "engine/render/Renderer.h"
#include "game/events/common/nvUIEventCenter.h"
#include "game/events/puzzlequest/uie_PuzzleQuest.h"

namespace {

/// The worst frame of a picture's reveal, grey to colour, over the bare frame.
void puzzle_reveal(benchmark::State& state) {
    for (auto _ : state) {
        Driver driver(BenchDriverOptions());
        const double bare = BareFrameMilliseconds();
        if (bare == 0) return state.SkipWithError("there is no graphics device");
        driver.Run("skip-intro\nlevel 8\nwait 1\ndismiss-popups");
        nvUIEventCenter::inst()->SetDeviceTestMode(true);
        driver.Run("tap Town\nwait 2\ndismiss-popups\nevent-item PuzzleQuest 20\ntap PuzzleQuestButton\nwait 1");
        driver.Run("tap Pieces/0\ntap Pieces/1\ntap Pieces/2\ntap Pieces/3");
        // The last piece fades; the reveal follows it.
        const auto* screen = uie_PuzzleQuest::inst.Get();
        if (!screen) return state.SkipWithError("the puzzle quest did not open");
        double worst = 0;
        int frames = 0;
        for (int frame = 0; frame < 600 && (frames == 0 || screen->IsRevealing()); ++frame) {
            const bool revealing = screen->IsRevealing();
            const auto start = std::chrono::steady_clock::now();
            driver.Step();
            Renderer::DrawOffscreen();
            const double ms =
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
            if (revealing) {
                worst = std::max(worst, ms);
                ++frames;
            }
        }
        state.counters["puzzle_reveal_frames"] = frames;
        state.counters["puzzle_reveal_frame_ratio x"] = worst / bare;
    }
}
BENCHMARK(puzzle_reveal)->Iterations(1);

}  // namespace
