#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "driver/Driver.h"
#include "engine/io/Paths.h"
#include "engine/render/Renderer.h"

namespace benchmark {
class State;
}

/// The median time of a call, once it has warmed up.
double MedianMilliseconds(const std::function<void()>& call, int rounds = 200);

/// What a whole frame is measured against: one quad over the screen and 126 cell quads, as a 720x1280 board lays them
/// out, textured and blended, in one draw call and finished on the device, at the size of the screen that the game is
/// measured on (BENCH_SIZE). Needs a device.
std::function<void()> BareFrame();
/// The median time of the bare frame; 0 when there is no device.
double BareFrameMilliseconds();
/// The median of a call's time over the reference's, each round timing one after the other, so that other work on
/// the machine weighs on both alike.
double MedianRatio(const std::function<void()>& call, const std::function<void()>& reference, int rounds = 200);

/// One frame of play, stepped, drawn and finished on the device, over the median of three bare frames drawn just
/// after it, so that other work on the machine weighs on both alike. With `drawCalls`, the frame's draw calls go there.
/// 0, with nothing drawn, when `going` no longer holds after the step.
double FrameOverBare(Driver& driver, const std::function<void()>& bare, int* drawCalls = nullptr,
                     const std::function<bool()>& going = {});

/// One frame as `FrameOverBare` measures it, with what it was made of.
struct FrameMeasure {
    double ratio = 0;
    /// The game's step, the drawing and the bare frame after them (the median of three).
    double stepMs = 0, drawMs = 0, bareMs = 0;
    /// The processor time of this thread in the step: unlike its time on the clock, nothing that other work on the
    /// machine does while the thread waits to run counts in it.
    double stepCpuMs = 0;
    int drawCalls = 0;
    Renderer::Cost cost;
    /// Atlas pages read from their files in the frame.
    std::uint64_t filesRead = 0;
    /// Bytes of textures written by the game (text, pictures it makes) that went to the device in the frame.
    std::uint64_t bytesWritten = 0;
    /// Bytes of pages read ahead that went up to the device in the frame, a part of each in the frames after the one
    /// that read it (`filesRead`).
    std::uint64_t bytesUploaded = 0;
    /// Pictures painted into that took their memory on the device in the frame.
    std::uint64_t targetsMade = 0;
    /// Ways of drawing that the device made in the frame, ahead or as they were first drawn.
    std::uint64_t waysMade = 0;
};
FrameMeasure MeasureFrame(Driver& driver, const std::function<void()>& bare, const std::function<bool()>& going = {});
/// Where a frame's measure begins, taken just before its step: for a step that something else takes, such as the
/// driver's commands with `Driver::AfterStep`.
struct FrameStart {
    std::chrono::steady_clock::time_point at;
    double cpuMs = 0;
    std::uint64_t filesRead = 0, bytesWritten = 0, bytesUploaded = 0, targetsMade = 0, waysMade = 0;
};
FrameStart StartFrame();
/// The processor time of this thread so far.
double ThreadCpuMilliseconds();
/// The frame whose step has been taken since `start`, drawn, finished and measured now as `MeasureFrame` measures it.
FrameMeasure FinishFrame(const FrameStart& start, const std::function<void()>& bare);
/// The most that the same frame took in the rounds of a moment after the first: of the game's step (processor time),
/// of meshes built, of draw calls and of the area filled.
struct LaterFrames {
    double mostStepCpuMs = 0;
    int mostMeshesBuilt = 0;
    int mostDrawCalls = 0;
    /// In screens.
    float mostFilled = 0;
    void Add(const FrameMeasure& frame);
    void Add(const LaterFrames& others);
};
/// Whether a frame of a moment's first round did work that the same frame of the later rounds found done, which the
/// player meets the first time: by what the engine tells of it, it wrote more bytes of textures (glyphs, pictures the
/// game makes), read more pages, sent more of a page read ahead to the device (in the frames after the one that read
/// it, as it goes up a part a frame), took the device's memory for more pictures painted into (a window's first fade
/// layer, a screen's first kept picture), made more ways of drawing, painted the screen's kept picture again over more
/// than a twentieth of a screen more, or made it or a window's layer where the later one did not; or it drew more: more
/// draw calls than any of them made there, or a twentieth of a screen more than any of them filled (a window drawn
/// whole where the later openings draw it from a picture kept of it); or its step took more processor time than the
/// slowest of the later rounds' by more than their difference from round to round (0.3 ms, or half of it for a longer
/// step); or it built more than twice as many meshes as any of them, and ten more (the timers of a town that tick over
/// build ten or so more in one frame or another). Such a frame counts as the player first meets it; another is alike
/// the later ones, and its measure differs from theirs only by what other work on the machine took. `later` is the best
/// measure of the frame in the later rounds, `most` what they took at most in it, or in the frames beside it: what
/// comes on a timer, as a label that counts down, falls in one frame or the next from round to round.
bool DidFirstWork(const FrameMeasure& first, const FrameMeasure& later, const LaterFrames& most);
/// Keeps the worse of two frames.
void KeepWorst(FrameMeasure& worst, const FrameMeasure& frame);
/// Counters `NAME_worst_...` of what the frame was made of: the area filled and blended, and that of the kept picture
/// painted again, in screens; meshes built; pages read; whether the kept picture was painted whole or given up.
void ReportFrame(benchmark::State& state, const std::string& name, const FrameMeasure& frame);

