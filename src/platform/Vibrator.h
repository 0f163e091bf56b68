#pragma once

#include <cstdint>
#include <vector>

/// The device's vibration motor. Times are in milliseconds; `repeat` is the index to loop from, or -1 to play once.
/// A call that the device fails throws.
class Vibrator {
public:
    /// One crisp tap, `Delay` after the one before, with a strength from 0 to 1.
    struct Click {
        float Strength = 0;
        int Delay = 0;

        bool operator==(const Click&) const = default;
    };

    virtual ~Vibrator() = default;

    virtual bool HasVibrator() const = 0;
    virtual bool HasAmplitudeControl() const = 0;
    virtual bool SupportsClicks() const = 0;

    virtual void Buzz(int64_t milliseconds) = 0;
    /// Pauses and buzzes in turn.
    virtual void PlayPattern(const std::vector<int64_t>& durations, int repeat) = 0;
    /// Amplitudes run from 0 to 255.
    virtual void PlayWaveform(const std::vector<int64_t>& durations, const std::vector<int>& amplitudes,
                              int repeat) = 0;
    virtual void PlayClicks(const std::vector<Click>& clicks) = 0;
    virtual void Cancel() = 0;
};
