#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "benchmarks/BareFrame.h"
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

struct Frames {
    double worst = 0, p99 = 0;
    FrameMeasure worstFrame;
    int mostDrawCalls = 0;
    /// Pages read from their files while it played: the card art's reading ahead leaves none.
    std::uint64_t filesRead = 0;
};

/// Every frame of `seconds` of play, each drawn and over a bare frame drawn just after it, and the most draw calls
/// that one of them took; it ends as soon as `going` no longer holds, without the frame in which that came about.
Frames PlayFrames(Driver& driver, const std::function<void()>& bare, float seconds,
                  const std::function<bool()>& going = {}) {
    std::vector<double> ratios;
    Frames frames;
    const std::uint64_t filesBefore = Texture::FilesRead();
    for (float t = 0; t < seconds; t += 1 / 60.f) {
        const FrameMeasure frame = MeasureFrame(driver, bare, going);
        if (frame.ratio == 0) break;
        ratios.push_back(frame.ratio);
        frames.mostDrawCalls = std::max(frames.mostDrawCalls, frame.drawCalls);
        KeepWorst(frames.worstFrame, frame);
    }
    frames.filesRead = Texture::FilesRead() - filesBefore;
    if (ratios.empty()) return frames;
    std::sort(ratios.begin(), ratios.end());
    frames.worst = ratios.back();
    frames.p99 = ShareBelow(ratios, 0.99);
    return frames;
}

/// The worst frame while a pack of five tears open and its cards fly out and flip, and the worst frame of the album
/// ceremony with every card of the theme (built over several frames), each over the bare frame.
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
        drawn("reward ocapack4_01\nwait-for UI_Panel_RecieveReward");
        PlayFrames(driver, bare, 5);
        drawn("collect-rewards\nwait 1");
        // The reward ceremony brings the pack in, then the album opens it.
        drawn("reward ocapack4_01\nwait-for UI_Panel_RecieveReward");
        const auto opening_pack = [] {
            const Ref<uie_CardAlbum_OpenCardPack> opening = uie_CardAlbum_OpenCardPack::inst;
            return opening && opening->IsOpeningPack();
        };
        for (int frame = 0; frame < 600 && !opening_pack(); ++frame) {
            driver.Step();
            Renderer::DrawOffscreen();
        }
        if (!opening_pack()) return state.SkipWithError("the pack did not open");
        const Frames opening = PlayFrames(driver, bare, 5);
        state.counters["album_open_frame_ratio x"] = opening.worst;
        state.counters["album_open_p99_ratio x"] = opening.p99;
        state.counters["album_open_draw_calls"] = opening.mostDrawCalls;
        state.counters["album_open_files_read"] = static_cast<double>(opening.filesRead);
        ReportFrame(state, "album_open", opening.worstFrame);
        drawn("collect-rewards\nwait 1\nalbum-ceremony");
        const Frames ceremony = PlayFrames(driver, bare, 11, [] {
            return static_cast<bool>(Stage::Current().Root()->GetComponentInChildren<uie_CardAlbum_AlbumCeremony>());
        });
        state.counters["album_ceremony_frame_ratio x"] = ceremony.worst;
        state.counters["album_ceremony_p99_ratio x"] = ceremony.p99;
        state.counters["album_ceremony_draw_calls"] = ceremony.mostDrawCalls;
        state.counters["album_ceremony_files_read"] = static_cast<double>(ceremony.filesRead);
        ReportFrame(state, "album_ceremony", ceremony.worstFrame);
    }
}
BENCHMARK(album_frames)->Iterations(1);

}  // namespace
