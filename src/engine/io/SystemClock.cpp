#include "engine/io/SystemClock.h"

#include <ctime>
#include <fstream>
#include <mutex>
#include <optional>

namespace SystemClock {
namespace {

struct State {
    std::optional<DateTime> manualStart;
    TimeSpan manualElapsed;
    TimeSpan wallShift;
    /// The time since boot at `manualStart`, when the manual device has booted since 1970.
    std::optional<TimeSpan> manualUptime;
};

const std::filesystem::path kKernelBootId = "/proc/sys/kernel/random/boot_id";

std::mutex mutex;
State state;
std::filesystem::path bootIdFile = kKernelBootId;

State Snapshot() {
    const std::lock_guard lock(mutex);
    return state;
}

TimeSpan Read(clockid_t clock) {
    timespec time{};
    clock_gettime(clock, &time);
    return TimeSpan(time.tv_sec * TimeSpan::TicksPerSecond + time.tv_nsec / 100);
}

}  // namespace

DateTime TrueUtcNow() {
    const State now = Snapshot();
    return now.manualStart ? *now.manualStart + now.manualElapsed : DateTime::Epoch() + Read(CLOCK_REALTIME);
}

DateTime UtcNow() {
    return TrueUtcNow() + Snapshot().wallShift;
}
DateTime Now() {
    return UtcNow().ToLocalTime();
}

double SecondsSinceBoot() {
    const State now = Snapshot();
    if (!now.manualStart) return Read(CLOCK_BOOTTIME).TotalSeconds();
    return (now.manualUptime ? *now.manualUptime + now.manualElapsed : TrueUtcNow() - DateTime::Epoch()).TotalSeconds();
}

std::string BootId() {
    std::filesystem::path file;
    {
        const std::lock_guard lock(mutex);
        file = bootIdFile;
    }
    std::ifstream in(file);
    std::string id;
    std::getline(in, id);  // Nothing when the file is missing.
    return id;
}

void SetBootIdFile(std::filesystem::path file) {
    const std::lock_guard lock(mutex);
    bootIdFile = file.empty() ? kKernelBootId : std::move(file);
}

void UseManual(DateTime utc, std::optional<double> secondsSinceBoot) {
    const std::lock_guard lock(mutex);
    state = {utc, {}, {}, {}};
    if (secondsSinceBoot) state.manualUptime = TimeSpan::FromSeconds(*secondsSinceBoot);
}

void UseReal() {
    const std::lock_guard lock(mutex);
    state = {};
}

bool IsManual() {
    return Snapshot().manualStart.has_value();
}

void Advance(double seconds) {
    const std::lock_guard lock(mutex);
    if (state.manualStart && seconds > 0) state.manualElapsed = state.manualElapsed + TimeSpan::FromSeconds(seconds);
}

void ShiftWallClock(double seconds) {
    const std::lock_guard lock(mutex);
    state.wallShift = state.wallShift + TimeSpan::FromSeconds(seconds);
}

}  // namespace SystemClock
