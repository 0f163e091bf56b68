#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "benchmarks/Allocations.h"
#include "benchmarks/BareFrame.h"
#include "engine/render/DrawList.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/Painter.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/Screens.h"
#include "engine/scene/Stage.h"

double MedianMilliseconds(const std::function<void()>& call, int rounds) {
    for (int i = 0; i < 10; ++i) call();
    std::vector<double> times(rounds);
    for (double& time : times) {
        const auto start = std::chrono::steady_clock::now();
        call();
        time = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    }
    std::ranges::sort(times);
    return times[times.size() / 2];
}

std::function<void()> BareFrame() {
    struct Parts {
        SpritePtr sprite = Sprite::Create(Texture::FromPicture(Picture(128, 128, {240, 220, 180, 200})));
        Mesh mesh;
        DrawList list;
    };
    const auto parts = std::make_shared<Parts>();
    // The design's screen, drawn at the size of the screen that the game is measured on.
    const Rect screen{0, 0, 720, 1280};
    parts->mesh.AddSprite(*parts->sprite, screen.Min(), screen.Max());
    for (int i = 0; i < 126; ++i) {
        const int column = i % 7, row = i / 7 % 9;
        const Vec2 corner{24 + 96.f * column, 160 + 96.f * row};
        parts->mesh.AddSprite(*parts->sprite, corner, corner + Vec2{96, 96});
    }
    parts->list.Begin(screen);
    parts->list.Add(parts->mesh, {.clip = screen});
    parts->list.Finish();
    const Vec2 size = BenchDriverOptions().launch.screenSize;
    return [parts, width = static_cast<int>(size.x), height = static_cast<int>(size.y)] {
        Painter::PaintOffscreen(parts->list, width, height, Color::Black());
    };
}

DriverOptions BenchDriverOptions() {
    DriverOptions options;
    int width = 0, height = 0;
    if (const char* size = std::getenv("BENCH_SIZE"); size && std::sscanf(size, "%dx%d", &width, &height) == 2) {
        if (width > 0 && height > 0)
            options.launch.screenSize = {static_cast<float>(width), static_cast<float>(height)};
    }
    return options;
}

std::string Drag(Vec2 from, Vec2 to) {
    const Stage& stage = Stage::Current();
    const auto pixel = [&](Vec2 units) {
        const Vec2 at = stage.ScreenSize() / 2 + units * stage.PixelsPerUnit();
        return fmt::format("{:.0f} {:.0f}", at.x, stage.ScreenSize().y - at.y);
    };
    return fmt::format("drag {} {}", pixel(from), pixel(to));
}

double MiddleOf(std::vector<double> values) {
    if (values.empty()) return 0;
    std::ranges::nth_element(values, values.begin() + std::ssize(values) / 2);
    return values[values.size() / 2];
}

int PlayedApart() {
    const char* play = std::getenv("QUAYSIDE_PLAY");
    return play ? std::atoi(play) : -1;
}

void TellFrames(const std::string& name, const std::vector<double>& ratios) {
    std::string line = "frames " + name;
    for (const double ratio : ratios) line += fmt::format(" {:.4f}", ratio);
    fmt::print("{}\n", line);
}

