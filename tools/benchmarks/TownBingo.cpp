#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "benchmarks/BareFrame.h"
#include "driver/Driver.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "game/events/common/nvUIEventCenter.h"
#include "game/events/townbingo/uie_TownBingo_Main.h"
#include "game/events/townbingo/uie_TownBingo_Play.h"

namespace {

/// A player on the board with the bingo running and its window open on the last stage, a 5x5 board on which every
/// cell takes the drawn number.
uie_TownBingo_Main* OpenLastStage(Driver& driver) {
    // The events run in test mode, so that the bingo plays whatever the calendar says of the day.
    driver.Run("skip-intro\nlevel 8\nwait 1\ndismiss-popups");
    nvUIEventCenter::inst()->SetDeviceTestMode(true);
    driver.Run("tap Town\nwait 2\ndismiss-popups\nexpect-event TownBingo State == Play");
    uie_TownBingo_Main* main = uie_TownBingo_Main::inst.Get();
    if (!main) return nullptr;
    main->OnClickOpenEvent();
    driver.Run("wait-for TownBingo/item\nwait 1");
    std::string cells = "1";
    for (int cell = 1; cell < 25; ++cell) cells += ",1";
    main->SetIntDB(EventKey::Item, 100);
    main->SetIntDB(uie_TownBingo_Main::kStage, 3);
    main->SetStringDB(uie_TownBingo_Main::kBoard, "5|1|7|" + cells);
    main->SetIntDB(uie_TownBingo_Main::kPendingNum, 1);
    main->UIEvent_Init();
    main->OnRefresh.Raise();
    driver.Wait(2);
    return main;
}

/// The worst frame while automatic play marks the 15 cells of three rows of a 5x5 board, each row completing a line,
/// over the bare frame.
void bingo_marks(benchmark::State& state) {
    for (auto _ : state) {
        Driver driver(BenchDriverOptions());
        if (BareFrameMilliseconds() == 0) return state.SkipWithError("there is no graphics device");
        const std::function<void()> bare = BareFrame();
        const auto FrameRatio = [&bare](Driver& played) { return FrameOverBare(played, bare); };
        // The window is drawn as the player sees it open.
        driver.AfterStep = [] { Renderer::DrawOffscreen(); };
        const bool opened = OpenLastStage(driver);
        driver.AfterStep = nullptr;
        if (!opened) return state.SkipWithError("the bingo did not start");
        // The window at rest, for comparison: the board behind it is drawn too.
        std::vector<double> idle;
        for (int frame = 0; frame < 61; ++frame) idle.push_back(FrameRatio(driver));
        std::sort(idle.begin(), idle.end());
        state.counters["bingo_idle_frame_ratio x"] = idle[idle.size() / 2];
        driver.Run("tap TownBingo/Auto");
        const std::uint64_t filesBefore = Texture::FilesRead();
        // The tap's own frame marks every cell and saves the game before anything moves; the batch plays after it.
        const FrameMeasure tapFrame = MeasureFrame(driver, bare);
        const double tap = tapFrame.ratio;
        const auto* window = dynamic_cast<const uie_TownBingo_Play*>(uie_TownBingo_Main::inst->GetPlayWindow());
        if (!window) return state.SkipWithError("the bingo window is not open");
        double worst = 0;
        FrameMeasure worstFrame = tapFrame;
        int frames = 0;
        for (; frames < 600 && window->IsPresenting(); ++frames) {
            const FrameMeasure frame = MeasureFrame(driver, bare);
            worst = std::max(worst, frame.ratio);
            KeepWorst(worstFrame, frame);
        }
        state.counters["bingo_marks_frames"] = frames;
        state.counters["bingo_marks_frame_ratio x"] = std::max(tap, worst);
        state.counters["bingo_marks_tap_frame_ratio x"] = tap;
        state.counters["bingo_marks_playback_frame_ratio x"] = worst;
        ReportFrame(state, "bingo_marks", worstFrame);
        state.counters["bingo_marks_files_read"] = static_cast<double>(Texture::FilesRead() - filesBefore);
    }
}
BENCHMARK(bingo_marks)->Iterations(1);

}  // namespace
