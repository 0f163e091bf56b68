#include "framework/services/vibration/nvVibrationPatternSO.h"

#include <algorithm>

namespace {

int ToLevel(float value) {
    return static_cast<int>(Clamp(value, 0.f, 255.f));
}

}  // namespace

void nvVibrationStep::Describe(Schema<nvVibrationStep>& schema) {
    schema.Field("Duration", &nvVibrationStep::Duration)
        .Field("Amplitude", &nvVibrationStep::Amplitude)
        .Field("Sharpnesses", &nvVibrationStep::Sharpnesses)
        .Field("IsLongVibration", &nvVibrationStep::IsLongVibration);
}

void nvVibrationPatternSO::Describe(Schema<nvVibrationPatternSO>& schema) {
    schema.Field("StepList", &nvVibrationPatternSO::StepList)
        .Field("Repeat", &nvVibrationPatternSO::Repeat)
        .Field("iOSSharpnesses", &nvVibrationPatternSO::iOSSharpnesses);
}

void nvVibrationPatternSO::Vibrate(float fVolume, float fDurationRate, float fSharpnessesRate) {
    if (StepList.empty()) return;
    if (const std::array rates{fVolume, fDurationRate, fSharpnessesRate}; m_builtWith != rates) {
        UpdateStepList(fVolume, fDurationRate, fSharpnessesRate);
        m_builtWith = rates;
    }
    nvVibration::Vibrate(m_arrPattern, m_arrAmplitude, m_arrSharpnesses, m_arrIsLong, -1);
}

void nvVibrationPatternSO::UpdateStepList(float fVolume, float fDurationRate, float fSharpnessesRate) {
    m_arrPattern.clear();
    m_arrAmplitude.clear();
    m_arrSharpnesses.clear();
    m_arrIsLong.clear();
    const float usualSharpness = (iOSSharpnesses != 0 ? iOSSharpnesses : fSharpnessesRate) * 255;
    for (int pass = 0; pass < std::max(Repeat, 1); ++pass) {
        for (const nvVibrationStep& step : StepList) {
            m_arrPattern.push_back(static_cast<int64_t>(std::max(step.Duration * fDurationRate, 0.f)));
            m_arrAmplitude.push_back(ToLevel(step.Amplitude * fVolume));
            m_arrSharpnesses.push_back(ToLevel(step.Sharpnesses != 0 ? step.Sharpnesses : usualSharpness));
            m_arrIsLong.push_back(step.IsLongVibration ? 1 : 0);
        }
    }
}
