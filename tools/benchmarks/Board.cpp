#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <string>

#include "benchmarks/Allocations.h"
#include "benchmarks/BareFrame.h"
#include "driver/Driver.h"
#include "engine/render/Renderer.h"
#include "game/board/mgItem/mgItem.h"
#include "game/board/mgSlot/mgSlot.h"
#include "game/board/uiMerge/uiMerge.h"
#include "game/player/Player/Player.h"
#include "game/shell/Main/Main.h"
#include "game/tables/Table.h"

namespace {

double Percentile(std::vector<double> values, double share) {
    std::ranges::sort(values);
    return values[static_cast<size_t>(share * static_cast<double>(values.size() - 1))];
}

/// A returning player's save, past the tutorial of making and with an order done: the hint shows only to such a
/// player, and the board reads both when it is made, so they are saved before the game that is measured starts.
void SaveReturningPlayer() {
    Driver driver(BenchDriverOptions());
    // The tutorial of making has as many steps as it scripts pieces.
    driver.Run("skip-intro\nset Tut_Make 5\nset Quest_ClearCnt 1\nsave");
}

/// Every cell open and taken, under three orders.
void FillBoard(Driver& driver) {
    driver.Run("skip-intro\nset Quest_lv 4");
    uiMerge& board = *Main::MergeUI();
    Player::inst()->InApp_onceBuy("board_7extend");
    for (const char* area : {"Lv4", "Lv8", "Lv12", "Lv16", "Lv20"}) board.UnSealArea(area, false);
    board.TestMode_ClearAllQuests();
    board.Close();
    driver.Run("open Merge\nwait 2\nclear-board");
    constexpr std::array kChains{"bread", "fruit", "coffee", "juice", "donut", "cake", "basket", "flower", "kettle"};
    for (mgSlot* slot : board.m_listSlot) slot->SetItem(PieceId(kChains[slot->GetNo() / 7], slot->GetNo() % 7 + 1));
    driver.Wait(3);
}

struct Merging {
    /// The game's own work in each frame, in milliseconds.
    std::vector<double> times;
    int mostDrawCalls = 0;
};

/// Many merges, each from the drop until the new piece has settled.
Merging MergingFrames(Driver& driver) {
    Merging merging;
    for (int merge = 0; merge < 30; ++merge) {
        driver.Run("put 0 bread_02,bread_02\ndrag-cell 0 1");
        for (int frame = 0; frame < 40; ++frame) {
            const auto start = std::chrono::steady_clock::now();
            driver.Step();
            const int drawCalls = Renderer::Prepare().drawCalls;
            merging.times.push_back(
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
            merging.mostDrawCalls = std::max(merging.mostDrawCalls, drawCalls);
        }
    }
    return merging;
}

/// Every piece object that the board has made, shown or hidden.
size_t PieceObjects() {
    return Main::MergeUI()->GetNode()->GetComponentsInChildren<mgItem>(Inactive::Include).size();
}

void board(benchmark::State& state) {
    for (auto _ : state) {
        SaveReturningPlayer();
        Driver driver(BenchDriverOptions());
        const double bare = BareFrameMilliseconds();
        if (bare == 0) return state.SkipWithError("there is no graphics device");
        FillBoard(driver);

        const auto work = [&] {
            driver.Step();
            Renderer::Prepare();
        };
        const auto frame = [&] {
            driver.Step();
            Renderer::DrawOffscreen();
        };
        state.counters["board_cpu_ms ms"] = MedianMilliseconds(work);
        state.counters["static_board_frame_ratio x"] = MedianRatio(frame, BareFrame());
        // What one such frame is made of (`static_board_worst_...`, though it is any frame of the still board).
        ReportFrame(state, "static_board", MeasureFrame(driver, BareFrame()));
        if (const char* file = std::getenv("BENCH_WORST"))
            std::ofstream(std::string(file) + ".static_board") << Renderer::DescribeLast();

        // Played: two pieces that merge, put as a move leaves them, so that the hint leans them together three seconds
        // later; it strokes for six, over all the frames measured.
        driver.Run("put 61 bread_02,bread_02");
        Main::MergeUI()->CheckAutoHint();
        driver.Run("wait 3.5");
        state.counters["board_draw_calls"] = Renderer::Prepare().drawCalls;
        state.counters["board_frame_ratio x"] = MedianRatio(frame, BareFrame());
        ReportFrame(state, "board", MeasureFrame(driver, BareFrame()));
        if (const char* file = std::getenv("BENCH_WORST"))
            std::ofstream(std::string(file) + ".board") << Renderer::DescribeLast();

        std::vector<double> allocations(201);
        for (double& count : allocations) {
            const int64_t before = AllocationCount();
            work();
            count = static_cast<double>(AllocationCount() - before);
        }
        state.counters["idle_allocations"] = Percentile(allocations, 0.5);

        const size_t piecesBefore = PieceObjects();
        const Merging merging = MergingFrames(driver);
        state.counters["board_merging_ms ms"] = Percentile(merging.times, 0.5);
        state.counters["board_merging_p99_ms ms"] = Percentile(merging.times, 0.99);
        state.counters["board_merging_draw_calls"] = merging.mostDrawCalls;
        // The pool hands back the pieces that merges use up, so sixty merged pieces make no new objects.
        state.counters["board_merging_new_pieces"] =
            static_cast<double>(PieceObjects()) - static_cast<double>(piecesBefore);
    }
}
BENCHMARK(board)->Iterations(1);

}  // namespace
