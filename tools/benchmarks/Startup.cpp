#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <malloc.h>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "benchmarks/BareFrame.h"
#include "driver/Driver.h"
#include "engine/io/Paths.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/Screens.h"
#include "engine/scene/Stage.h"
#include "engine/ui/Input.h"
#include "game/board/uiMerge/uiMerge.h"
#include "game/player/Player/Player.h"
#include "game/shell/Main/Main.h"
#include "game/town/uiLobby/uiLobby.h"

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

// ---- A player at level 20, who has come there by taps alone

void PrepareLevel20(const char* data) {
    Driver driver({.launch = {.dataFolder = data}});
    driver.Run("bot 20\nwait 5");
    driver.App().Close();
}

/// Steps until the board takes a tap, for at most a minute of game time.
bool WaitUntilPlayable(Driver& driver) {
    return driver.WaitUntil(Playable, 60);
}

/// Scrolls the town's tower from its top to the street and back, a frame a step, and lets it stand a few seconds as
/// the player's finger lets go; the notice of an event that comes over it is closed as the player closes it.
void ScrollTheTowerEndToEnd(Driver& driver) {
    Node& tower = *Main::LobbyUI()->GetShopGroup();
    const float reach = tower.Size().y - Stage::Current().CanvasSize().y;
    constexpr float kUnitsAStep = 20;
    for (float way = 0; way <= 2 * reach; way += kUnitsAStep) {
        tower.SetAnchoredPosition({0, std::abs(way - reach) - reach});
        driver.Step();
        for (const Ref<Node>& notice : driver.FindAll("CollectEventStart")) notice->SetActive(false);
    }
    driver.Run("wait 3");
}

/// Plays the board, opens the energy shop and the diamond shop over it and the board's book, opened and flung; visits
/// the town, opens its item book and flings it, collects a large reward's flight of 300 icons over it, scrolls its
/// tower end to end and comes back; and then does the same with a tower of twenty finished floors, as a player who has
/// built it: every frame drawn as the window's loop draws it. The windows are those whose frames the goals measure
/// (the moments), each with pages of its own. Prints the most memory that the process has had resident.
void MeasureMemory(const char* data) {
    DriverOptions options = BenchDriverOptions();
    options.launch.dataFolder = data;
    Driver driver(options);
    if (!GraphicsDevice::Acquire()) return;
    // BENCH_PEAKS=1 tells, on the standard error, each step that raised the peak by half a megabyte or more: the
    // peak, the heap in use and free inside it, the pages that the device holds (and of those, the ones not drawn
    // since the last line) and the screens that show; and the step at which each part of the play begins.
    const bool peaks = std::getenv("BENCH_PEAKS") != nullptr;
    Texture::CountSamples(peaks);
    int step = 0;
    const auto part = [&](const char* name) {
        if (peaks) fmt::print(stderr, "step {}: {}, {:.1f} MB resident\n", step, name, ResidentMegabytes());
    };
    driver.AfterStep = [&step, peaks, peak = 0.0]() mutable {
        Renderer::DrawOffscreen();
        ++step;
        if (!peaks || PeakMegabytes() < peak + 0.5) return;
        peak = PeakMegabytes();
        double pages = 0;
        std::string undrawn;
        for (const Texture::SampledPage& page : Texture::TakeSampled()) {
            pages += static_cast<double>(page.resident) / 1e6;
            if (page.pixels == 0)
                undrawn += fmt::format(" {} {:.1f}", page.name, static_cast<double>(page.resident) / 1e6);
        }
        std::string shown;
        if (const Ref<Node> screens = Stage::Current().Root()->Find("Main/Screens")) {
            for (const Node* screen : screens->Children())
                if (screen->ActiveInHierarchy()) shown += " " + screen->Name();
        }
        const struct mallinfo2 heap = mallinfo2();
        fmt::print(
            stderr,
            "step {}: peak {:.1f} MB, heap {:.1f} and {:.1f} free, pages {:.1f} (not drawn:{}), {} pictures painted "
            "into, screens{}\n",
            step, peak, static_cast<double>(heap.uordblks) / (1 << 20), static_cast<double>(heap.fordblks) / (1 << 20),
            pages, undrawn, Texture::TargetsOnDevice(), shown);
    };
    if (!WaitUntilPlayable(driver)) return;
    part("the board");
    driver.Run("bot 60 40");
    // The windows over the board, as the moments reach them: each opened from its button, left a few seconds, and
    // closed as the player closes it.
    part("the shops");
    driver.Run("dismiss-popups\ntap Merge/TopBar/energy/plus\nwait 3\nback\nwait 1\ndismiss-popups");
    driver.Run("tap Merge/TopBar/diamond/plus\nwait 3\nback\nwait 1\ndismiss-popups");
    const std::string fling = Drag({0, -360}, {0, 340});
    part("the board's book");
    driver.Run("tap Merge/Book\nwait-for Book 3\nwait 1\n" + fling + "\nwait 3\nback\nwait 1");
    part("the town");
    driver.Run("town\nwait 10\ndismiss-popups");
    part("the item book");
    driver.Run("tap Book\nwait-for Book2\nwait 1\n" + fling + "\nwait 3\nback\nwait 1");
    part("the reward's flight");
    driver.Run(
        "reward gold=3000,energy=300,diamond=300,star=190 congrats\nwait 1.9\ntap TouchToCollect\nwait 3\n"
        "collect-rewards\nwait 1");
    ScrollTheTowerEndToEnd(driver);
    part("the board again");
    driver.Run("open Merge\nwait 3\nset ShopLv_floor 21\nset ShopLv_step 1\nset ShopLv_exp 0\nstaff 20");
    part("the town of twenty floors");
    driver.Run("town\nwait 10");
    ScrollTheTowerEndToEnd(driver);
    part("the board at the end");
    driver.Run("open Merge\nwait 3");
    std::printf("%f\n", PeakMegabytes());
}

