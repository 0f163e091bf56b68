#include <benchmark/benchmark.h>

#include <fmt/format.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <vector>

#include "backend/Database.h"
#include "benchmarks/BareFrame.h"
#include "driver/Driver.h"
#include "engine/io/Http.h"
#include "engine/io/Paths.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Node.h"
#include "framework/ui/lists/nvRecycleScrollView.h"
#include "game/account/nvRankClass.h"
#include "game/player/Player/Player.h"
#include "game/shell/Main/Main.h"

namespace {

constexpr int kPlayers = 10'000;
/// A fling's speed: 24,000 units a second.
constexpr float kUnitsPerFrame = 400;
constexpr int kFlings = 3;

/// The world list of 10,000 players at the game's own server, flung from its top to its end and back, its pages
/// loading as they come into view: the worst frame, drawn, over the bare frame drawn just after it, each frame at its
/// best of three flings.
void ranking(benchmark::State& state) {
    for (auto _ : state) {
        Driver driver(BenchDriverOptions());
        if (BareFrameMilliseconds() == 0) return state.SkipWithError("there is no graphics device");
        const std::function<void()> bare = BareFrame();
        driver.Run("skip-intro\nlevel 12\nwait 1");
        const std::string category = Main::GetRankClass();
        {
            backend::Database db(Paths::Data() / "server");
            backend::Database::Transaction transaction(db);
            for (int player = 0; player < kPlayers; ++player) {
                const std::string user = fmt::format("player-{}", player);
                db.Run("INSERT INTO profiles VALUES (?, ?, 'blue|002|pink| ')",
                       {user, fmt::format("Player{}", player)});
                db.Run("INSERT INTO ranks VALUES (?, ?, ?, 9, ?, '', 1)",
                       {category, user, player % 2 ? "kr" : "us", int64_t{player} * 7 % 1'000'003});
            }
            transaction.Commit();
        }
        Player::inst()->UpdateNickName("Flinger", nullptr);
        // The list shows as it opens, every frame drawn, as a player sees it before flinging it.
        driver.AfterStep = [] { Renderer::DrawOffscreen(); };
        driver.Run("wait 1\nopen Ranking\nwait-for Ranking 3\nwait 1\ntap Ranking/world\nwait 2");
        driver.AfterStep = nullptr;
        const std::vector<Ref<Node>> found = driver.FindAll("Ranking/WorldList");
        nvRecycleScrollView* list = found.empty() ? nullptr : found.front()->GetComponent<nvRecycleScrollView>();
        if (!list || list->dataList.size() < kPlayers) return state.SkipWithError("the world list is not whole");
        const float end = list->GetNode()->Find("content")->Size().y;
        // The pages come from the server as they do in the game, while frames go on, not within the frame that asks.
        Http::SetDeterministic(false);

        // Each fling starts with no page at hand, so that every one loads its pages as they come into view; each
        // frame counts at its best of the flings, which other work on the machine cannot spoil.
        std::vector<double> ratios;
        // Each frame's best measurement, and what it was made of, for the worst of them.
        std::vector<FrameMeasure> best;
        // The worst single measurement, whose graphics BENCH_WORST=FILE writes.
        FrameMeasure worstSeen;
        const char* flings = std::getenv("BENCH_FLINGS");
        for (int fling = 0; fling < (flings ? std::atoi(flings) : kFlings); ++fling) {
            nvRankClass& category = *Player::inst()->GetRankClass();
            category.RankCache.clear();
            for (nvRankUser& row : category.GetRankList(true).RankList) row.LastUpdateTime = 0;
            size_t at = 0;
            const auto frame = [&](float position) {
                list->SetAnchoredPosition({0, position});
                const FrameMeasure measure = MeasureFrame(driver, bare);
                KeepWorst(worstSeen, measure);
                if (std::getenv("BENCH_FRAMES")) {
                    fmt::print(stderr,
                               "ranking frame {} at {:.0f}: {:.2f} step {:.2f} batch {:.2f} paint {:.2f} bare {:.2f} "
                               "filled {:.2f} meshes {} written {} blended {:.2f} repaint {:.2f} repainted {:.2f} "
                               "patched {:.2f} "
                               "made {}\n",
                               at, position, measure.ratio, measure.stepMs, measure.cost.batchMs, measure.cost.paintMs,
                               measure.bareMs, measure.cost.filled, measure.cost.meshesBuilt, measure.bytesWritten,
                               measure.cost.blended, measure.cost.repaintMs, measure.cost.repainted,
                               measure.cost.patched, measure.cost.keptMade);
                }
                if (fling == 0) {
                    ratios.push_back(measure.ratio);
                    best.push_back(measure);
                }
                if (at < ratios.size() && measure.ratio < ratios[at]) {
                    ratios[at] = measure.ratio;
                    best[at] = measure;
                }
                ++at;
            };
            for (float position = 0; position < end; position += kUnitsPerFrame) frame(position);
            for (float position = end; position > 0; position -= kUnitsPerFrame) frame(position);
        }
        ReportFrame(state, "ranking_scroll",
                    best[static_cast<size_t>(std::ranges::max_element(ratios) - ratios.begin())]);
        std::vector<double> sorted = ratios;
        std::ranges::sort(sorted);
        state.counters["ranking_scroll_frame_ratio x"] = sorted.back();
        state.counters["ranking_scroll_median_frame_ratio x"] = sorted[sorted.size() / 2];
        state.counters["ranking_scroll_p99_frame_ratio x"] = sorted[sorted.size() * 99 / 100];
        // Where the worst frame falls: the first frames of the fling, or the turn at the end.
        state.counters["ranking_scroll_worst_frame"] =
            static_cast<double>(std::ranges::max_element(ratios) - ratios.begin());
        state.counters["ranking_scroll_frames"] = static_cast<double>(ratios.size());
        state.counters["ranking_rows"] = static_cast<double>(list->dataList.size());
    }
}
BENCHMARK(ranking)->Iterations(1);

}  // namespace
