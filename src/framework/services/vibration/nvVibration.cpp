#include "framework/services/vibration/nvVibration.h"

#include <algorithm>
#include "engine/core/Log.h"
#include "platform/Device.h"
#include "platform/Platform.h"
#include "platform/Vibrator.h"

namespace {

constexpr int kWaveformApiLevel = 26;
constexpr int kClickApiLevel = 30;
constexpr int kHapticBurstCount = 2;
constexpr int kHapticBurstGapMs = 8;

/// Each sounding step is a burst of clicks; the rest of its time, and any silence, delays the next burst.
std::vector<Vibrator::Click> ClicksOf(const nvVibration::Durations& pattern, const nvVibration::Levels& amplitudes) {
    std::vector<Vibrator::Click> clicks;
    int delay = 0;
    for (size_t i = 0; i < std::min(pattern.size(), amplitudes.size()); ++i) {
        const int duration = static_cast<int>(pattern[i]);
        if (amplitudes[i] <= 0) {
            delay += duration;
            continue;
        }
        const float strength = std::min(static_cast<float>(amplitudes[i]) / 255, 1.f);
        for (int click = 0; click < kHapticBurstCount; ++click)
            clicks.push_back({strength, click == 0 ? delay : kHapticBurstGapMs});
        delay = std::max(0, duration - kHapticBurstGapMs);
    }
    return clicks;
}

/// The player's switch, and what the device can do, which is asked once.
struct Motor : StageSystem {
    Motor() {
        const int apiLevel = Platform::Get<Device>().ApiLevel();
        const Vibrator& vibrator = Platform::Get<Vibrator>();
        hasVibrator = vibrator.HasVibrator();
        hasAmplitudeControl = hasVibrator && apiLevel >= kWaveformApiLevel && vibrator.HasAmplitudeControl();
        hapticSupported = hasVibrator && apiLevel >= kClickApiLevel && vibrator.SupportsClicks();
        Log::Info("[Vibration] Init done — sdk={0} vib={1} amp={2} haptic={3}", apiLevel, hasVibrator,
                  hasAmplitudeControl, hapticSupported);
    }

    /// False when nothing was played.
    template <class Call>
    bool Try(std::string_view failure, Call call) {
        if (!enabled || !hasVibrator) return false;
        try {
            call(Platform::Get<Vibrator>());
            return true;
        } catch (const std::exception& fault) {
            Log::Warning("{}{}", failure, fault.what());
            return false;
        }
    }

    bool PlayWaveform(const nvVibration::Durations& pattern, const nvVibration::Levels& amplitudes, int repeat) {
        return hasAmplitudeControl && Try("[Vibration] Waveform failed, falling back: ", [&](Vibrator& vibrator) {
                   vibrator.PlayWaveform(pattern, amplitudes, repeat);
               });
    }

    bool PlayClicks(const std::vector<Vibrator::Click>& clicks) {
        return hapticSupported && Try("[Vibration] Composition failed, falling back: ", [&](Vibrator& vibrator) {
                   if (!clicks.empty()) vibrator.PlayClicks(clicks);
               });
    }

    void LogFirstPlay(std::string_view tier, size_t steps) {
        if (!std::exchange(firstVibrateLogged, true))
            Log::Info("[Vibration] First vibrate — tier={0} pattern.Length={1}", tier, steps);
    }

    bool enabled = true;
    bool hasVibrator = false, hasAmplitudeControl = false, hapticSupported = false;
    bool firstVibrateLogged = false;
};

constexpr std::string_view kPlainFailure = "[Vibration] The vibrator failed: ";

Motor& TheMotor() {
    return Stage::System<Motor>();
}

}  // namespace

void nvVibration::SetEnable(bool bEnable) {
    TheMotor().enabled = bEnable;
}

bool nvVibration::IsEnable() {
    return TheMotor().enabled;
}

bool nvVibration::IsHapticAvailable() {
    return TheMotor().hapticSupported;
}

void nvVibration::Vibrate(int64_t milliseconds) {
    TheMotor().Try(kPlainFailure, [&](Vibrator& vibrator) { vibrator.Buzz(milliseconds); });
}

void nvVibration::Vibrate(const Durations& pattern, int repeat) {
    TheMotor().Try(kPlainFailure, [&](Vibrator& vibrator) { vibrator.PlayPattern(pattern, repeat); });
}

void nvVibration::Vibrate(const Durations& pattern, const Levels& amplitudes, int repeat) {
    TheMotor().PlayWaveform(pattern, amplitudes, repeat);
}

void nvVibration::Vibrate(const Durations& pattern, const Levels& amplitudes, const Levels&, int repeat) {
    Vibrate(pattern, amplitudes, repeat);
}

void nvVibration::Vibrate(const Durations& pattern, const Levels& amplitudes, const Levels&, const Levels& isLongFlags,
                          int repeat) {
    Motor& motor = TheMotor();
    const bool allShort = !isLongFlags.empty() && std::ranges::all_of(isLongFlags, [](int flag) { return flag == 0; });
    if (allShort && motor.PlayClicks(ClicksOf(pattern, amplitudes)))
        motor.LogFirstPlay("1-haptic", pattern.size());
    else if (motor.PlayWaveform(pattern, amplitudes, repeat))
        motor.LogFirstPlay("2-waveform", pattern.size());
}

void nvVibration::Cancel() {
    TheMotor().Try(kPlainFailure, [](Vibrator& vibrator) { vibrator.Cancel(); });
}