/// A returning player's start with every frame drawn, as the window's loop draws them, each frame stepped and drawn.
/// The board's screen shows first under the opening transition, and the board is set up a few frames later: the
/// first board frame is the first that draws it set up. Prints the longest frame from the first that shows the
/// board's screen up to and including that one, in milliseconds; the longest frame before them, from the very first
/// on, the splash and the title included, where work done ahead of the board could become a stall; the longest of the
/// half second after them; the processor time of those frames in all of the process's threads; and their sum.
void MeasureFirstFrame(const char* data) {
    DriverOptions options = BenchDriverOptions();
    options.launch.dataFolder = data;
    Driver driver(options);
    if (!GraphicsDevice::Acquire()) return;
    const auto frame = [&driver] {
        const Clock::time_point start = Clock::now();
        driver.Step();
        Renderer::DrawOffscreen();
        return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    };
    double before = 0, longest = 0, sum = 0, firstProcessor = 0;
    bool shown = false;
    for (double gameSeconds = 0; gameSeconds < 60; gameSeconds += driver.FrameTime) {
        const double processor = ProcessorSeconds();
        const double milliseconds = frame();
        if (!shown && (!Main::inst() || !Main::IsUIVisible("Merge"))) {
            before = std::max(before, milliseconds);
            continue;
        }
        shown = true;
        longest = std::max(longest, milliseconds);
        sum += milliseconds;
        firstProcessor += (ProcessorSeconds() - processor) * 1000;
        // The board is set up in the step that runs its second opening.
        if (Main::MergeUI()->IsInvoking("OnOpen2")) continue;
        double after = 0;
        for (int next = 0; next < 30; ++next) after = std::max(after, frame());
        std::printf("%f %f %f %f %f\n", longest, before, after, firstProcessor, sum);
        return;
    }
}

/// Two hours of game time in play: the bot's moves on the board, with a visit to the town now and then, and a frame
/// drawn each second. Prints what is resident after the first hour and after the second, how much the heap in use grew
/// over the second (art pages that the graphics driver maps are not in it), and the levels gained.
void Soak(const char* data) {
    Driver driver({.launch = {.dataFolder = data}});
    if (!GraphicsDevice::Acquire()) return;
    long steps = 0;
    driver.AfterStep = [&] {
        if (++steps % 60 == 0) Renderer::DrawOffscreen();
    };
    if (!WaitUntilPlayable(driver)) return;
    const auto play = [&](double seconds) {
        const double end = driver.PlayedSeconds() + seconds;
        for (int round = 1; driver.PlayedSeconds() < end; ++round) {
            driver.Run(round % 20 == 0 ? "town\nwait 20\nopen Merge\nwait 3" : "bot 60 25\nwait 1");
        }
    };
    constexpr double kHour = 3600;
    const int level = Player::inst()->GetLevel();
    const auto heap = [] { return static_cast<double>(mallinfo2().uordblks) / (1 << 20); };
    // Each figure once the free room inside the heaps has gone back, as the town gives it back when its tower has
    // stood still: whether it had just then or not would otherwise move the figure by some megabytes.
    const auto resident = [] {
        Texture::GiveRoomBack();
        return ResidentMegabytes();
    };
    play(kHour);
    const double first = resident(), firstHeap = heap();
    play(kHour);
    std::printf("%f %f %f %d\n", first, resident(), heap() - firstHeap, Player::inst()->GetLevel() - level);
}