std::vector<Figures> PlayApart(const std::string& name, int count, std::vector<FrameRatios>* frames) {
    const char* describe = std::getenv("BENCH_WORST");
    const std::string described = describe ? describe : "";
    std::vector<Figures> plays;
    for (int play = 0; play < count; ++play) {
        if (describe) setenv("BENCH_WORST", fmt::format("{}.{}", described, play).c_str(), 1);
        // The shell's parent is this process; the name is a benchmark's, which has no character that the shell reads.
        FILE* child =
            popen(fmt::format("QUAYSIDE_PLAY={} /proc/$PPID/exe --benchmark_filter='^{}/'", play, name).c_str(), "r");
        if (describe) setenv("BENCH_WORST", described.c_str(), 1);
        if (!child) return {};
        Figures figures;
        FrameRatios told;
        std::string text;
        for (std::array<char, 4096> chunk{}; std::fgets(chunk.data(), chunk.size(), child);) {
            text += chunk.data();
            if (text.back() != '\n' && !std::feof(child)) continue;
            std::array<char, 256> figure{}, unit{};
            double value = 0;
            if (text.starts_with("frames ")) {
                std::istringstream words(text.substr(7));
                std::string moment;
                words >> moment;
                std::vector<double>& ratios = told.frames[moment];
                ratios.clear();
                for (double ratio = 0; words >> ratio;) ratios.push_back(ratio);
            } else if (std::sscanf(text.c_str(), "%255s %lf %255s", figure.data(), &value, unit.data()) == 3) {
                figures[figure.data()] = {value, unit.data()};
            }
            text.clear();
        }
        if (pclose(child) != 0 || figures.empty()) return {};
        plays.push_back(std::move(figures));
        if (frames) frames->push_back(std::move(told));
    }
    return plays;
}

Middle MiddlePlay(const std::vector<Figures>& plays, const std::string& prefix,
                  const std::vector<std::string>& others) {
    Middle middle;
    if (plays.empty()) return middle;
    const auto value = [](const Figures& figures, const std::string& name) {
        const auto found = figures.find(name);
        return found == figures.end() ? 0.0 : found->second.value;
    };
    std::vector<std::pair<double, int>> ratios;
    for (int play = 0; play < std::ssize(plays); ++play)
        ratios.emplace_back(value(plays[play], prefix + "_frame_ratio"), play);
    std::ranges::nth_element(ratios, ratios.begin() + std::ssize(ratios) / 2);
    middle.play = ratios[ratios.size() / 2].second;
    for (const auto& [name, figure] : plays[middle.play]) {
        if (!name.starts_with(prefix + "_") ||
            std::ranges::any_of(others, [&](const std::string& other) { return name.starts_with(other); }))
            continue;
        std::vector<double> values;
        for (const Figures& play : plays) values.push_back(value(play, name));
        Figure& told = middle.figures[name] = figure;
        if (name.find("_worst_") != std::string::npos) continue;
        if (name.ends_with("draw_calls") || name.find("pages_read") != std::string::npos) {
            told.value = std::ranges::max(values);
        } else {
            told.value = MiddleOf(std::move(values));
        }
    }
    return middle;
}

void CountFramesAtTheirMiddle(Middle& middle, const std::vector<FrameRatios>& plays, const std::string& name) {
    // The frame, its best in the later rounds and its first measure alike. A play that did not measure a frame, or
    // where it counts at neither measure (0), has no say in its middle; where its first measure did no first work (0),
    // that counts, so that a frame is cold only where most plays found it so.
    for (const std::string what : {"", "_warm", "_cold"}) {
        std::vector<const std::vector<double>*> told;
        for (const FrameRatios& play : plays) {
            if (const auto found = play.frames.find(name + what); found != play.frames.end())
                told.push_back(&found->second);
        }
        if (told.empty()) continue;
        double worst = 0;
        int at = 0;
        for (std::size_t frame = 0;; ++frame) {
            std::vector<double> measures;
            bool beyond = true;
            for (const std::vector<double>* ratios : told) {
                if (frame >= ratios->size()) continue;
                beyond = false;
                if ((*ratios)[frame] > 0 || what == "_cold") measures.push_back((*ratios)[frame]);
            }
            if (beyond) break;
            const double ratio = MiddleOf(std::move(measures));
            if (ratio > worst) worst = ratio, at = static_cast<int>(frame);
        }
        Figure& ratio = middle.figures[name + what + "_frame_ratio"];
        if (what.empty()) {
            middle.figures[name + "_worst_single_frame_ratio"] = ratio;
            middle.figures[name + "_heaviest_frame"] = {static_cast<double>(at), "count"};
        }
        ratio = {worst, "x"};
    }
}

