#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <vector>

#include "benchmarks/BareFrame.h"
#include "benchmarks/BestFrames.h"
#include "driver/Driver.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "game/events/common/nvUIEventCenter.h"
#include "game/events/roadrace/uie_RoadEvent.h"

namespace {

int CountNodes(const Node* node) {
    int count = 1;
    for (const Node* child : node->Children()) count += CountNodes(child);
    return count;
}

/// The worst frame of a fifteen-times climb with the road scrolling, each frame at its best of three climbs, over the
/// bare frame and over the median frame of the same window standing still, and the nodes that the track made or lost
/// while the walker moved (none: the track recycles its blocks).
void road_move(benchmark::State& state) {
    for (auto _ : state) {
        Driver driver(BenchDriverOptions());
        if (BareFrameMilliseconds() == 0) return state.SkipWithError("there is no graphics device");
        const std::function<void()> bare = BareFrame();
        driver.Run("skip-intro\nlevel 8\nwait 1\ndismiss-popups");
        nvUIEventCenter::inst()->SetDeviceTestMode(true);
        driver.Run(
            "tap Town\nwait 2\ndismiss-popups\nevent-item RoadRace 200\ntap RoadRaceButton\nwait-for RoadRace/item");
        driver.Run(
            "tap RoadRace/Multiple\ntap RoadRace/Multiple\ntap RoadRace/Multiple\ntap RoadRace/Multiple\nwait 1");
        const Ref<uie_RoadEvent> road = uie_RoadEvent::inst;
        if (!road || road->MultipleRatio() != 15) return state.SkipWithError("the road race did not open at 15 times");
        std::vector<double> still;
        for (int frame = 0; frame < 60; ++frame) still.push_back(FrameOverBare(driver, bare));
        std::sort(still.begin(), still.end());
        // A first climb warms what the first frames make once; the three after it are measured, each frame of the
        // scrolling at its best of them.
        BestFrames moving("road_move");
        int frames = 0, nodeChange = 0;
        std::uint64_t filesRead = 0;
        for (int climb = 0; climb < 4; ++climb) {
            road->OnClickTestBlockMoveDown(1);
            const std::uint64_t filesBefore = Texture::FilesRead();
            const int nodes = CountNodes(road->Track());
            const int blocks = road->BlocksMade();
            frames = 0;
            for (int step = 0; step < 3000 && road->IsMoving(); ++step) {
                if (driver.FindTappable("TouchToCollect")) driver.Tap("TouchToCollect");
                const bool scrolling = road->IsScrolling();
                const FrameMeasure frame = MeasureFrame(driver, bare);
                if (climb > 0 && scrolling) moving.Take(frames++, frame);
                nodeChange = std::max(nodeChange, std::abs(CountNodes(road->Track()) - nodes));
            }
            nodeChange = std::max(nodeChange, road->BlocksMade() - blocks);
            if (climb > 0) filesRead += Texture::FilesRead() - filesBefore;
            driver.Run("collect-rewards\nwait 1");
        }
        const FrameMeasure worstFrame = moving.Worst();
        const double worst = worstFrame.ratio;
        state.counters["road_move_frames"] = frames;
        state.counters["road_move_worst_frame"] = moving.WorstIndex();
        state.counters["road_move_frame_ratio x"] = worst;
        state.counters["road_move_over_still_ratio x"] = worst / still[still.size() / 2];
        state.counters["road_still_frame_ratio x"] = still[still.size() / 2];
        state.counters["road_move_nodes_changed"] = nodeChange;
        state.counters["road_move_files_read"] = static_cast<double>(filesRead);
        ReportFrame(state, "road_move", worstFrame);
    }
}
BENCHMARK(road_move)->Iterations(1);

}  // namespace
