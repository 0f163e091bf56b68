#pragma once

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "benchmarks/BareFrame.h"
#include "engine/render/Renderer.h"

/// The frames of a moment played in several rounds, which a fixed step makes alike: each frame index counts at its
/// best of the rounds, which other work on the machine spoils least, and the moment at its worst frame so. With
/// BENCH_WORST=FILE, what the best measurement of that frame drew goes to FILE.NAME.
class BestFrames {
public:
    explicit BestFrames(std::string name) : name_(std::move(name)), describe_(std::getenv("BENCH_WORST") != nullptr) {}

    /// Frame `index` of a round; call it just after the frame is measured, so that its graphics can be described.
    void Take(size_t index, const FrameMeasure& frame) {
        if (index >= best_.size()) {
            best_.resize(index + 1, FrameMeasure{.ratio = 1e9});
            drew_.resize(describe_ ? index + 1 : 0);
        }
        mostDrawCalls_ = std::max(mostDrawCalls_, frame.drawCalls);
        if (frame.ratio >= best_[index].ratio) return;
        best_[index] = frame;
        if (describe_) drew_[index] = Renderer::DescribeLast();
    }

    /// The worst frame at its best, and writes what it drew with BENCH_WORST.
    FrameMeasure Worst() const {
        if (best_.empty()) return {};
        const auto at = std::ranges::max_element(best_, {}, &FrameMeasure::ratio);
        if (const char* file = std::getenv("BENCH_WORST"))
            std::ofstream(std::string(file) + "." + name_) << drew_[static_cast<size_t>(at - best_.begin())];
        return *at;
    }
    /// Which frame that is.
    int WorstIndex() const {
        if (best_.empty()) return 0;
        return static_cast<int>(std::ranges::max_element(best_, {}, &FrameMeasure::ratio) - best_.begin());
    }
    /// Each frame's best ratio, in order.
    std::vector<double> Ratios() const {
        std::vector<double> ratios;
        for (const FrameMeasure& frame : best_) ratios.push_back(frame.ratio);
        return ratios;
    }
    int MostDrawCalls() const { return mostDrawCalls_; }

private:
    std::string name_;
    bool describe_;
    std::vector<FrameMeasure> best_;
    std::vector<std::string> drew_;
    int mostDrawCalls_ = 0;
};