void Report(benchmark::State& state, const Figures& figures) {
    for (const auto& [name, figure] : figures)
        state.counters[figure.unit == "count" ? name : name + " " + figure.unit] = figure.value;
}

void KeepDescribed(int play, const std::string& name, const std::string& as) {
    const char* file = std::getenv("BENCH_WORST");
    if (!file) return;
    std::ifstream described(fmt::format("{}.{}.{}", file, play, name));
    if (described) std::ofstream(fmt::format("{}.{}", file, as.empty() ? name : as)) << described.rdbuf();
}

double BareFrameMilliseconds() {
    if (!GraphicsDevice::Acquire()) return 0;
    return MedianMilliseconds(BareFrame());
}

double ThreadCpuMilliseconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1000 + static_cast<double>(now.tv_nsec) / 1e6;
}

FrameStart StartFrame() {
    // BENCH_PAGES=1 tells, for each frame, how many screens of pixels each page was sampled for, and what the pages
    // hold on the device (resident, in blocks, in four bytes a pixel; MB).
    if (std::getenv("BENCH_PAGES")) {
        Texture::CountSamples(true);
        Texture::TakeSampled();
    }
    return {.at = std::chrono::steady_clock::now(),
            .cpuMs = ThreadCpuMilliseconds(),
            .filesRead = Texture::FilesRead(),
            .bytesWritten = Texture::BytesWritten(),
            .bytesUploaded = Texture::BytesUploaded(),
            .targetsMade = Texture::TargetsMade(),
            .waysMade = Painter::WaysMade()};
}

FrameMeasure MeasureFrame(Driver& driver, const std::function<void()>& bare, const std::function<bool()>& going) {
    const FrameStart start = StartFrame();
    driver.Step();
    if (going && !going()) return {};
    return FinishFrame(start, bare);
}

FrameMeasure FinishFrame(const FrameStart& start, const std::function<void()>& bare) {
    FrameMeasure frame;
    static const bool pages = std::getenv("BENCH_PAGES") != nullptr;
    const auto stepped = std::chrono::steady_clock::now();
    frame.stepCpuMs = ThreadCpuMilliseconds() - start.cpuMs;
    const std::optional<Renderer::Stats> stats = Renderer::DrawOffscreen();
    const auto drawn = std::chrono::steady_clock::now();
    // What the frame did, before the bare frames: the first of them writes its own texture, which is no work of the
    // frame's.
    frame.filesRead = Texture::FilesRead() - start.filesRead;
    frame.bytesWritten = Texture::BytesWritten() - start.bytesWritten;
    frame.bytesUploaded = Texture::BytesUploaded() - start.bytesUploaded;
    frame.targetsMade = Texture::TargetsMade() - start.targetsMade;
    frame.waysMade = Painter::WaysMade() - start.waysMade;
    // The reference is the median of three bare frames drawn one after the other just after it, so that one bare frame
    // that other work on the machine slowed or hurried does not move the ratio.
    std::array<double, 3> bareSeconds{};
    for (double& seconds : bareSeconds) {
        const auto from = std::chrono::steady_clock::now();
        bare();
        seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - from).count();
    }
    std::ranges::sort(bareSeconds);
    const double bareTime = bareSeconds[1];
    frame.ratio = std::chrono::duration<double>(drawn - start.at).count() / std::max(bareTime, 1e-9);
    const auto ms = [](auto from, auto to) { return std::chrono::duration<double, std::milli>(to - from).count(); };
    frame.stepMs = ms(start.at, stepped);
    frame.drawMs = ms(stepped, drawn);
    frame.bareMs = bareTime * 1000;
    if (stats) {
        frame.drawCalls = stats->drawCalls;
        frame.cost = Renderer::LastCost();
    }
    if (pages && stats) {
        const double screen = static_cast<double>(Stage::Current().ScreenSize().x) * Stage::Current().ScreenSize().y;
        std::string line = fmt::format("pages {:.2f} paint {:.2f}:", frame.ratio, frame.cost.paintMs);
        double resident = 0, blocks = 0, rgba = 0;
        for (const Texture::SampledPage& page : Texture::TakeSampled()) {
            resident += page.resident / 1e6, blocks += page.asBlocks / 1e6, rgba += page.asPixels / 1e6;
            if (page.pixels > 0)
                line += fmt::format(" {} {:.2f} ({:.1f}/{:.1f}/{:.1f})", page.name, page.pixels / screen,
                                    page.resident / 1e6, page.asBlocks / 1e6, page.asPixels / 1e6);
        }
        fmt::print(stderr, "{} | all {:.1f}/{:.1f}/{:.1f}\n", line, resident, blocks, rgba);
    }
    // BENCH_FRAMES=1 tells each frame on the standard error.
    if (std::getenv("BENCH_FRAMES")) {
        fmt::print(stderr,
                   "frame {:.2f} step {:.2f} batch {:.2f} repaint {:.2f} paint {:.2f} bare {:.2f} filled {:.2f} "
                   "blended {:.2f} repainted {:.3f} patched {:.3f} made {} calls {} step_cpu {:.2f} ways {} read {} "
                   "written {} targets {} meshes {}\n",
                   frame.ratio, frame.stepMs, frame.cost.batchMs, frame.cost.repaintMs, frame.cost.paintMs,
                   frame.bareMs, frame.cost.filled, frame.cost.blended, frame.cost.repainted, frame.cost.patched,
                   frame.cost.keptMade, frame.drawCalls, frame.stepCpuMs, frame.waysMade, frame.filesRead,
                   frame.bytesWritten, frame.targetsMade, frame.cost.meshesBuilt);
    }
    return frame;
}

