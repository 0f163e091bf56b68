#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

#include "driver/Driver.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Screens.h"
#include "game/events/common/nvUIEventItemNotifier.h"
#include "game/rewards/flight/Panel_AddEventItemEffect.h"

namespace {

constexpr int kIcons = 1500;

/// Each frame's milliseconds, for a step and its draw list, while `kIcons` fly in that many rewards.
std::vector<double> FrameTimes(Driver& driver, Panel_AddEventItemEffect& panel, int rewards) {
    for (int i = 0; i < rewards; ++i)
        panel.AddEventItem("Bench", nvItem::Make("star", kIcons / rewards), {0, -2}, true);
    std::vector<double> times;
    while (!panel.IsAllRewardCompleted()) {
        const auto start = std::chrono::steady_clock::now();
        driver.Step();
        Renderer::Prepare();
        times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    return times;
}

/// The dearest frame. Each frame counts at its best of several flights, which other work on the machine cannot spoil.
double WorstFrame(Driver& driver, Panel_AddEventItemEffect& panel, int rewards) {
    std::vector<double> best = FrameTimes(driver, panel, rewards);
    for (int round = 0; round < 8; ++round) {
        const std::vector<double> times = FrameTimes(driver, panel, rewards);
        best.resize(std::min(best.size(), times.size()));
        for (size_t frame = 0; frame < best.size(); ++frame) best[frame] = std::min(best[frame], times[frame]);
    }
    return std::ranges::max(best);
}

void rewards(benchmark::State& state) {
    for (auto _ : state) {
        Driver driver({.launch = {.firstScene = ""}});
        const auto panel = Screens::Instantiate("EventItemFlights")->GetComponent<Panel_AddEventItemEffect>();
        const Ref<Node> button = Node::Create("Button");
        button->SetPosition({3, 5});
        nvUIEventItemNotifier::Register("Bench", button, button, [](int) {});
        // One reward sends its icons as a stream; ten at once have all of theirs in the air together.
        state.counters["event_icons_1500_stream_worst_frame ms"] = WorstFrame(driver, *panel, 1);
        state.counters["event_icons_1500_at_once_worst_frame ms"] = WorstFrame(driver, *panel, 10);
    }
}
BENCHMARK(rewards)->Iterations(1);

}  // namespace
