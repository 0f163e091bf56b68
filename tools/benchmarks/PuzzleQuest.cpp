#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <functional>

#include "benchmarks/BareFrame.h"
#include "driver/Driver.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "game/events/common/nvUIEventCenter.h"
#include "game/events/puzzlequest/uie_PuzzleQuest.h"

namespace {

/// The worst frame of a picture's reveal, grey to colour, over the bare frame.
void puzzle_reveal(benchmark::State& state) {
    for (auto _ : state) {
        Driver driver(BenchDriverOptions());
        if (BareFrameMilliseconds() == 0) return state.SkipWithError("there is no graphics device");
        const std::function<void()> bare = BareFrame();
        driver.Run("skip-intro\nlevel 8\nwait 1\ndismiss-popups");
        nvUIEventCenter::inst()->SetDeviceTestMode(true);
        // The window and its pieces are drawn as the player sees them.
        driver.AfterStep = [] { Renderer::DrawOffscreen(); };
        driver.Run("tap Town\nwait 2\ndismiss-popups\nevent-item PuzzleQuest 20\ntap PuzzleQuestButton\nwait 1");
        driver.Run("tap Pieces/0\ntap Pieces/1\ntap Pieces/2\ntap Pieces/3");
        driver.AfterStep = nullptr;
        // The last piece fades; the reveal follows it.
        const auto* screen = uie_PuzzleQuest::inst.Get();
        if (!screen) return state.SkipWithError("the puzzle quest did not open");
        double worst = 0;
        FrameMeasure worstFrame;
        int frames = 0;
        const std::uint64_t filesBefore = Texture::FilesRead();
        for (int step = 0; step < 600 && (frames == 0 || screen->IsRevealing()); ++step) {
            const bool revealing = screen->IsRevealing();
            const FrameMeasure frame = MeasureFrame(driver, bare);
            if (revealing) {
                worst = std::max(worst, frame.ratio);
                KeepWorst(worstFrame, frame);
                ++frames;
            }
        }
        state.counters["puzzle_reveal_frames"] = frames;
        state.counters["puzzle_reveal_frame_ratio x"] = worst;
        ReportFrame(state, "puzzle_reveal", worstFrame);
        state.counters["puzzle_reveal_files_read"] = static_cast<double>(Texture::FilesRead() - filesBefore);
    }
}
BENCHMARK(puzzle_reveal)->Iterations(1);

}  // namespace
