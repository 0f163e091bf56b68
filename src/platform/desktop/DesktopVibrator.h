#pragma once

#include <string>

#include "platform/Vibrator.h"

/// A desktop has no motor, so this one describes in the log what a phone would feel like.
class DesktopVibrator : public Vibrator {
public:
    bool HasVibrator() const override { return true; }
    bool HasAmplitudeControl() const override { return AmplitudeControl; }
    bool SupportsClicks() const override { return Clicks; }

    void Buzz(int64_t milliseconds) override;
    void PlayPattern(const std::vector<int64_t>& durations, int repeat) override;
    void PlayWaveform(const std::vector<int64_t>& durations, const std::vector<int>& amplitudes, int repeat) override;
    void PlayClicks(const std::vector<Click>& clicks) override;
    void Cancel() override;

    bool AmplitudeControl = true;
    bool Clicks = true;
    /// The last line that was logged.
    std::string Last;

private:
    void Report(std::string line);
};
