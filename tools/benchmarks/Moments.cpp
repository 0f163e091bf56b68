#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <deque>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <regex>
#include <string>
#include <utility>
#include <vector>

#include "benchmarks/BareFrame.h"
#include "driver/Driver.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Stage.h"

namespace {

/// A moment played several times from `setUp`, which a fixed step makes alike. In the rounds after the first each
/// frame counts at its best, which other work on the machine spoils least. The first round is the player's first
/// meeting with the moment: a frame of it that did work which the later ones found done (`DidFirstWork`: text,
/// pages, pictures and ways of drawing made for a window the first time it opens, the screen's kept picture brought
/// up to date where a later round found it so, more drawn, a longer step of the game) counts as it was measured, where
/// it is the worse; its other frames are alike the later ones'. The frames of closing it, as the player closes it,
/// follow those measured and count alike. The moment is told at its worst frame so, with what it drew, and its draw
/// calls are the most of any frame.
struct Worst {
    double ratio = 0;
    /// The worst of the first round's frames that did first work (0 when none did), and the worst of the later
    /// rounds at their best.
    double cold = 0, warm = 0;
    int drawCalls = 0;
    int frame = 0;
    FrameMeasure at;
    /// With BENCH_WORST, the graphics of the best measurement of the worst frame.
    std::string drew;
    /// What each frame counts at (0 for one that counts at neither measure), and its best in the later rounds and its
    /// first measure where it did first work (0 where it has none), for `TellFrames`.
    std::vector<double> counted, warmFrames, coldFrames;
};

/// A drag's steps: the press, eight moves and the release.
constexpr int kDragFrames = 10;

/// The moment's first frames are the last `inputFrames` steps of `setUp`, those of the input that starts it (the
/// release of a tap, where a window opens or a flight sets off; a drag's every step, from the press to the release,
/// where a piece merges or a list is flung): each is measured as those after it are, over a bare frame drawn just
/// after it. `frames` more follow.
Worst Moment(Driver& driver, const std::string& setUp, int frames, const std::string& tearDown = {},
             int inputFrames = 1) {
    const std::function<void()> bare = BareFrame();
    const int measured = inputFrames + frames;
    std::vector<FrameMeasure> best(measured, FrameMeasure{.ratio = 1e9});
    std::vector<LaterFrames> most(measured);
    const bool describe = std::getenv("BENCH_WORST") != nullptr;
    std::vector<std::string> drew(describe ? measured : 0);
    Worst worst;
    std::vector<std::optional<FrameMeasure>> first(measured);
    std::vector<std::string> firstDrew(describe ? measured : 0);
    bool cold = true;
    const bool tell = std::getenv("BENCH_FRAMES") != nullptr;
    int round = 0;
    const auto take = [&](int frame, const FrameMeasure& played, std::string described) {
        // The frames of closing it follow those measured, as many as it takes.
        if (frame >= std::ssize(best)) {
            best.resize(frame + 1, FrameMeasure{.ratio = 1e9});
            most.resize(frame + 1);
            first.resize(frame + 1);
            if (describe) {
                drew.resize(frame + 1);
                firstDrew.resize(frame + 1);
            }
        }
        worst.drawCalls = std::max(worst.drawCalls, played.drawCalls);
        // BENCH_FRAMES=1 tells each frame measured, for finding out what makes one heavy.
        if (tell) {
            fmt::print(
                stderr,
                "round {} frame {}: {:.2f} step {:.2f} batch {:.2f} repaint {:.2f} paint {:.2f} bare {:.2f} "
                "filled {:.2f} repainted {:.2f} patched {:.2f} back {:.2f} calls {} meshes {} written {} ways {} "
                "step_cpu {:.2f}\n",
                round, frame, played.ratio, played.stepMs, played.cost.batchMs, played.cost.repaintMs,
                played.cost.paintMs, played.bareMs, played.cost.filled, played.cost.repainted, played.cost.patched,
                played.cost.copiedBack, played.drawCalls, played.cost.meshesBuilt, played.bytesWritten, played.waysMade,
                played.stepCpuMs);
        }
        if (cold) {
            first[frame] = played;
            if (describe) firstDrew[frame] = std::move(described);
            return;
        }
        most[frame].Add(played);
        if (played.ratio < best[frame].ratio) {
            best[frame] = played;
            if (describe) drew[frame] = std::move(described);
        }
    };
    for (; round < 5; ++round) {
        cold = round == 0;
        // What leads up to the moment is drawn too, as the player sees it, so that it starts from what the screen has
        // kept of the frames before; each of its steps is measured, and the last of them kept.
        std::deque<std::pair<FrameMeasure, std::string>> input;
        FrameStart start = StartFrame();
        driver.AfterStep = [&] {
            const FrameMeasure played = FinishFrame(start, bare);
            input.emplace_back(played, describe ? Renderer::DescribeLast() : std::string());
            if (std::ssize(input) > inputFrames) input.pop_front();
            start = StartFrame();
        };
        try {
            driver.Run(setUp);
        } catch (...) {
            driver.AfterStep = nullptr;
            throw;
        }
        driver.AfterStep = nullptr;
        // A set-up that took fewer steps leaves the first frames unmeasured in this round.
        const int missing = inputFrames - static_cast<int>(std::ssize(input));
        for (int step = 0; step < std::ssize(input); ++step)
            take(missing + step, input[step].first, std::move(input[step].second));
        for (int frame = inputFrames; frame < measured; ++frame) {
            const FrameMeasure played = MeasureFrame(driver, bare);
            take(frame, played, describe ? Renderer::DescribeLast() : std::string());
        }
        // Closing the moment is drawn as the player sees it, and its frames count as those of the moment do: they
        // follow its measured frames.
        int closing = 0;
        start = StartFrame();
        driver.AfterStep = [&] {
            const FrameMeasure played = FinishFrame(start, bare);
            take(measured + closing++, played, describe ? Renderer::DescribeLast() : std::string());
            start = StartFrame();
        };
        if (!tearDown.empty()) driver.Run(tearDown);
        driver.AfterStep = nullptr;
    }
    worst.ratio = -1;
    worst.counted.assign(best.size(), 0);
    worst.warmFrames.assign(best.size(), 0);
    worst.coldFrames.assign(best.size(), 0);
    for (int frame = 0; frame < std::ssize(best); ++frame) {
        // A frame that no later round reached (a set-up that took fewer steps) has no warm measure.
        const bool warm = best[frame].ratio != 1e9;
        if (warm) worst.warm = std::max(worst.warm, best[frame].ratio);
        if (warm) worst.warmFrames[frame] = best[frame].ratio;
        // The later rounds' most in the frames beside it too: what comes on a timer falls a frame sooner or later.
        LaterFrames around = most[frame];
        if (frame > 0) around.Add(most[frame - 1]);
        if (frame + 1 < std::ssize(most)) around.Add(most[frame + 1]);
        const bool firstWork = first[frame] && (!warm || DidFirstWork(*first[frame], best[frame], around));
        if (firstWork) worst.cold = std::max(worst.cold, first[frame]->ratio);
        if (firstWork) worst.coldFrames[frame] = first[frame]->ratio;
        const bool takesFirst = firstWork && (!warm || first[frame]->ratio > best[frame].ratio);
        if (!takesFirst && !warm) continue;
        const FrameMeasure& counted = takesFirst ? *first[frame] : best[frame];
        worst.counted[frame] = counted.ratio;
        if (counted.ratio <= worst.ratio) continue;
        worst.ratio = counted.ratio;
        worst.frame = frame;
        worst.at = counted;
        if (describe) worst.drew = takesFirst ? firstDrew[frame] : drew[frame];
    }
    worst.ratio = std::max(worst.ratio, 0.0);
    return worst;
}

/// The moments as a player at level 20 meets them, each played five times from the same board (`Moment`), in a game
/// of their own: what each moment's worst frame was, by name.
using Played = std::map<std::string, Worst>;
Played PlayMoments() {
    Played played;
    Driver driver(BenchDriverOptions());
    const auto report = [&](const std::string& name, const Worst& worst) { played[name] = worst; };
    // BENCH_MOMENTS=PATTERN plays only the moments whose names it matches, for a quicker look.
    const char* only = std::getenv("BENCH_MOMENTS");
    const auto play = [&](const std::string& name, const std::string& setUp, int frames,
                          const std::string& tearDown = {}, int inputFrames = 1) {
        if (only && !std::regex_search(name, std::regex(only))) return Worst{};
        return Moment(driver, setUp, frames, tearDown, inputFrames);
    };
    // A board as a player has it at level 20, with what the bot's taps and drags have left there.
    driver.Run("skip-intro\nbot 20\nwait 5");
    driver.Run("give diamond 200\nspend-energy 70\nwait 2\ndismiss-popups");
    // The board opens and stands for two seconds, drawn, as the player sees it before the first moment: what the
    // renderer does ahead in the frames from the start on is done by then, as it is for a player.
    driver.AfterStep = [] { Renderer::DrawOffscreen(); };
    driver.Run("open Merge\nwait 2");
    driver.AfterStep = nullptr;

    // A played board: its hint and its pieces' own motion.
    report("played_board", play("played_board", "wait 1", 120));
    // On the played board, five pieces in a row of cells open from the start, in place of what stood there:
    // from the press on the first piece, through the drag, to the combo's end.
    report("merge_combo", play("merge_combo", "put 29 bread_02,bread_02,bread_02,bread_02,bread_02\ndrag-cell 29 30",
                               60, {}, kDragFrames));
    // The shops over the board, from the tap that opens them.
    report("energy_shop", play("energy_shop", "tap Merge/TopBar/energy/plus", 90, "back\nwait 1\ndismiss-popups"));
    report("diamond_shop", play("diamond_shop", "tap Merge/TopBar/diamond/plus", 90, "back\nwait 1\ndismiss-popups"));

    // The board's own book, the plain pages of every chain, from the tap that opens it; then, open, flung.
    report("board_book_open", play("board_book_open", "tap Merge/Book", 60, "back\nwait 1"));
    report("board_book_fling",
           play("board_book_fling", "tap Merge/Book\nwait-for Book 3\nwait 1\n" + Drag({0, -360}, {0, 340}), 90,
                "back\nwait 1", kDragFrames));

    // The item book, from the tap that opens it; then, open, flung from the press on. The town stands drawn for
    // three seconds first, as the board does before its moments: a player never taps in its first frame.
    driver.AfterStep = [] { Renderer::DrawOffscreen(); };
    driver.Run("town\nwait 3\ndismiss-popups");
    driver.AfterStep = nullptr;
    report("book_open", play("book_open", "tap Book", 60, "back\nwait 1"));
    report("book_fling", play("book_fling", "tap Book\nwait-for Book2\nwait 1\n" + Drag({0, -360}, {0, 340}), 90,
                              "back\nwait 1", kDragFrames));

    // A large reward's flight, from the tap that sends it until its last icon has landed and the counters have
    // counted up: 300 icons, as many as the counters fly at most (gold ten, energy and diamonds fifty each) and a
    // star each for the rest.
    report("ceremony", play("ceremony",
                            "reward gold=3000,energy=300,diamond=300,star=190 congrats\nwait 1.9\n"
                            "tap TouchToCollect",
                            180, "collect-rewards\nwait 1"));
    return played;
}

/// How many games the moments are played in, each in a process of its own. The first round of a moment is measured
/// once in a game, and other work on the machine spoils such a measure now and then by far more than what the frame
/// does; every game meets the same work, so the game in the middle tells it, and one that other work spoilt does not.
constexpr int kGames = 3;

/// The moments played alike in each game.
constexpr std::array kMoments = {"played_board",     "merge_combo", "energy_shop", "diamond_shop", "board_book_open",
                                 "board_book_fling", "book_open",   "book_fling",  "ceremony"};

/// Of some moments' figures over the games, those of the one whose middle frame is the worst, told as `as`: its first
/// and later rounds' worst frames the worst of any of them, and its draw calls the most.
Figures Worst(const std::map<std::string, Middle>& middles, const std::vector<std::string>& names,
              const std::string& as) {
    const auto figure = [&](const std::string& name, const std::string& what) {
        const Figures& figures = middles.at(name).figures;
        const auto found = figures.find(name + what);
        return found == figures.end() ? 0.0 : found->second.value;
    };
    const std::string& worst =
        *std::ranges::max_element(names, {}, [&](const std::string& name) { return figure(name, "_frame_ratio"); });
    Figures told;
    for (const auto& [name, value] : middles.at(worst).figures) told[as + name.substr(worst.size())] = value;
    for (const char* what : {"_cold_frame_ratio", "_warm_frame_ratio", "_draw_calls"}) {
        for (const std::string& name : names)
            told[as + what].value = std::max(told[as + what].value, figure(name, what));
    }
    KeepDescribed(middles.at(worst).play, worst, as);
    return told;
}

void moments(benchmark::State& state) {
    for (auto _ : state) {
        if (BareFrameMilliseconds() == 0) return state.SkipWithError("there is no graphics device");
        if (PlayedApart() >= 0) {
            // One game, as the process that started this one asked for.
            for (const auto& [name, worst] : PlayMoments()) {
                state.counters[name + "_frame_ratio x"] = worst.ratio;
                // The first round's worst frame, and the later rounds' at their best.
                state.counters[name + "_cold_frame_ratio x"] = worst.cold;
                state.counters[name + "_warm_frame_ratio x"] = worst.warm;
                state.counters[name + "_draw_calls"] = worst.drawCalls;
                // What its worst frame was made of.
                state.counters[name + "_worst_frame"] = worst.frame;
                ReportFrame(state, name, worst.at);
                // BENCH_WORST=FILE writes what each moment's worst frame drew to FILE.NAME.
                if (const char* file = std::getenv("BENCH_WORST"))
                    std::ofstream(std::string(file) + "." + name) << worst.drew;
                TellFrames(name, worst.counted);
                TellFrames(name + "_warm", worst.warmFrames);
                TellFrames(name + "_cold", worst.coldFrames);
            }
            continue;
        }
        std::vector<FrameRatios> frames;
        const std::vector<Figures> games = PlayApart("moments", kGames, &frames);
        if (games.empty()) return state.SkipWithError("a game of the moments failed");
        std::map<std::string, Middle> middles;
        for (const std::string name : kMoments) {
            middles[name] = MiddlePlay(games, name);
            CountFramesAtTheirMiddle(middles[name], frames, name);
            Report(state, middles[name].figures);
            KeepDescribed(middles[name].play, name);
        }
        // The shops together, and the books together: the worse of the moments so.
        Report(state, Worst(middles, {"energy_shop", "diamond_shop"}, "popup"));
        Report(state, Worst(middles, {"book_open", "book_fling", "board_book_open", "board_book_fling"}, "book"));
        int mostDrawCalls = 0;
        for (const std::string name : kMoments) {
            const Figures& figures = middles[name].figures;
            if (const auto found = figures.find(name + "_draw_calls"); found != figures.end())
                mostDrawCalls = std::max(mostDrawCalls, static_cast<int>(found->second.value));
        }
        state.counters["max_draw_calls"] = mostDrawCalls;
    }
}
BENCHMARK(moments)->Iterations(1);

}  // namespace