void LaterFrames::Add(const FrameMeasure& frame) {
    mostStepCpuMs = std::max(mostStepCpuMs, frame.stepCpuMs);
    mostMeshesBuilt = std::max(mostMeshesBuilt, frame.cost.meshesBuilt);
    mostDrawCalls = std::max(mostDrawCalls, frame.drawCalls);
    mostFilled = std::max(mostFilled, frame.cost.filled);
}

void LaterFrames::Add(const LaterFrames& others) {
    mostStepCpuMs = std::max(mostStepCpuMs, others.mostStepCpuMs);
    mostMeshesBuilt = std::max(mostMeshesBuilt, others.mostMeshesBuilt);
    mostDrawCalls = std::max(mostDrawCalls, others.mostDrawCalls);
    mostFilled = std::max(mostFilled, others.mostFilled);
}

bool DidFirstWork(const FrameMeasure& first, const FrameMeasure& later, const LaterFrames& most) {
    // What the engine tells of work done once. A page read ahead goes up over some frames, of which only the first
    // reads it: the others send its rows.
    if (first.bytesWritten > later.bytesWritten || first.filesRead > later.filesRead ||
        first.bytesUploaded > later.bytesUploaded || first.targetsMade > later.targetsMade ||
        first.waysMade > later.waysMade)
        return true;
    // The kept picture of the screen brought up to date where the later rounds found it so, as when what changed under
    // a press has made it more out of date than a later press finds it. Small parts of it, such as a counter that came
    // to rest, are painted again in one frame or the next as timers fall.
    constexpr float kRepaintedAlike = 0.05f;
    if (first.cost.repainted > later.cost.repainted + kRepaintedAlike ||
        (first.cost.keptMade && !later.cost.keptMade) || (first.cost.layerMade && !later.cost.layerMade))
        return true;
    // More drawn than the later rounds drew there or beside it, as a window drawn whole where the later openings
    // draw it from a picture kept of it: the draw calls and the area filled are the same from round to round where
    // nothing else differs.
    constexpr float kFilledAlike = 0.05f;
    if (first.drawCalls > most.mostDrawCalls || first.cost.filled > most.mostFilled + kFilledAlike) return true;
    // The game's own work done once, whatever it is, by the processor time of its step: on the clock, a step that
    // waited for other work on a busy machine took a millisecond or two more now and then.
    constexpr double kStepAlikeMs = 0.3, kStepAlikeShare = 0.5;
    if (first.stepCpuMs > most.mostStepCpuMs + std::max(kStepAlikeMs, most.mostStepCpuMs * kStepAlikeShare))
        return true;
    // Meshes are built again as labels change, as a town's timers do each second in one frame of a round or another:
    // ten or so more than the later rounds built there, where those built some twenty. Meshes built for what is new
    // in the first round are many more than the later rounds build there.
    constexpr int kMeshesAlike = 10;
    return first.cost.meshesBuilt > 2 * most.mostMeshesBuilt + kMeshesAlike;
}