/// The middle one of some figures (the higher middle of an even number); 0 of none.
double MiddleOf(std::vector<double> values);

/// A benchmark's figures as a process told them: the value and the unit of each, by name.
struct Figure {
    double value = 0;
    std::string unit;
};
using Figures = std::map<std::string, Figure>;
/// What each frame of a moment or a scroll counts at in one play, by the moment's name: its first measure where it did
/// first work and that is the worse, else its best in the later rounds; 0 for a frame that counts at neither.
struct FrameRatios {
    std::map<std::string, std::vector<double>> frames;
};
/// Which of `PlayApart`'s processes this one is, from 0; -1 in a process that was not started so.
int PlayedApart();
/// The benchmark `name` run in `count` processes of its own, one after the other, each told which it is by
/// `PlayedApart`: a game's singletons, pages and device last as long as its process does, so each plays as a player's
/// first game. The figures that each told, or none if one of them failed, and with `frames` what each told of its
/// frames (`TellFrames`). With BENCH_WORST=FILE, process K writes what it describes to FILE.K in place of FILE.
std::vector<Figures> PlayApart(const std::string& name, int count, std::vector<FrameRatios>* frames = nullptr);
/// Tells the process that started this one with `PlayApart` what each frame of the moment `name` counts at, which
/// `PlayApart` gives it in `frames`.
void TellFrames(const std::string& name, const std::vector<double>& ratios);
/// The figures named `prefix` and `_...` of several plays as one (those that begin with one of `others` left out):
/// what the worst frame was made of (`_worst_...`) from the play whose `_frame_ratio` is the middle one, the draw calls
/// and pages read the most of any play, and every other figure the middle one of the plays'. `play` is the play whose
/// worst frame is told.
struct Middle {
    Figures figures;
    int play = 0;
};
Middle MiddlePlay(const std::vector<Figures>& plays, const std::string& prefix,
                  const std::vector<std::string>& others = {});
/// Counts each frame of `name` at the middle of what it counted at in the plays that measured it, in place of the
/// play's own worst frame: every play meets the same frames, so one frame's measures side by side tell what it costs,
/// where the worst of a play's frames, some of them measured once, tells rather which one other work on the machine
/// spoilt most. `NAME_frame_ratio` becomes the worst of those middles and `NAME_heaviest_frame` that frame; the same is
/// done for `NAME_warm_frame_ratio` and `NAME_cold_frame_ratio` from the frames' best and first measures (`TellFrames`
/// of `NAME_warm` and `NAME_cold`). The middle play's own worst frame, which the `NAME_worst_...` figures describe,
/// stays as `NAME_worst_single_frame_ratio`.
void CountFramesAtTheirMiddle(Middle& middle, const std::vector<FrameRatios>& plays, const std::string& name);
/// Sets the counters of those figures, with their units.
void Report(benchmark::State& state, const Figures& figures);
/// With BENCH_WORST=FILE, copies what play `play` wrote to FILE.PLAY.NAME to FILE.AS (AS being NAME unless given).
void KeepDescribed(int play, const std::string& name, const std::string& as = {});

/// The most memory that this process has had resident.
double PeakMegabytes();
/// What this process has resident now.
double ResidentMegabytes();
/// The same for a fresh process that draws only the bare frame. 0 when that fails.
double BareProcessMegabytes();

/// The game's options for a benchmark: the screen is 720x1280 unless BENCH_SIZE gives another, such as 1080x2400.
DriverOptions BenchDriverOptions();

/// A drag given in design units from the middle of the screen, Y up, as a driver's `drag` in pixels of the screen
/// measured on, so that every screen size drags the same way over the same place.
std::string Drag(Vec2 from, Vec2 to);

/// Empty data and configuration folders while it lasts, so that no game is played on from another's save.
class FreshSave {
public:
    FreshSave() : m_data(Paths::Data()), m_config(Paths::Config()) {
        Paths::SetData(m_folder.Path() / "data");
        Paths::SetConfig(m_folder.Path() / "config");
    }
    ~FreshSave() {
        Paths::SetData(m_data);
        Paths::SetConfig(m_config);
    }
    FreshSave(const FreshSave&) = delete;
    FreshSave& operator=(const FreshSave&) = delete;

private:
    const TemporaryFolder m_folder;
    const std::filesystem::path m_data, m_config;
};
