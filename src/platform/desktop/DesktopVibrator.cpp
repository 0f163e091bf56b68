#include "platform/desktop/DesktopVibrator.h"

#include <fmt/ranges.h>
#include "engine/core/Log.h"
#include "platform/Platform.h"

PLATFORM_SERVICE(Vibrator, DesktopVibrator);

void DesktopVibrator::Buzz(int64_t milliseconds) {
    Report(fmt::format("buzz {}", milliseconds));
}

void DesktopVibrator::PlayPattern(const std::vector<int64_t>& durations, int) {
    Report(fmt::format("pattern {}", durations));
}

void DesktopVibrator::PlayWaveform(const std::vector<int64_t>& durations, const std::vector<int>& amplitudes, int) {
    Report(fmt::format("waveform {} at {}", durations, amplitudes));
}

void DesktopVibrator::PlayClicks(const std::vector<Click>& clicks) {
    std::string line = "clicks";
    for (const Click& click : clicks) line += fmt::format(" +{}:{:.2f}", click.Delay, click.Strength);
    Report(std::move(line));
}

void DesktopVibrator::Cancel() {
    Report("cancel");
}

void DesktopVibrator::Report(std::string line) {
    Last = std::move(line);
    Log::Debug("[Vibrator] {}", Last);
}