void KeepWorst(FrameMeasure& worst, const FrameMeasure& frame) {
    if (frame.ratio <= worst.ratio) return;
    worst = frame;
    // BENCH_WORST=FILE keeps what the worst frame so far was made of.
    if (const char* file = std::getenv("BENCH_WORST")) std::ofstream(file) << Renderer::DescribeLast();
}

void ReportFrame(benchmark::State& state, const std::string& name, const FrameMeasure& frame) {
    const std::string worst = name + "_worst_";
    state.counters[worst + "step ms"] = frame.stepMs;
    state.counters[worst + "step_cpu ms"] = frame.stepCpuMs;
    state.counters[worst + "draw ms"] = frame.drawMs;
    state.counters[worst + "bare ms"] = frame.bareMs;
    state.counters[worst + "batch ms"] = frame.cost.batchMs;
    state.counters[worst + "repaint ms"] = frame.cost.repaintMs;
    state.counters[worst + "paint ms"] = frame.cost.paintMs;
    state.counters[worst + "filled screens"] = frame.cost.filled;
    state.counters[worst + "blended screens"] = frame.cost.blended;
    state.counters[worst + "repainted screens"] = frame.cost.repainted;
    state.counters[worst + "patched screens"] = frame.cost.patched;
    state.counters[worst + "shaded screens"] = frame.cost.shaded;
    state.counters[worst + "shrunk screens"] = frame.cost.shrunk;
    state.counters[worst + "on_pixels screens"] = frame.cost.onPixels;
    state.counters[worst + "written kB"] = static_cast<double>(frame.bytesWritten) / 1024;
    state.counters[worst + "uploaded kB"] = static_cast<double>(frame.bytesUploaded) / 1024;
    state.counters[worst + "pictures_made"] = static_cast<double>(frame.targetsMade);
    state.counters[worst + "ways_made"] = static_cast<double>(frame.waysMade);
    state.counters[worst + "meshes_built"] = frame.cost.meshesBuilt;
    state.counters[worst + "files_read"] = static_cast<double>(frame.filesRead);
    state.counters[worst + "kept_made"] = frame.cost.keptMade;
    state.counters[worst + "kept_given_up"] = frame.cost.keptGivenUp;
    state.counters[worst + "draw_calls"] = frame.drawCalls;
}

double FrameOverBare(Driver& driver, const std::function<void()>& bare, int* drawCalls,
                     const std::function<bool()>& going) {
    const FrameMeasure frame = MeasureFrame(driver, bare, going);
    if (drawCalls) *drawCalls = frame.drawCalls;
    return frame.ratio;
}

double MedianRatio(const std::function<void()>& call, const std::function<void()>& reference, int rounds) {
    const auto milliseconds = [](const std::function<void()>& timed) {
        const auto start = std::chrono::steady_clock::now();
        timed();
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    };
    for (int i = 0; i < 10; ++i) call(), reference();
    std::vector<double> ratios(rounds);
    for (double& ratio : ratios) {
        const double time = milliseconds(call);
        ratio = time / std::max(milliseconds(reference), 1e-6);
    }
    std::ranges::sort(ratios);
    return ratios[ratios.size() / 2];
}

