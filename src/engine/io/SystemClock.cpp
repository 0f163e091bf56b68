#include "engine/io/SystemClock.h"

#include <ctime>
#include <mutex>
#include <optional>

namespace SystemClock {
namespace {

struct State {
    std::optional<DateTime> manualStart;
    TimeSpan manualElapsed;
    TimeSpan wallShift;
};

std::mutex mutex;
State state;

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
    // A manual device never reboots, so that a run which starts at a later date finds that much time gone by.
    return (IsManual() ? TrueUtcNow() - DateTime::Epoch() : Read(CLOCK_BOOTTIME)).TotalSeconds();
}

void UseManual(DateTime utc) {
    const std::lock_guard lock(mutex);
    state = {utc, {}, {}};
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
