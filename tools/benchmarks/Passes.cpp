#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <vector>

#include "benchmarks/BareFrame.h"
#include "driver/Driver.h"
#include "engine/ui/ScrollView.h"
#include "game/passes/uiPass.h"
#include "game/passes/uiPassCenter.h"
#include "game/shell/Main/Main.h"

namespace {

/// The worst and the median frame while the level pass's list of 30 steps scrolls down and back, over the bare frame,
/// and the most cells that the list held meanwhile: only those in sight exist.
void pass_scroll(benchmark::State& state) {
    for (auto _ : state) {
        Driver driver(BenchDriverOptions());
        if (BareFrameMilliseconds() == 0) return state.SkipWithError("there is no graphics device");
        driver.Run(
            "skip-intro\nquiet-intros\nlevel 12\ntown\nwait 2\ndismiss-popups\ntap Passes\n"
            "wait-for PassCenter\ntap PassCenter/level\nwait 1");
        const Ref<uiPassCenter> centre = Main::GetUI<uiPassCenter>("PassCenter");
        uiPass* pass = centre ? centre->GetPass("level") : nullptr;
        const Ref<ScrollView> scroll = pass ? pass->GetNode()->GetComponentInChildren<ScrollView>() : nullptr;
        if (!scroll || pass->StepCount() < 30) return state.SkipWithError("the level pass did not open with its steps");
        Node* content = scroll->Content();
        const std::function<void()> bare = BareFrame();
        int cells = 0;
        // The first sweep warms what its first frames make once. Then five down and five up are measured, each frame
        // over a bare frame drawn just after it, and each frame counts at its best of the five sweeps that took it the
        // same way, which other work on the machine cannot spoil: the list's own work in a frame is a small part of
        // it (its step and batching, `pass_scroll_worst_step` and `_batch`), and the rest is painting, which the
        // painter's threads share with whatever else the machine runs.
        constexpr int kFrames = 120, kMeasured = 10;
        std::vector<double> best(2 * (kFrames + 1), 1e9), all;
        // What the best measurement of each frame was made of, for the worst of them; BENCH_WORST=FILE writes the
        // graphics of the worst single measurement.
        std::vector<FrameMeasure> made(best.size());
        FrameMeasure worstSeen;
        for (int sweep = 0; sweep <= kMeasured; ++sweep) {
            const bool down = sweep % 2 == 0;
            for (int frame = 0; frame <= kFrames; ++frame) {
                const float along = static_cast<float>(frame) / kFrames;
                scroll->SetVerticalNormalizedPosition(down ? 1 - along : along);
                const FrameMeasure measure = MeasureFrame(driver, bare);
                if (std::getenv("BENCH_FRAMES")) {
                    fmt::print(stderr,
                               "pass sweep {} frame {}: {:.2f} step {:.2f} batch {:.2f} paint {:.2f} repaint {:.2f} "
                               "bare {:.2f} filled {:.2f} patched {:.2f} meshes {} written {}\n",
                               sweep, frame, measure.ratio, measure.stepMs, measure.cost.batchMs, measure.cost.paintMs,
                               measure.cost.repaintMs, measure.bareMs, measure.cost.filled, measure.cost.patched,
                               measure.cost.meshesBuilt, measure.bytesWritten);
                }
                if (sweep == 0) continue;
                KeepWorst(worstSeen, measure);
                const size_t at = (down ? 0 : kFrames + 1) + frame;
                if (measure.ratio < best[at]) {
                    best[at] = measure.ratio;
                    made[at] = measure;
                }
                all.push_back(measure.ratio);
                cells = std::max(cells, content ? content->ChildCount() : 0);
            }
        }
        state.counters["pass_scroll_frame_ratio x"] = *std::ranges::max_element(best);
        ReportFrame(state, "pass_scroll", made[static_cast<size_t>(std::ranges::max_element(best) - best.begin())]);
        state.counters["pass_scroll_cells"] = cells;
        std::ranges::sort(best);
        state.counters["pass_scroll_median_ratio x"] = best[best.size() / 2];
        std::ranges::sort(all);
        state.counters["pass_scroll_single_sweep_worst_ratio x"] = all.back();
        state.counters["pass_steps"] = pass->StepCount();
    }
}
BENCHMARK(pass_scroll)->Iterations(1);

}  // namespace
