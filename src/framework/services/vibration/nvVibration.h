#pragma once

#include <cstdint>
#include <vector>

/// The game's door to the vibrator. Times are in milliseconds, amplitudes from 0 to 255, and `repeat` is the index to
/// loop from or -1. Nothing plays while it is disabled or the device cannot, and no failure reaches the caller.
class nvVibration {
public:
    using Durations = std::vector<int64_t>;
    using Levels = std::vector<int>;

    static void SetEnable(bool bEnable);
    static bool IsEnable();
    static bool IsHapticAvailable();

    static void Vibrate(int64_t milliseconds = 50);
    static void Vibrate(const Durations& pattern, int repeat);
    static void Vibrate(const Durations& pattern, const Levels& amplitudes, int repeat);
    static void Vibrate(const Durations& pattern, const Levels& amplitudes, const Levels& sharpnesses, int repeat);
    /// Crisp clicks where the device has them and no step is long; otherwise a waveform.
    static void Vibrate(const Durations& pattern, const Levels& amplitudes, const Levels& sharpnesses,
                        const Levels& isLongFlags, int repeat);
    static void Cancel();
};
