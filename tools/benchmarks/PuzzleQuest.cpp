#include <benchmark/benchmark.h>

#include <cstdint>
#include <functional>
#include <string>

#include <fmt/format.h>

#include "benchmarks/BareFrame.h"
#include "benchmarks/BestFrames.h"
#include "driver/Driver.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "game/events/common/nvUIEventCenter.h"
#include "game/events/puzzlequest/uie_PuzzleQuest.h"

namespace {

/// The worst frame of a picture's reveal, grey to colour, over the bare frame, each frame at its best of three
/// pictures' reveals.
void puzzle_reveal(benchmark::State& state) {
    for (auto _ : state) {
        Driver driver(BenchDriverOptions());
        if (BareFrameMilliseconds() == 0) return state.SkipWithError("there is no graphics device");
        const std::function<void()> bare = BareFrame();
        driver.Run("skip-intro\nlevel 8\nwait 1\ndismiss-popups");
        nvUIEventCenter::inst()->SetDeviceTestMode(true);
        driver.AfterStep = [] { Renderer::DrawOffscreen(); };
        driver.Run("tap Town\nwait 2\ndismiss-popups\nevent-item PuzzleQuest 60\ntap PuzzleQuestButton\nwait 1");
        driver.AfterStep = nullptr;
        const auto* screen = uie_PuzzleQuest::inst.Get();
        if (!screen) return state.SkipWithError("the puzzle quest did not open");
        BestFrames reveal("puzzle_reveal");
        int frames = 0;
        const std::uint64_t filesBefore = Texture::FilesRead();
        for (int round = 0; round < 3; ++round) {
            // The window and its pieces are drawn as the player sees them.
            driver.AfterStep = [] { Renderer::DrawOffscreen(); };
            // After a picture, the next one shows; every piece of it is bought.
            if (round > 0) driver.Run("wait 3\ncollect-rewards\nwait 1");
            for (int piece = 0; piece < 9; ++piece) {
                const std::string name = fmt::format("Pieces/{}", piece);
                if (driver.FindTappable(name)) driver.Tap(name);
            }
            driver.AfterStep = nullptr;
            // The last piece fades; the reveal follows it.
            frames = 0;
            for (int step = 0; step < 600 && (frames == 0 || screen->IsRevealing()); ++step) {
                const bool revealing = screen->IsRevealing();
                const FrameMeasure frame = MeasureFrame(driver, bare);
                if (revealing) reveal.Take(frames++, frame);
            }
        }
        const FrameMeasure worst = reveal.Worst();
        state.counters["puzzle_reveal_frames"] = frames;
        state.counters["puzzle_reveal_frame_ratio x"] = worst.ratio;
        state.counters["puzzle_reveal_worst_frame"] = reveal.WorstIndex();
        ReportFrame(state, "puzzle_reveal", worst);
        state.counters["puzzle_reveal_files_read"] = static_cast<double>(Texture::FilesRead() - filesBefore);
    }
}
BENCHMARK(puzzle_reveal)->Iterations(1);

}  // namespace
