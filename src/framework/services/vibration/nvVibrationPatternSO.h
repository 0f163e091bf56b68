#pragma once

#include <array>
#include <optional>
#include <vector>

#include "engine/scene/Presets.h"
#include "framework/services/vibration/nvVibration.h"

struct nvVibrationStep {
    static void Describe(Schema<nvVibrationStep>& schema);

    int Duration = 100;   ///< Milliseconds.
    int Amplitude = 100;  ///< 0 to 255.
    int Sharpnesses = 0;  ///< 0 to 255; 0 leaves it to the pattern or the platform.
    bool IsLongVibration = false;
};

/// A designed vibration: a list of steps.
struct nvVibrationPatternSO : Preset {
    static void Describe(Schema<nvVibrationPatternSO>& schema);

    void Vibrate(float fVolume, float fDurationRate, float fSharpnessesRate);
    /// Expands the steps into what is played. Call it after changing them.
    void UpdateStepList(float fVolume, float fDurationRate, float fSharpnessesRate);

    std::vector<nvVibrationStep> StepList;
    int Repeat = -1;           ///< How many times the steps play; below 2 means once.
    float iOSSharpnesses = 0;  ///< 0 to 1, for steps without their own.

private:
    nvVibration::Durations m_arrPattern;
    nvVibration::Levels m_arrAmplitude, m_arrSharpnesses, m_arrIsLong;
    std::optional<std::array<float, 3>> m_builtWith;
};