/// Runs this program again, in the given part of a benchmark, and gives what it printed.
std::string Child(const char* part, const std::string& data, std::string_view benchmark = "returning_start") {
    const std::string command =
        fmt::format("QUAYSIDE_START={} QUAYSIDE_START_DATA='{}' /proc/{}/exe --benchmark_filter=^{}/", part, data,
                    getpid(), benchmark);
    FILE* child = popen(command.c_str(), "r");
    if (!child) return {};
    std::string text;
    for (char buffer[256]; std::fgets(buffer, sizeof buffer, child);) text += buffer;
    pclose(child);
    return text;
}

/// A child's figures are its last line: the bot's moves may print before them.
std::string LastLine(const std::string& text) {
    const size_t end = text.find_last_not_of('\n');
    if (end == std::string::npos) return {};
    const size_t start = text.rfind('\n', end);
    return text.substr(start == std::string::npos ? 0 : start + 1,
                       end + 1 - (start == std::string::npos ? 0 : start + 1));
}

struct Start {
    bool playable = false;
    double processor = 0, game = 0, background = 0;
};

Start MeasureInChild(const std::string& data, const char* drawing, std::string_view benchmark = "returning_start") {
    Start start;
    int playable = 0;
    const std::string text = Child(drawing, data, benchmark);
    if (std::sscanf(text.c_str(), "%d %lf %lf %lf", &playable, &start.processor, &start.game, &start.background) == 4)
        start.playable = playable == 1;
    return start;
}

/// Carries out the part of a benchmark that this process was started for, if any, and ends it.
void RunPartAndExit() {
    const char* part = std::getenv("QUAYSIDE_START");
    if (!part) return;
    const std::string_view which = part;
    const char* data = std::getenv("QUAYSIDE_START_DATA");
    try {
        if (which == "prepare") Prepare(data);
        if (which == "prepare-level-20") PrepareLevel20(data);
        if (which == "none") Measure(data, Drawing::None);
        if (which == "scenes") Measure(data, Drawing::FirstOfEachScene);
        if (which == "every") Measure(data, Drawing::Every);
        if (which == "memory") MeasureMemory(data);
        if (which == "first-frame") MeasureFirstFrame(data);
        if (which == "soak") Soak(data);
    } catch (const std::exception& fault) {
        Log::Error("{}: {}", which, fault.what());
    }
    std::fflush(stdout);
    std::_Exit(Log::ErrorCount() > 0);
}

