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
#include "engine/scene/Stage.h"
#include "game/events/cardalbum/ceremony/uie_CardAlbum_AlbumCeremony.h"
#include "game/events/cardalbum/opening/uie_CardAlbum_OpenCardPack.h"
#include "game/events/cardalbum/rules/uie_CardAlbum_Main.h"

namespace {

/// A player on the board with the album running, its start notice read and closed, as a player goes on from it.
bool StartAlbum(Driver& driver) {
    // The album opens from level 8.
    driver.Run("skip-intro\nlevel 8\nwait 1\nstart-event CardAlbum\nwait 1");
    return static_cast<bool>(uie_CardAlbum_Main::inst);
}

/// The value below which that share of the values lie.
double ShareBelow(std::vector<double> values, double share) {
    std::sort(values.begin(), values.end());
    return values[static_cast<size_t>(share * static_cast<double>(values.size() - 1))];
}

/// The rounds that each moment is played, each frame index at its best of them.
constexpr int kRounds = 3;

/// Every frame of `seconds` of play, each drawn and over a bare frame drawn just after it, into `frames` by its index;
/// it ends as soon as `going` no longer holds, without the frame in which that came about. Gives the pages read from
/// their files meanwhile: the card art's reading ahead leaves none.
std::uint64_t PlayFrames(Driver& driver, const std::function<void()>& bare, BestFrames& frames, float seconds,
                         const std::function<bool()>& going = {}) {
    const std::uint64_t filesBefore = Texture::FilesRead();
    size_t index = 0;
    for (float t = 0; t < seconds; t += 1 / 60.f) {
        const FrameMeasure frame = MeasureFrame(driver, bare, going);
        if (frame.ratio == 0) break;
        frames.Take(index++, frame);
    }
    return Texture::FilesRead() - filesBefore;
}

void Report(benchmark::State& state, const std::string& name, const BestFrames& frames, std::uint64_t filesRead) {
    const FrameMeasure worst = frames.Worst();
    state.counters[name + "_frame_ratio x"] = worst.ratio;
    state.counters[name + "_p99_ratio x"] = frames.Ratios().empty() ? 0 : ShareBelow(frames.Ratios(), 0.99);
    state.counters[name + "_draw_calls"] = frames.MostDrawCalls();
    state.counters[name + "_files_read"] = static_cast<double>(filesRead);
    state.counters[name + "_worst_frame"] = frames.WorstIndex();
    ReportFrame(state, name, worst);
}

/// The worst frame while a pack of five tears open and its cards fly out and flip, and the worst frame of the album
/// ceremony with every card of the theme (built over several frames), each over the bare frame, each frame at its best
/// of three rounds.
void album_frames(benchmark::State& state) {
    for (auto _ : state) {
        Driver driver(BenchDriverOptions());
        if (BareFrameMilliseconds() == 0) return state.SkipWithError("there is no graphics device");
        const std::function<void()> bare = BareFrame();
        // Every frame is drawn, as the player sees it, those measured by `PlayFrames`.
        const auto drawn = [&driver](const std::string& script) {
            driver.AfterStep = [] { Renderer::DrawOffscreen(); };
            driver.Run(script);
            driver.AfterStep = nullptr;
        };
        if (!StartAlbum(driver)) return state.SkipWithError("the card album did not start");
        // A first pack warms the pools and the card art, as the start bonus does in play.
        BestFrames warming("album_warm");
        drawn("reward ocapack4_01\nwait-for UI_Panel_RecieveReward");
        PlayFrames(driver, bare, warming, 5);
        drawn("collect-rewards\nwait 1");
        BestFrames opening("album_open");
        std::uint64_t openingRead = 0;
        for (int round = 0; round < kRounds; ++round) {
            // The reward ceremony brings the pack in, then the album opens it.
            drawn("reward ocapack4_01\nwait-for UI_Panel_RecieveReward");
            const auto opening_pack = [] {
                const Ref<uie_CardAlbum_OpenCardPack> pack = uie_CardAlbum_OpenCardPack::inst;
                return pack && pack->IsOpeningPack();
            };
            for (int frame = 0; frame < 600 && !opening_pack(); ++frame) {
                driver.Step();
                Renderer::DrawOffscreen();
            }
            if (!opening_pack()) return state.SkipWithError("the pack did not open");
            openingRead += PlayFrames(driver, bare, opening, 5);
            drawn("collect-rewards\nwait 1");
        }
        Report(state, "album_open", opening, openingRead);
        BestFrames ceremony("album_ceremony");
        std::uint64_t ceremonyRead = 0;
        for (int round = 0; round < kRounds; ++round) {
            drawn("album-ceremony");
            const auto playing = [] {
                return static_cast<bool>(
                    Stage::Current().Root()->GetComponentInChildren<uie_CardAlbum_AlbumCeremony>());
            };
            ceremonyRead += PlayFrames(driver, bare, ceremony, 11, playing);
            // The next round starts from the window that the ceremony leaves.
            for (int frame = 0; frame < 1200 && playing(); ++frame) {
                driver.Step();
                Renderer::DrawOffscreen();
            }
            drawn("wait 1");
        }
        Report(state, "album_ceremony", ceremony, ceremonyRead);
    }
}
BENCHMARK(album_frames)->Iterations(1);

}  // namespace
