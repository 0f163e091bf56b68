#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <vector>

#include "benchmarks/BareFrame.h"
#include "driver/Driver.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "game/chat/AIChatManager.h"
#include "game/chat/AIChatUIManager.h"
#include "game/chat/OptimizedChatScrollView.h"

namespace {

double ProcessorMilliseconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1000 + static_cast<double>(now.tv_nsec) / 1e6;
}

/// A conversation of 1,000 messages of mixed lengths, a tenth of the character's with a picture: the processor time of
/// opening it, and the worst frame (drawn) while it is flung from its end to its start and back, over the bare frame,
/// at its best of three flings; with the cells that the pool holds and the most times that one message was measured.
void chat_frames(benchmark::State& state) {
    for (auto _ : state) {
        Driver driver(BenchDriverOptions());
        const double bareMs = BareFrameMilliseconds();
        if (bareMs <= 0) return state.SkipWithError("no device");
        const std::function<void()> bare = BareFrame();
        driver.Run("skip-intro\nlevel 12\nchat-history manager_01 1000\nwait 1");
        const Ref<AIChatManager> chat = AIChatManager::Find();
        if (!chat) return state.SkipWithError("no chat screen");

        const double before = ProcessorMilliseconds();
        chat->characterID = "manager_01";
        chat->Open();
        driver.Step();
        state.counters["chat_open_cpu_ms"] = ProcessorMilliseconds() - before;
        // The chat shows as it opens, every frame drawn, as a player sees it before flinging it.
        driver.AfterStep = [] { Renderer::DrawOffscreen(); };
        driver.Wait(1);
        driver.AfterStep = nullptr;
        OptimizedChatScrollView& list = *chat->uiManager->optimizedScrollView;
        if (list.Count() != 1000) return state.SkipWithError("the history did not open whole");

        double worstStep = 0;
        // Each frame over a bare frame drawn just after it; the fling is made three times, and each frame counts at
        // its best of the three, which other work on the machine cannot spoil. All bind the same messages to the cells.
        std::vector<double> ratios, single;
        // Each frame's best measurement, and what it was made of, for the worst of them.
        std::vector<FrameMeasure> best;
        // The worst single measurement, whose graphics BENCH_WORST=FILE writes.
        FrameMeasure worstSeen;
        size_t at = 0;
        const auto frame = [&](bool first) {
            const FrameMeasure measure = MeasureFrame(driver, bare);
            KeepWorst(worstSeen, measure);
            worstStep = std::max(worstStep, measure.stepMs);
            if (std::getenv("BENCH_FRAMES")) {
                fmt::print(
                    stderr,
                    "chat frame {} at {:.0f}: {:.2f} step {:.2f} batch {:.2f} paint {:.2f} bare {:.2f} "
                    "filled {:.2f} meshes {} written {} blended {:.2f} repaint {:.2f} repainted {:.2f} patched {:.2f} "
                    "made {}\n",
                    at, list.ScrollPosition(), measure.ratio, measure.stepMs, measure.cost.batchMs,
                    measure.cost.paintMs, measure.bareMs, measure.cost.filled, measure.cost.meshesBuilt,
                    measure.bytesWritten, measure.cost.blended, measure.cost.repaintMs, measure.cost.repainted,
                    measure.cost.patched, measure.cost.keptMade);
            }
            single.push_back(measure.ratio);
            if (first) {
                ratios.push_back(measure.ratio);
                best.push_back(measure);
            }
            if (at < ratios.size() && measure.ratio < ratios[at]) {
                ratios[at] = measure.ratio;
                best[at] = measure;
            }
            ++at;
        };
        // A fling of 24,000 units a second, to the first message and back to the last.
        constexpr float kStep = 400;
        const std::uint64_t filesBefore = Texture::FilesRead();
        const float end = list.ScrollPosition();
        for (const bool first : {true, false, false}) {
            at = 0;
            list.SetScrollPosition(end);
            while (list.ScrollPosition() > 0) {
                list.SetScrollPosition(list.ScrollPosition() - kStep);
                frame(first);
            }
            while (list.ScrollPosition() < list.ContentHeight() - 1400) {
                list.SetScrollPosition(list.ScrollPosition() + kStep);
                frame(first);
            }
        }
        const double worst = *std::ranges::max_element(ratios);
        ReportFrame(state, "chat_scroll", best[static_cast<size_t>(std::ranges::max_element(ratios) - ratios.begin())]);
        state.counters["chat_scroll_worst_frame"] =
            static_cast<double>(std::ranges::max_element(ratios) - ratios.begin());
        state.counters["chat_scroll_single_fling_worst_ratio x"] = *std::ranges::max_element(single);
        state.counters["chat_scroll_frame_ratio x"] = worst;
        state.counters["chat_scroll_files_read"] = static_cast<double>(Texture::FilesRead() - filesBefore);
        std::ranges::sort(ratios);
        state.counters["chat_scroll_median_ratio x"] = ratios[ratios.size() / 2];
        state.counters["chat_scroll_step_worst_ms"] = worstStep;
        state.counters["chat_bare_ms"] = bareMs;
        state.counters["chat_pool_cells"] = list.PoolCount();
        state.counters["chat_most_measurements_of_a_message"] = list.MostMeasurementsOfOneMessage();
    }
}
BENCHMARK(chat_frames)->Iterations(1);

}  // namespace