void returning_start(benchmark::State& state) {
    for (auto _ : state) {
        RunPartAndExit();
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

/// The first board frame's figures of a returning player's start, each the median of five starts.
struct FirstFrame {
    bool drawn = false;
    double first = 0, before = 0, after = 0, processor = 0, sum = 0;
};

/// Five starts from the save in `data`, each in a process of its own, as the pages are read only once in one.
FirstFrame MeasureFirstFrames(const std::string& data) {
    std::vector<double> first, before, after, processor, sum;
    for (int start = 0; start < 5; ++start) {
        double figures[5] = {};
        if (std::sscanf(LastLine(Child("first-frame", data, "first_frame")).c_str(), "%lf %lf %lf %lf %lf", &figures[0],
                        &figures[1], &figures[2], &figures[3], &figures[4]) != 5)
            continue;
        first.push_back(figures[0]);
        before.push_back(figures[1]);
        after.push_back(figures[2]);
        processor.push_back(figures[3]);
        sum.push_back(figures[4]);
    }
    if (first.empty()) return {};
    const auto median = [](std::vector<double>& values) {
        std::ranges::sort(values);
        return values[values.size() / 2];
    };
    return {.drawn = true,
            .first = median(first),
            .before = median(before),
            .after = median(after),
            .processor = median(processor),
            .sum = median(sum)};
}

void first_frame(benchmark::State& state) {
    for (auto _ : state) {
        RunPartAndExit();
        // A player just past the intro, whose board is light, and a returning one whom the bot has brought to level 20
        // by taps alone, with the board, the town and the pages that such a player has: `first_frame_ms` is the worse.
        const TemporaryFolder folder;
        const std::string light = (folder.Path() / "light").string(), level20 = (folder.Path() / "level20").string();
        Child("prepare", light, "first_frame");
        Child("prepare-level-20", level20, "first_frame");
        const FirstFrame lightStart = MeasureFirstFrames(light), level20Start = MeasureFirstFrames(level20);
        if (!lightStart.drawn || !level20Start.drawn) return state.SkipWithError("no board was drawn");
        state.counters["first_frame_ms ms"] = std::max(lightStart.first, level20Start.first);
        state.counters["light_first_frame_ms ms"] = lightStart.first;
        state.counters["level_20_first_frame_ms ms"] = level20Start.first;
        // The light start's other figures keep their names; the returning player's have theirs under `level_20_`.
        for (const auto& [prefix, start] : {std::pair{"", &lightStart}, {"level_20_", &level20Start}}) {
            const std::string name = prefix;
            state.counters[name + "first_frame_cpu_ms ms"] = start->processor;
            state.counters[name + "first_board_frames_ms ms"] = start->sum;
            state.counters[name + "start_longest_frame_before_board_ms ms"] = start->before;
            state.counters[name + "board_longest_frame_after_first_ms ms"] = start->after;
        }
    }
}
BENCHMARK(first_frame)->Iterations(1);

void level_20(benchmark::State& state) {
    for (auto _ : state) {
        RunPartAndExit();
        const TemporaryFolder folder;
        const std::string data = (folder.Path() / "data").string();
        Child("prepare-level-20", data, "level_20");
        // In this order, since each part plays on from the save of the one before.
        const Start start = MeasureInChild(data, "scenes", "level_20");
        if (!start.playable) return state.SkipWithError("no board was reached");
        state.counters["start_cpu_ms ms"] = start.processor * 1000;

        double first = 0, second = 0;
        // The memory is measured on copies of the save, as each finishes the tower, and the soak plays on from the save
        // before. Each is the peak of a process over that of a bare process of the same screen's size: the size asked
        // for, and a large phone's. `uncached` measures both as a machine's first game meets them, where the graphics
        // driver holds no programs compiled by a process before: a software renderer then compiles each, which leaves
        // its heaps and its compiler's code some megabytes larger.
        int copies = 0;
        const auto measure = [&](const char* size, bool uncached, double* peak) {
            const std::string copy = (folder.Path() / ("copy" + std::to_string(copies++))).string();
            std::filesystem::copy(data, copy, std::filesystem::copy_options::recursive);
            const char* sizeWas = std::getenv("BENCH_SIZE");
            const std::string sizeBefore = sizeWas ? sizeWas : "";
            if (size) setenv("BENCH_SIZE", size, 1);
            constexpr const char* kUncached = "MESA_SHADER_CACHE_DISABLE";
            const char* cacheWas = std::getenv(kUncached);
            const std::string cacheBefore = cacheWas ? cacheWas : "";
            if (uncached) setenv(kUncached, "true", 1);
            const double bare = BareProcessMegabytes();
            const bool measured =
                std::sscanf(LastLine(Child("memory", copy, "level_20")).c_str(), "%lf", peak) == 1 && bare > 0;
            sizeWas ? setenv("BENCH_SIZE", sizeBefore.c_str(), 1) : unsetenv("BENCH_SIZE");
            cacheWas ? setenv(kUncached, cacheBefore.c_str(), 1) : unsetenv(kUncached);
            return measured ? *peak - bare : -1;
        };
        double peak = 0, largePeak = 0, spare = 0;
        const double over = measure(nullptr, false, &peak);
        if (over < 0) return state.SkipWithError("the memory was not measured");
        state.counters["memory_peak_mb MB"] = peak;
        state.counters["memory_over_bare_mb MB"] = over;
        const double large = measure("1080x2400", false, &largePeak);
        if (large < 0) return state.SkipWithError("the memory of the large screen was not measured");
        state.counters["memory_over_bare_mb_large MB"] = large;
        const double uncached = measure(nullptr, true, &spare), largeUncached = measure("1080x2400", true, &spare);
        if (uncached < 0 || largeUncached < 0) return state.SkipWithError("the first game's memory was not measured");
        state.counters["memory_over_bare_mb_uncached MB"] = uncached;
        state.counters["memory_over_bare_mb_large_uncached MB"] = largeUncached;

        int levels = 0;
        double heapGrowth = 0;
        if (std::sscanf(LastLine(Child("soak", data, "level_20")).c_str(), "%lf %lf %lf %d", &first, &second,
                        &heapGrowth, &levels) != 4)
            return state.SkipWithError("the soak did not finish");
        state.counters["soak_resident_after_an_hour_mb MB"] = first;
        state.counters["soak_heap_growth_mb MB"] = heapGrowth;
        state.counters["soak_levels_gained"] = levels;
        state.counters["soak_growth_mb MB"] = second - first;
    }
}
BENCHMARK(level_20)->Iterations(1);

}  // namespace
