#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "benchmarks/BareFrame.h"
#include "driver/Driver.h"
#include "engine/render/Renderer.h"
#include "engine/ui/ScrollView.h"
#include "game/passes/uiPass.h"
#include "game/passes/uiPassCenter.h"
#include "game/shell/Main/Main.h"

namespace {

double Frame(Driver& driver) {
    const auto start = std::chrono::steady_clock::now();
    driver.Step();
    Renderer::DrawOffscreen();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

/// The worst and the median frame while the level pass's list of 30 steps scrolls down and back, over the bare frame,
/// and the most cells that the list held meanwhile: only those in sight exist.
void pass_scroll(benchmark::State& state) {
    for (auto _ : state) {
        Driver driver(BenchDriverOptions());
        const double bare = BareFrameMilliseconds();
        if (bare == 0) return state.SkipWithError("there is no graphics device");
        driver.Run(
            "skip-intro\nquiet-intros\nlevel 12\ntown\nwait 2\ndismiss-popups\ntap Passes\n"
            "wait-for PassCenter\ntap PassCenter/level\nwait 1");
        const Ref<uiPassCenter> centre = Main::GetUI<uiPassCenter>("PassCenter");
        uiPass* pass = centre ? centre->GetPass("level") : nullptr;
        const Ref<ScrollView> scroll = pass ? pass->GetNode()->GetComponentInChildren<ScrollView>() : nullptr;
        if (!scroll || pass->StepCount() < 30) return state.SkipWithError("the level pass did not open with its steps");
        Node* content = scroll->Content();
        double worst = 0;
        int cells = 0;
        std::vector<double> frames;
        constexpr int kFrames = 120;
        // The first sweep warms what its first frames make once; the second and third are measured.
        for (int sweep = 0; sweep < 3; ++sweep) {
            for (int frame = 0; frame <= kFrames; ++frame) {
                const float along = static_cast<float>(frame) / kFrames;
                scroll->SetVerticalNormalizedPosition(sweep % 2 == 0 ? 1 - along : along);
                const double ms = Frame(driver);
                if (sweep == 0) continue;
                worst = std::max(worst, ms);
                frames.push_back(ms);
                cells = std::max(cells, content ? content->ChildCount() : 0);
            }
        }
        state.counters["pass_scroll_frame_ratio x"] = worst / bare;
        state.counters["pass_scroll_cells"] = cells;
        std::sort(frames.begin(), frames.end());
        state.counters["pass_scroll_median_ratio x"] = frames[frames.size() / 2] / bare;
        state.counters["pass_steps"] = pass->StepCount();
    }
}
BENCHMARK(pass_scroll)->Iterations(1);

}  // namespace
