#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

#include "benchmarks/Allocations.h"
#include "driver/Driver.h"
#include "game/events/cardalbum/rules/CardAlbumDraw.h"
#include "game/events/cardalbum/rules/uie_CardAlbum_Main.h"

namespace {

/// The draw of a pack of five and its grant, on the shipped tables, as a reward's ceremony asks for them: the draw
/// alone may not allocate once warm, and the whole of a pack (draw, record, grant and its save) fits in a frame.
void album_draw_and_grant(benchmark::State& state) {
    for (auto _ : state) {
        Driver driver;
        // The album opens from level 8.
        driver.Run("skip-intro\nlevel 8\nwait 1\nstart-event CardAlbum\nwait 1");
        const Ref<uie_CardAlbum_Main> album = uie_CardAlbum_Main::inst;
        if (!album) return state.SkipWithError("the card album did not start");
        CardAlbumDraw& draw = album->Draw();

        constexpr const char* kPack = "capack4_01";
        constexpr int kDraws = 200;
        for (int warm = 0; warm < 5; ++warm) draw.GetCardsFromCardPack(kPack);
        const int64_t before = AllocationCount();
        size_t cards = 0;
        for (int n = 0; n < kDraws; ++n) cards += draw.GetCardsFromCardPack(kPack).size();
        state.counters["album_draw_allocations"] = static_cast<double>(AllocationCount() - before) / kDraws;
        if (cards != 5u * kDraws) return state.SkipWithError("a pack did not give five cards");

        std::vector<double> times;
        for (int n = 0; n < 20; ++n) {
            const auto start = std::chrono::steady_clock::now();
            draw.Open(kPack, 1, "bench");
            draw.Collected();
            times.push_back(
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        }
        std::sort(times.begin(), times.end());
        state.counters["album_draw_grant_ms"] = times[times.size() / 2];
        state.counters["album_draw_grant_worst_ms"] = times.back();
    }
}
BENCHMARK(album_draw_and_grant)->Iterations(1);

}  // namespace
