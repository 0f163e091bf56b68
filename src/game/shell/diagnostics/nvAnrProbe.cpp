#include "game/shell/diagnostics/nvAnrProbe.h"

#include <chrono>

#include "engine/core/Log.h"
#include "engine/core/OrderedMap.h"

namespace {

using Clock = std::chrono::steady_clock;

struct Sum {
    double milliseconds = 0;
    int count = 0;
};

constexpr const char* TAG = "[ANRPROBE]";
OrderedMap<std::string, Clock::time_point> s_dicStart;
OrderedMap<std::string, Sum> s_dicSum;

}  // namespace

void nvAnrProbe::Begin(const std::string& sTag) {
    s_dicStart.Set(sTag, Clock::now());
}

void nvAnrProbe::End(const std::string& sTag) {
    const Clock::time_point* start = s_dicStart.Find(sTag);
    if (!start) return;
    Sum& sum = s_dicSum[sTag];
    sum.milliseconds += std::chrono::duration<double, std::milli>(Clock::now() - *start).count();
    ++sum.count;
    s_dicStart.Remove(sTag);
}

void nvAnrProbe::Flush(const std::string& sReason) {
    if (s_dicSum.empty()) return;
    std::string line = fmt::format("{} {}", TAG, sReason);
    for (const auto& [tag, sum] : s_dicSum) {
        line += fmt::format(" | {}={:.1f}ms", tag, sum.milliseconds);
        if (sum.count > 1) line += fmt::format("(x{})", sum.count);
    }
    s_dicSum.Clear();
    s_dicStart.Clear();
    Log::Warning("{}", line);
}
