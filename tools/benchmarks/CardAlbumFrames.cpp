#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "benchmarks/BareFrame.h"
#include "driver/Driver.h"
#include "engine/render/Renderer.h"
#include "game/events/cardalbum/rules/uie_CardAlbum_Main.h"
#include "game/events/common/buttons/nvUIEventButton.h"
#include "game/events/common/nvUIEventCenter.h"

namespace {

/// A player in the town with the album running.
bool StartAlbum(Driver& driver) {
    driver.Run("skip-intro\nwait 1");
    nvUIEventCenter& centre = *nvUIEventCenter::inst();
    const Ref<Node> buttons = Node::Create("Buttons", centre.GetNode());
    Node::Create("CardAlbum", buttons)->AddComponent<nvUIEventButton>()->EventName = "CardAlbum";
    centre.CheckButtonList(buttons, true);
    driver.Wait(1);
    return static_cast<bool>(uie_CardAlbum_Main::inst);
}

/// The value below which that share of the values lie.
double ShareBelow(std::vector<double> values, double share) {
    std::sort(values.begin(), values.end());
    return values[static_cast<size_t>(share * static_cast<double>(values.size() - 1))];
}

struct Frames {
    double worst = 0, p99 = 0;
    int mostDrawCalls = 0;
};

/// Every frame of `seconds` of play, each drawn, and the most draw calls that one of them took.
Frames PlayFrames(Driver& driver, float seconds) {
    std::vector<double> times;
    Frames frames;
    for (float t = 0; t < seconds; t += 1 / 60.f) {
        const auto start = std::chrono::steady_clock::now();
        driver.Step();
        Renderer::DrawOffscreen();
        times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        frames.mostDrawCalls = std::max(frames.mostDrawCalls, Renderer::Prepare().drawCalls);
    }
    std::sort(times.begin(), times.end());
    frames.worst = times.back();
    frames.p99 = ShareBelow(times, 0.99);
    return frames;
}

/// The worst frame while a pack of five tears open and its cards fly out and flip, and the worst frame of the album
/// ceremony with every card of the theme (built over several frames), each over the bare frame.
void album_frames(benchmark::State& state) {
    for (auto _ : state) {
        Driver driver(BenchDriverOptions());
        const double bare = BareFrameMilliseconds();
        if (bare == 0) return state.SkipWithError("there is no graphics device");
        if (!StartAlbum(driver)) return state.SkipWithError("the card album did not start");
        // A first pack warms the pools, as the start bonus does in play.
        driver.Run("reward ocapack4_01\nwait-for UI_Panel_RecieveReward\nwait 5\ncollect-rewards\nwait 1");
        driver.Run("reward ocapack4_01\nwait-for UI_Panel_RecieveReward");
        const Frames opening = PlayFrames(driver, 5);
        state.counters["album_open_frame_ratio x"] = opening.worst / bare;
        state.counters["album_open_p99_ratio x"] = opening.p99 / bare;
        state.counters["album_open_draw_calls"] = opening.mostDrawCalls;
        driver.Run("collect-rewards\nwait 1\nalbum-ceremony");
        const Frames ceremony = PlayFrames(driver, 11);
        state.counters["album_ceremony_frame_ratio x"] = ceremony.worst / bare;
        state.counters["album_ceremony_p99_ratio x"] = ceremony.p99 / bare;
        state.counters["album_ceremony_draw_calls"] = ceremony.mostDrawCalls;
    }
}
BENCHMARK(album_frames)->Iterations(1);

}  // namespace
