#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "benchmarks/BareFrame.h"
#include "driver/Driver.h"
#include "engine/core/Format.h"
#include "engine/io/Paths.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/Stage.h"
#include "game/shell/Main/Main.h"
#include "game/town/Floors.h"
#include "game/town/uiLobby/uiLobby.h"

namespace {

constexpr int kFrames = 600;
constexpr int kRounds = 9;
/// The scrolls of a tower drawn: the player's first, and four more whose frames count at their best.
constexpr int kDrawnScrolls = 5;
/// The processes that the drawn scrolls are played in, each a fresh game: a frame of the player's first scroll is
/// measured once in each, and other work on the machine spoils such a measure now and then by far more than what the
/// frame does; every play meets the same work, so the play in the middle tells it, and one that other work spoilt does
/// not.
constexpr int kPlays = 3;
constexpr float kUnitsPerFrame = 20;

struct ScrollCost {
    double milliseconds = 0;
    int drawCalls = 0;
    /// The resident memory once the tower stands, before the scrolling.
    double residentMb = 0;
};

/// How far every tower is scrolled, whatever its height: from its top, where the player's floor is, down the height of
/// a tower of ten floors (to the street, on that one) and back. Towers of any height so play the same frames, and a
/// taller one costs more only if the floors out of view cost something.
constexpr int kScrolledFloors = 10;
// Three seconds of frames.
constexpr int kStandingFrames = 180;

/// A tower of that many finished and staffed floors, open in the town. With `drawn`, each frame of the opening is
/// drawn, as the player sees it.
Node& OpenTower(Driver& driver, int floors, bool drawn) {
    if (drawn) driver.AfterStep = [] { Renderer::DrawOffscreen(); };
    driver.Run(Format("skip-intro\nset ShopLv_floor {0}\nset ShopLv_step 1\nset ShopLv_exp 0\nstaff {1}\ntown\nwait 10",
                      floors + 1, floors));
    driver.AfterStep = nullptr;
    return *Main::LobbyUI()->GetShopGroup();
}

/// BENCH_TOWN_WITHOUT=PATTERN[,PATTERN...] leaves out of every frame of the scrolls the nodes that the patterns name
/// (as the driver finds them: "glow", "SafeArea", "Quay/guest_09"), to find out what they cost a frame: the figures are
/// then no longer the town's.
void LeaveOut(Driver& driver) {
    static const char* const without = std::getenv("BENCH_TOWN_WITHOUT");
    if (!without) return;
    const std::string_view patterns = without;
    for (std::size_t at = 0; at <= patterns.size();) {
        const std::size_t end = std::min(patterns.find(',', at), patterns.size());
        if (end > at) {
            for (const Ref<Node>& node : driver.FindAll(patterns.substr(at, end - at))) node->SetActive(false);
        }
        at = end + 1;
    }
}

/// Closes the notice of an event that the player's level starts, which comes over the taller tower while it scrolls, as
/// the player closes it: it is no cost of the tower, and would draw the one tower under a window and not the other.
/// Returns true, for `MeasureFrame`, which then draws the frame. `g_noticesClosed` counts the frames that had one.
int g_noticesClosed = 0;
bool CloseNotices(Driver& driver) {
    LeaveOut(driver);
    for (const Ref<Node>& notice : driver.FindAll("CollectEventStart")) {
        notice->SetActive(false);
        ++g_noticesClosed;
    }
    return true;
}

/// Where a scroll turns: the tower's position at its top end, and how far it goes down from there.
struct Span {
    float top = 0, reach = 0;
};

/// From the tower's top as far down as a tower of `kScrolledFloors` reaches, or with `atFoot` as far up from the
/// street; a lower tower the whole way.
Span ScrollSpan(const Node& tower, int floors, bool atFoot = false) {
    const float top = tower.Size().y - Stage::Current().CanvasSize().y;
    const Ref<Node> highest = tower.Find(Floors::Id(floors + 1)), lower = tower.Find(Floors::Id(kScrolledFloors + 1));
    const float lowerBy =
        highest && lower ? std::max(0.f, highest->AnchoredPosition().y - lower->AnchoredPosition().y) : 0;
    const float reach = std::max(top - lowerBy, kUnitsPerFrame);
    return {atFoot ? reach : top, reach};
}

/// Where the tower stands at a frame of the scroll: at the span's top on frame 0, down the span and back.
Vec2 ScrolledTo(const Span& span, int frame) {
    const float way = std::fmod(static_cast<float>(frame) * kUnitsPerFrame, 2 * span.reach);
    return {0, -span.top + span.reach - std::abs(way - span.reach)};
}

/// The same for a scroll that the player makes: from the span's low end on frame 0 up to its top and back. The town
/// opens at the street, so that a player meets the floors from below, each coming into view as the scroll reaches it;
/// none is brought into view from afar in one frame.
Vec2 ScrolledUpTo(const Span& span, int frame) {
    const float way = std::fmod(static_cast<float>(frame) * kUnitsPerFrame + span.reach, 2 * span.reach);
    return {0, -span.top + span.reach - std::abs(way - span.reach)};
}

/// The player's finger begins to scroll the tower, or it has come to rest after a scroll: the town hides its side
/// menus as the finger moves past its threshold and shows them again once the tower stands, as it does for the
/// player's drag, which the benchmark stands in for by placing the tower itself.
void BeginScroll() {
    Main::LobbyUI()->SetScroll(true);
}

/// A second: long enough for the menus to wait their moment and fade back in.
constexpr int kRestingFrames = 60;
/// The frame of a scroll in which the finger has moved past the threshold at which the town takes a drag for a
/// scroll (48 units), which the tower follows from the start.
constexpr int kFramesPastThreshold = 3;

/// The tower comes to rest where it is, and stands there, each frame stepped and drawn, until the menus that the
/// scroll hid are back: the player's pause between two scrolls.
void RestTower(Driver& driver) {
    Main::LobbyUI()->SetScroll(false);
    for (int frame = 0; frame < kRestingFrames; ++frame) {
        driver.Step();
        CloseNotices(driver);
        Renderer::DrawOffscreen();
    }
}

/// Takes the tower from where it stands to `to` at the pace of the scroll, each frame stepped and drawn, as the player
/// scrolls there from the street where the town opens, and lets it rest there.
void ScrollTowerTo(Driver& driver, Node& tower, Vec2 to) {
    if (tower.AnchoredPosition().y == to.y) return;
    BeginScroll();
    for (Vec2 at = tower.AnchoredPosition(); at.y != to.y;) {
        at.y = at.y > to.y ? std::max(to.y, at.y - kUnitsPerFrame) : std::min(to.y, at.y + kUnitsPerFrame);
        tower.SetAnchoredPosition(at);
        driver.Step();
        CloseNotices(driver);
        Renderer::DrawOffscreen();
    }
    RestTower(driver);
}

/// Scrolls up and down a tower of that many finished and staffed floors. A frame is a step and its draw list, and
/// the cost is the mean frame of the best round, which other work on the machine has spoilt least.
ScrollCost Scroll(int floors) {
    const FreshSave fresh;
    Driver driver(BenchDriverOptions());
    Node& tower = OpenTower(driver, floors, false);
    const Span span = ScrollSpan(tower, floors);

    ScrollCost cost{.milliseconds = 1e9, .residentMb = ResidentMegabytes()};
    for (int round = 0; round < kRounds; ++round) {
        const auto start = std::chrono::steady_clock::now();
        for (int frame = 0; frame < kFrames; ++frame) {
            tower.SetAnchoredPosition(ScrolledTo(span, frame));
            driver.Step();
            CloseNotices(driver);
            cost.drawCalls = std::max(cost.drawCalls, Renderer::Prepare().drawCalls);
        }
        const std::chrono::duration<double, std::milli> spent = std::chrono::steady_clock::now() - start;
        cost.milliseconds = std::min(cost.milliseconds, spent.count() / kFrames);
    }
    return cost;
}

/// The worst frame of a scroll up and down a tower, each step drawn and finished as the player sees it, over the bare
/// frames drawn just after it, and the most draw calls of a frame. In the four scrolls after the first each frame
/// counts at its best of them, as in the moments' rounds: with two, the worst of some four hundred frames hung on the
/// one that other work on the machine spoilt in both. The first scroll is the player's, which reads and makes what
/// comes into view for the first time: a frame of it that did such work (`DidFirstWork`, against the most that the
/// later scrolls took in it and beside it, as in the moments) counts as it was measured, where it is the worse.
struct DrawnCost {
    int drawCalls = 0;
    /// The worst frame, and what it drew.
    FrameMeasure worst;
    /// The worst of the first scroll's frames that did first work (0 when none did), and the worst of the four
    /// scrolls after it at their best.
    double cold = 0, warm = 0;
    /// The frames of the four scrolls after the first at their best, on the mean: far steadier from run to run than the
    /// worst of them, which hangs on the one frame that other work on the machine spoilt most, and so the figure to
    /// compare two builds by.
    double warmMean = 0;
    /// Atlas pages read during the first scroll, and during the four after it: pages that the budget gave up while
    /// the tower was being scrolled are read again.
    std::uint64_t pagesReadFirst = 0, pagesReadAgain = 0;
    /// What a frame of the scroll fills and blends on the mean, in screens, and its draw calls on the mean: the same
    /// from run to run.
    double meanFilled = 0, meanBlended = 0, meanDrawCalls = 0;
    /// With BENCH_WORST, the graphics of the best measurement of the worst frame.
    std::string drew;
    /// What each frame counts at, its best in the later scrolls, and its first measure where it did first work (0
    /// where it did none), for `TellFrames`.
    std::vector<double> counted, warmFrames, coldFrames;
};

DrawnCost DrawnScroll(int floors, bool atFoot = false) {
    const FreshSave fresh;
    Driver driver(BenchDriverOptions());
    // The town is drawn while it opens, as the player sees it, so that the first scroll reads only what comes into
    // view on the way.
    Node& tower = OpenTower(driver, floors, true);
    const Span span = ScrollSpan(tower, floors, atFoot);
    // Each scroll goes the whole span up and down again, so that the next starts where it ended, as a player's would.
    const int frames = static_cast<int>(std::ceil(2 * span.reach / kUnitsPerFrame));
    // The town opens at the street. A span that starts higher, as the taller tower's does, is reached by a scroll up
    // to it that is drawn but not counted: the floors on the way are those that the ten-floor tower and the taller
    // one's foot measure. It ends where each scroll ends, a frame's way short of where the next begins, and the tower
    // stands there as it does between scrolls: the first scroll starts as the later ones do.
    ScrollTowerTo(driver, tower, ScrolledUpTo(span, frames - 1));
    const std::function<void()> bare = BareFrame();
    std::vector<FrameMeasure> best(frames, FrameMeasure{.ratio = 1e9});
    std::vector<LaterFrames> most(frames);
    const bool describe = std::getenv("BENCH_WORST") != nullptr;
    std::vector<std::string> drew(describe ? frames : 0);
    DrawnCost cost;
    std::vector<FrameMeasure> first(frames);
    std::vector<std::string> firstDrew(describe ? frames : 0);
    for (int round = 0; round < kDrawnScrolls; ++round) {
        // Each scroll is the player's from a standing tower, whose menus go once the finger has moved past the
        // drag's threshold and come back once it stands again.
        for (int frame = 0; frame < frames; ++frame) {
            tower.SetAnchoredPosition(ScrolledUpTo(span, frame));
            FrameStart start = StartFrame();
            if (frame == kFramesPastThreshold) BeginScroll();
            driver.Step();
            // A notice is closed as the player's tap closes it; finding it takes a walk through the whole tree that
            // is the benchmark's own, and no frame of the game's, so its time is left out of the frame's, on the
            // clock and of the processor.
            const auto searching = std::chrono::steady_clock::now();
            const double searchingCpu = ThreadCpuMilliseconds();
            CloseNotices(driver);
            start.at += std::chrono::steady_clock::now() - searching;
            start.cpuMs += ThreadCpuMilliseconds() - searchingCpu;
            const FrameMeasure measured = FinishFrame(start, bare);
            (round == 0 ? cost.pagesReadFirst : cost.pagesReadAgain) += measured.filesRead;
            if (round == 0) {
                first[frame] = measured;
                if (describe) firstDrew[frame] = Renderer::DescribeLast();
            } else {
                most[frame].Add(measured);
                if (measured.ratio < best[frame].ratio) {
                    best[frame] = measured;
                    if (describe) drew[frame] = Renderer::DescribeLast();
                }
            }
            cost.drawCalls = std::max(cost.drawCalls, measured.drawCalls);
            if (round == 0) {
                cost.meanFilled += measured.cost.filled / frames;
                cost.meanBlended += measured.cost.blended / frames;
                cost.meanDrawCalls += static_cast<double>(measured.drawCalls) / frames;
            }
        }
        // Pages that the tower reads while it stands, as it reads the nearest floors' ahead, count with the scroll's.
        const std::uint64_t read = Texture::FilesRead();
        RestTower(driver);
        (round == 0 ? cost.pagesReadFirst : cost.pagesReadAgain) += Texture::FilesRead() - read;
    }
    cost.worst.ratio = -1;
    for (int frame = 0; frame < frames; ++frame) {
        cost.warm = std::max(cost.warm, best[frame].ratio);
        cost.warmMean += best[frame].ratio / frames;
        // The later scrolls' most in the frames beside it too, as in the moments: a floor's timers tick over in one
        // frame or the next from scroll to scroll.
        LaterFrames around = most[frame];
        if (frame > 0) around.Add(most[frame - 1]);
        if (frame + 1 < frames) around.Add(most[frame + 1]);
        const bool firstWork = DidFirstWork(first[frame], best[frame], around);
        if (firstWork) cost.cold = std::max(cost.cold, first[frame].ratio);
        cost.warmFrames.push_back(best[frame].ratio);
        cost.coldFrames.push_back(firstWork ? first[frame].ratio : 0);
        const bool takesFirst = firstWork && first[frame].ratio > best[frame].ratio;
        const FrameMeasure& counted = takesFirst ? first[frame] : best[frame];
        cost.counted.push_back(counted.ratio);
        if (counted.ratio <= cost.worst.ratio) continue;
        cost.worst = counted;
        if (describe) cost.drew = takesFirst ? firstDrew[frame] : drew[frame];
    }
    return cost;
}

/// The scrolls of a tower drawn, in a process that `town` started for them: each figure as the player meets it.
void ReportDrawnScrolls(benchmark::State& state) {
    const DrawnCost drawn = DrawnScroll(10), drawnTwenty = DrawnScroll(20), twentyAtFoot = DrawnScroll(20, true);
    state.counters["town_frame_ratio x"] = drawn.worst.ratio;
    // The first scroll's worst frame, and the four after it at their best.
    state.counters["town_cold_frame_ratio x"] = drawn.cold;
    state.counters["town_warm_frame_ratio x"] = drawn.warm;
    state.counters["town_warm_mean_frame_ratio x"] = drawn.warmMean;
    state.counters["town_draw_calls"] = drawn.drawCalls;
    // The most of a scroll is its busiest frame, which hangs on where the walking guests happen to stand; the mean
    // tells what the floors in view take.
    state.counters["town_mean_draw_calls"] = drawn.meanDrawCalls;
    ReportFrame(state, "town", drawn.worst);
    state.counters["town_mean_filled screens"] = drawn.meanFilled;
    state.counters["town_mean_blended screens"] = drawn.meanBlended;
    state.counters["town_20_floors_mean_filled screens"] = drawnTwenty.meanFilled;
    state.counters["town_20_floors_mean_blended screens"] = drawnTwenty.meanBlended;
    state.counters["town_20_floors_frame_ratio x"] = drawnTwenty.worst.ratio;
    state.counters["town_20_floors_warm_frame_ratio x"] = drawnTwenty.warm;
    state.counters["town_20_floors_warm_mean_frame_ratio x"] = drawnTwenty.warmMean;
    state.counters["town_20_floors_draw_calls"] = drawnTwenty.drawCalls;
    state.counters["town_20_floors_mean_draw_calls"] = drawnTwenty.meanDrawCalls;
    state.counters["town_pages_read_first_scroll"] = static_cast<double>(drawn.pagesReadFirst);
    state.counters["town_pages_read_again"] = static_cast<double>(drawn.pagesReadAgain);
    state.counters["town_20_floors_pages_read_first_scroll"] = static_cast<double>(drawnTwenty.pagesReadFirst);
    state.counters["town_20_floors_pages_read_again"] = static_cast<double>(drawnTwenty.pagesReadAgain);
    ReportFrame(state, "town_20_floors", drawnTwenty.worst);
    // The same tower scrolled over the floors that the ten-floor one has, from the street: the same pictures but
    // for the quay, which has a guest for each floor.
    state.counters["town_20_floors_foot_frame_ratio x"] = twentyAtFoot.worst.ratio;
    state.counters["town_20_floors_foot_draw_calls"] = twentyAtFoot.drawCalls;
    state.counters["town_20_floors_foot_mean_draw_calls"] = twentyAtFoot.meanDrawCalls;
    ReportFrame(state, "town_20_floors_foot", twentyAtFoot.worst);
    // Frames whose event notice was closed, in all the scrolls.
    state.counters["town_notices_closed"] = g_noticesClosed;
    for (const auto& [name, scrolls] :
         {std::pair{"town", &drawn}, {"town_20_floors", &drawnTwenty}, {"town_20_floors_foot", &twentyAtFoot}}) {
        TellFrames(name, scrolls->counted);
        TellFrames(std::string(name) + "_warm", scrolls->warmFrames);
        TellFrames(std::string(name) + "_cold", scrolls->coldFrames);
    }
    // BENCH_WORST=FILE writes what each worst frame drew to FILE.town, FILE.town_20_floors and
    // FILE.town_20_floors_foot.
    if (const char* file = std::getenv("BENCH_WORST")) {
        std::ofstream(std::string(file) + ".town") << drawn.drew;
        std::ofstream(std::string(file) + ".town_20_floors") << drawnTwenty.drew;
        std::ofstream(std::string(file) + ".town_20_floors_foot") << twentyAtFoot.drew;
    }
}

void town(benchmark::State& state) {
    for (auto _ : state) {
        // A process that this benchmark started draws the scrolls once, as a player's first game meets them.
        if (PlayedApart() >= 0) {
            if (BareFrameMilliseconds() == 0) return state.SkipWithError("there is no graphics device");
            ReportDrawnScrolls(state);
            continue;
        }
        const ScrollCost three = Scroll(3), ten = Scroll(10), twenty = Scroll(20);
        state.counters["town_scroll_3_floors_frame ms"] = three.milliseconds;
        state.counters["town_scroll_10_floors_frame ms"] = ten.milliseconds;
        state.counters["town_scroll_20_floors_frame ms"] = twenty.milliseconds;
        state.counters["town_scroll_10_floors_over_3 ratio"] = ten.milliseconds / three.milliseconds;
        state.counters["town_scroll_20_floors_over_10 ratio"] = twenty.milliseconds / ten.milliseconds;
        state.counters["town_scroll_draw_calls calls"] = std::max({three.drawCalls, ten.drawCalls, twenty.drawCalls});
        if (BareFrameMilliseconds() == 0) return state.SkipWithError("there is no graphics device");
        std::vector<FrameRatios> frames;
        const std::vector<Figures> plays = PlayApart("town", kPlays, &frames);
        if (plays.empty()) return state.SkipWithError("a town's scrolls failed");
        Middle tenDrawn = MiddlePlay(plays, "town", {"town_20_floors", "town_notices"}),
               twentyDrawn = MiddlePlay(plays, "town_20_floors", {"town_20_floors_foot"}),
               footDrawn = MiddlePlay(plays, "town_20_floors_foot");
        for (const auto& [middle, name] :
             {std::pair{&tenDrawn, "town"}, {&twentyDrawn, "town_20_floors"}, {&footDrawn, "town_20_floors_foot"}}) {
            CountFramesAtTheirMiddle(*middle, frames, name);
            Report(state, middle->figures);
            KeepDescribed(middle->play, name);
        }
        // The goal of draw calls holds for the ten-floor tower's scroll as it does for the moments: its most, under the
        // name that the moments' most has (`max_draw_calls`), so that the two are read together.
        if (const auto found = tenDrawn.figures.find("town_draw_calls"); found != tenDrawn.figures.end())
            state.counters["max_draw_calls_town"] = found->second.value;
        // Frames whose event notice was closed, in the scrolls of any of them at most.
        double noticesClosed = 0;
        for (const Figures& play : plays)
            if (const auto found = play.find("town_notices_closed"); found != play.end())
                noticesClosed = std::max(noticesClosed, found->second.value);
        state.counters["town_notices_closed"] = noticesClosed;
    }
}
BENCHMARK(town)->Iterations(1);

/// The resident memory once a tower of that many floors stands, each in a process of its own (tools/bench runs every
/// benchmark alone), so that neither tower carries what the other left; and, with a device, once the tower has been
/// drawn while it opens and scrolled from its top to the street and back, each frame drawn, and has stood for three
/// seconds: what the pages of the floors that came into view hold; and the peak of the process.
void town_resident(benchmark::State& state) {
    const int floors = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.counters[Format("town_resident_{0}_floors MB", floors)] = Scroll(floors).residentMb;
        if (BareFrameMilliseconds() == 0) continue;
        const FreshSave fresh;
        Driver driver(BenchDriverOptions());
        Node& tower = OpenTower(driver, floors, true);
        const Span whole{.top = tower.Size().y - Stage::Current().CanvasSize().y,
                         .reach = tower.Size().y - Stage::Current().CanvasSize().y};
        for (int frame = 0; frame * kUnitsPerFrame < 2 * whole.reach; ++frame) {
            tower.SetAnchoredPosition(ScrolledTo(whole, frame));
            driver.Step();
            CloseNotices(driver);
            Renderer::DrawOffscreen();
        }
        // The tower then stands, as it does once the finger lets go, so that the pages read ahead on the way back are
        // in place, the storage that far floors left has gone and the free room that the scroll left in the heaps
        // has gone back (two seconds after it stopped): what it holds, not what is on its way.
        // The frame that gives the room back is timed, stepped and drawn, beside the median of the others.
        const int givenBack = Texture::TimesRoomGivenBack();
        double givingBack = 0;
        std::vector<double> standing;
        for (int frame = 0; frame < kStandingFrames || (Texture::FilesWaiting() > 0 && frame < 20 * kStandingFrames);
             ++frame) {
            const auto start = std::chrono::steady_clock::now();
            driver.Step();
            CloseNotices(driver);
            Renderer::DrawOffscreen();
            const std::chrono::duration<double, std::milli> spent = std::chrono::steady_clock::now() - start;
            const bool gaveBack = Texture::TimesRoomGivenBack() != givenBack;
            if (gaveBack && givingBack == 0) {
                givingBack = spent.count();
            } else {
                standing.push_back(spent.count());
            }
        }
        std::ranges::sort(standing);
        state.counters[Format("town_resident_{0}_floors_giving_back_frame ms", floors)] = givingBack;
        state.counters[Format("town_resident_{0}_floors_standing_frame ms", floors)] = standing[standing.size() / 2];
        state.counters[Format("town_resident_{0}_floors_scrolled MB", floors)] = ResidentMegabytes();
        // The most of the whole process, the scroll and the moments after it included.
        state.counters[Format("town_resident_{0}_floors_scrolled_peak MB", floors)] = PeakMegabytes();
    }
}
BENCHMARK(town_resident)->Arg(10)->Arg(20)->Iterations(1);

}  // namespace