namespace {

/// A figure of this process's memory, in megabytes, by its name in /proc/self/status.
double StatusMegabytes(std::string_view name) {
    std::ifstream status("/proc/self/status");
    double kilobytes = 0;
    for (std::string word; status >> word;) {
        if (word == name) status >> kilobytes;
    }
    return kilobytes / 1024;
}

}  // namespace

double PeakMegabytes() {
    return StatusMegabytes("VmHWM:");
}

double ResidentMegabytes() {
    return StatusMegabytes("VmRSS:");
}

double BareProcessMegabytes() {
    // The shell's parent is this process.
    FILE* child = popen("QUAYSIDE_BARE=1 /proc/$PPID/exe --benchmark_filter=^bare_process", "r");
    if (!child) return 0;
    double megabytes = 0;
    if (std::fscanf(child, "bare_process_mb %lf", &megabytes) != 1) megabytes = 0;
    pclose(child);
    return megabytes;
}

namespace {

void bare_process(benchmark::State& state) {
    for (auto _ : state) {
        const bool isChild = std::getenv("QUAYSIDE_BARE");
        if (isChild) BareFrameMilliseconds();
        state.counters["bare_process_mb MB"] = isChild ? PeakMegabytes() : BareProcessMegabytes();
    }
}
BENCHMARK(bare_process)->Iterations(1);

// As busy as a full board, with pieces from several pages and text between them.
constexpr std::string_view kCrowdedScreen = R"(
<Image anchor="fill" color="#9fdcf7">
  <Row pos="0 570" spacing="10"><Repeat count="4">
    <Image sprite="counter" size="160 56"><Image sprite="badge" anchor="left"/><Label text="12{n}" style="number"/></Image>
  </Repeat></Row>
  <Row pos="0 450" spacing="10"><Repeat each="hero,guest_01,guest_09">
    <Image sprite="card" size="220 150">
      <Image sprite="{item}" size="110" anchor="left"/><Image sprite="cake_05" anchor="right"/>
      <Label text="Order {n}" style="small" anchor="bottom" size="200 30"/>
    </Image>
  </Repeat></Row>
  <Image sprite="panel_wood" pos="0 -70" size="704 896">
    <Grid cell="96 96" spacing="0" columns="7"><Repeat count="9">
      <Repeat each="award_02,bread_03,cake_07,chest_01_open,bird_04,boat_05,cauldron_03">
        <Image sprite="round_small" color="#f3dcb4">
          <Image sprite="{item}" size="88"/><Label text="{n}" style="count" anchor="bottom-right" size="30"/>
        </Image>
      </Repeat>
    </Repeat></Grid>
  </Image>
  <Image sprite="card" anchor="bottom" size="700 110"><Label text="Merge two alike to make a better one." size="600 80"/></Image>
</Image>)";

void drawing(benchmark::State& state) {
    for (auto _ : state) {
        Stage stage;
        const double bare = BareFrameMilliseconds();
        if (bare == 0) return state.SkipWithError("there is no graphics device");
        Screens::InstantiateText(kCrowdedScreen);
        const auto frame = [&] {
            stage.Step(1.f / 60);
            Renderer::DrawOffscreen();
        };
        const auto start = std::chrono::steady_clock::now();
        frame();
        const std::chrono::duration<double, std::milli> first = std::chrono::steady_clock::now() - start;
        state.counters["crowded_first_frame_ms ms"] = first.count();
        state.counters["bare_frame_ms ms"] = bare;
        state.counters["crowded_frame_ratio x"] = MedianRatio(frame, BareFrame());
        state.counters["crowded_batching_ms ms"] = MedianMilliseconds(Renderer::Prepare);
        state.counters["crowded_draw_calls"] = Renderer::Prepare().drawCalls;

        const int64_t before = AllocationCount();
        frame();
        const int64_t allocations = AllocationCount() - before;
        state.counters["drawn_frame_allocations"] = static_cast<double>(allocations);
    }
}
BENCHMARK(drawing)->Iterations(1);

}  // namespace
