#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "benchmarks/BareFrame.h"
#include "benchmarks/BestFrames.h"
#include "driver/Driver.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "game/events/common/nvUIEventCenter.h"
#include "game/events/townbingo/uie_TownBingo_Main.h"
#include "game/events/townbingo/uie_TownBingo_Play.h"

namespace {

/// A player on the board with the bingo running and its window open.
uie_TownBingo_Main* OpenBingo(Driver& driver) {
    // The events run in test mode, so that the bingo plays whatever the calendar says of the day.
    driver.Run("skip-intro\nlevel 8\nwait 1\ndismiss-popups");
    nvUIEventCenter::inst()->SetDeviceTestMode(true);
    driver.Run("tap Town\nwait 2\ndismiss-popups\nexpect-event TownBingo State == Play");
    uie_TownBingo_Main* main = uie_TownBingo_Main::inst.Get();
    if (!main) return nullptr;
    main->OnClickOpenEvent();
    driver.Run("wait-for TownBingo/item\nwait 1");
    return main;
}

/// The open window's board set to the last stage, unmarked, with every cell taking the drawn number.
void SetLastStage(Driver& driver, uie_TownBingo_Main* main) {
    std::string cells = "1";
    for (int cell = 1; cell < 25; ++cell) cells += ",1";
    main->SetIntDB(EventKey::Item, 100);
    main->SetIntDB(uie_TownBingo_Main::kStage, 3);
    main->SetStringDB(uie_TownBingo_Main::kBoard, "5|1|7|" + cells);
    main->SetIntDB(uie_TownBingo_Main::kPendingNum, 1);
    for (const char* key : {uie_TownBingo_Main::kMark, uie_TownBingo_Main::kLineDone, uie_TownBingo_Main::kPatternDone,
                            uie_TownBingo_Main::kStageClear, uie_TownBingo_Main::kFinished})
        main->SetIntDB(key, 0);
    main->UIEvent_Init();
    main->OnRefresh.Raise();
    driver.Wait(2);
}

/// The worst frame while automatic play marks the 15 cells of three rows of a 5x5 board, each row completing a line,
/// over the bare frame, each frame at its best of three rounds.
void bingo_marks(benchmark::State& state) {
    for (auto _ : state) {
        Driver driver(BenchDriverOptions());
        if (BareFrameMilliseconds() == 0) return state.SkipWithError("there is no graphics device");
        const std::function<void()> bare = BareFrame();
        const auto FrameRatio = [&bare](Driver& played) { return FrameOverBare(played, bare); };
        // The window is drawn as the player sees it open.
        driver.AfterStep = [] { Renderer::DrawOffscreen(); };
        uie_TownBingo_Main* main = OpenBingo(driver);
        if (main) SetLastStage(driver, main);
        driver.AfterStep = nullptr;
        if (!main) return state.SkipWithError("the bingo did not start");
        // The window at rest, for comparison: the board behind it is drawn too.
        std::vector<double> idle;
        for (int frame = 0; frame < 61; ++frame) idle.push_back(FrameRatio(driver));
        std::sort(idle.begin(), idle.end());
        state.counters["bingo_idle_frame_ratio x"] = idle[idle.size() / 2];
        const std::uint64_t filesBefore = Texture::FilesRead();
        // The tap's own frame marks every cell and saves the game before anything moves; the batch plays after it.
        BestFrames tap("bingo_marks_tap"), playback("bingo_marks");
        int frames = 0;
        for (int round = 0; round < 3; ++round) {
            if (round > 0) {
                driver.AfterStep = [] { Renderer::DrawOffscreen(); };
                // The lines' rewards, the stage's end window and the round's go first; the round starts again.
                driver.Run("wait 3\ncollect-rewards");
                const auto pass = [&driver](const char* until) {
                    for (int frame = 0; frame < 600 && !driver.FindTappable(until); ++frame) {
                        for (const char* button : {"StageClear/Stay", "RoundFinish/Ok", "TouchToCollect"})
                            if (driver.FindTappable(button)) driver.Tap(button);
                        driver.Step();
                    }
                };
                pass("Repeat/Restart");
                driver.Run("tap Repeat/Restart\nwait 2\ncollect-rewards");
                SetLastStage(driver, main);
                pass("TownBingo/Auto");
                driver.AfterStep = nullptr;
            }
            driver.Run("tap TownBingo/Auto");
            tap.Take(0, MeasureFrame(driver, bare));
            const auto* window = dynamic_cast<const uie_TownBingo_Play*>(main->GetPlayWindow());
            if (!window) return state.SkipWithError("the bingo window is not open");
            frames = 0;
            for (; frames < 600 && window->IsPresenting(); ++frames) playback.Take(frames, MeasureFrame(driver, bare));
        }
        const FrameMeasure tapFrame = tap.Worst(), worst = playback.Worst();
        state.counters["bingo_marks_frames"] = frames;
        state.counters["bingo_marks_frame_ratio x"] = std::max(tapFrame.ratio, worst.ratio);
        state.counters["bingo_marks_tap_frame_ratio x"] = tapFrame.ratio;
        state.counters["bingo_marks_playback_frame_ratio x"] = worst.ratio;
        state.counters["bingo_marks_worst_frame"] = playback.WorstIndex();
        ReportFrame(state, "bingo_marks", worst.ratio >= tapFrame.ratio ? worst : tapFrame);
        state.counters["bingo_marks_files_read"] = static_cast<double>(Texture::FilesRead() - filesBefore);
    }
}
BENCHMARK(bingo_marks)->Iterations(1);

}  // namespace
