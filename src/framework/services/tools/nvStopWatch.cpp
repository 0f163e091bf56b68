#include "framework/services/tools/nvStopWatch.h"

#include <chrono>
#include <optional>

#include "engine/core/Log.h"

namespace {

using Clock = std::chrono::steady_clock;

std::optional<Clock::time_point> startedAt;

}  // namespace

void nvStopWatch::Start() {
    if (!startedAt) startedAt = Clock::now();
}

float nvStopWatch::StopLog(std::string_view what) {
    const Clock::time_point now = Clock::now();
    const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(now - startedAt.value_or(now)).count();
    Log::Info("@@@ {0}: {1} ms", what, elapsed);
    startedAt = Clock::now();
    return static_cast<float>(elapsed);
}
