#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include "driver/Driver.h"
#include "engine/io/Paths.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Screens.h"
#include "engine/scene/Stage.h"
#include "engine/ui/Input.h"
#include "game/shell/Main/Main.h"

namespace {

using Clock = std::chrono::steady_clock;

/// What the whole process has used of the processor since it began, in all its threads.
double ProcessorSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval& time) { return static_cast<double>(time.tv_sec) + time.tv_usec / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

bool Playable() {
    return Main::inst() && Main::IsUIVisible("Merge") && !Main::IsUIVisible("ScreenTransition") && Input::IsEnabled();
}

/// A first start, played until the board is idle, then closed as a player closes the window.
void Prepare(const char* data) {
    Driver driver({.launch = {.dataFolder = data}});
    driver.Run("skip-intro\nwait 5");
    driver.App().Close();
}

/// Which frames of the start are drawn. Without a graphics processor the drawing is the machine's own work, and each
/// frame of a fade costs as much as a still one.
enum class Drawing { None, FirstOfEachScene, Every };

/// A returning player's start, from the beginning of this process to a board that takes a tap; then the same process
/// in the background, as the window's loop runs it there. Prints whether the board came, the processor seconds, the
/// game's seconds and the share of a core in the background.
void Measure(const char* data, Drawing drawing) {
    Driver driver({.launch = {.dataFolder = data}});
    const bool draws = drawing != Drawing::None && GraphicsDevice::Acquire();
    double gameSeconds = 0;
    for (std::string scene; !Playable() && gameSeconds < 60; gameSeconds += driver.FrameTime) {
        driver.Step();
        const bool entered = scene != Scenes::Current();
        scene = Scenes::Current();
        if (draws && (drawing == Drawing::Every || entered || Playable())) Renderer::DrawOffscreen();
    }
    const double toBoard = ProcessorSeconds();

    Stage& stage = driver.App().GetStage();
    stage.SetPaused(true);
    constexpr auto kBackgroundPoll = std::chrono::milliseconds(250);
    const double before = ProcessorSeconds();
    const Clock::time_point start = Clock::now();
    for (Clock::time_point last = start; Clock::now() - start < std::chrono::seconds(10);) {
        std::this_thread::sleep_for(kBackgroundPoll);
        const Clock::time_point now = Clock::now();
        stage.Skip(std::chrono::duration<double>(now - std::exchange(last, now)).count());
    }
    const double wall = std::chrono::duration<double>(Clock::now() - start).count();
    std::printf("%d %f %f %f\n", Playable() ? 1 : 0, toBoard, gameSeconds, (ProcessorSeconds() - before) / wall * 100);
}

/// Runs this program again, in the given part of the benchmark, and gives what it printed.
std::string Child(const char* part, const std::string& data) {
    const std::string command =
        fmt::format("QUAYSIDE_START={} QUAYSIDE_START_DATA='{}' /proc/{}/exe --benchmark_filter=^returning_start/",
                    part, data, getpid());
    FILE* child = popen(command.c_str(), "r");
    if (!child) return {};
    std::string text;
    for (char buffer[256]; std::fgets(buffer, sizeof buffer, child);) text += buffer;
    pclose(child);
    return text;
}

struct Start {
    bool playable = false;
    double processor = 0, game = 0, background = 0;
};

Start MeasureInChild(const std::string& data, const char* drawing) {
    Start start;
    int playable = 0;
    const std::string text = Child(drawing, data);
    if (std::sscanf(text.c_str(), "%d %lf %lf %lf", &playable, &start.processor, &start.game, &start.background) == 4)
        start.playable = playable == 1;
    return start;
}

void returning_start(benchmark::State& state) {
    for (auto _ : state) {
        if (const char* part = std::getenv("QUAYSIDE_START")) {
            const std::string_view which = part;
            const char* data = std::getenv("QUAYSIDE_START_DATA");
            if (which == "prepare") Prepare(data);
            if (which == "none") Measure(data, Drawing::None);
            if (which == "scenes") Measure(data, Drawing::FirstOfEachScene);
            if (which == "every") Measure(data, Drawing::Every);
            std::fflush(stdout);
            std::_Exit(0);
        }
        const TemporaryFolder folder;
        const std::string data = (folder.Path() / "data").string();
        Child("prepare", data);
        const Start game = MeasureInChild(data, "none"), scenes = MeasureInChild(data, "scenes"),
                    every = MeasureInChild(data, "every");
        if (!game.playable || !scenes.playable || !every.playable) return state.SkipWithError("no board was reached");
        state.counters["returning_start_to_board_cpu s"] = scenes.processor;
        state.counters["returning_start_to_board_cpu_without_drawing s"] = game.processor;
        state.counters["returning_start_to_board_cpu_drawing_every_frame s"] = every.processor;
        state.counters["returning_start_to_board_game_time s"] = scenes.game;
        state.counters["background_core %"] = every.background;
    }
}
BENCHMARK(returning_start)->Iterations(1);

}  // namespace
