#pragma once

#include <map>
#include <optional>

#include "framework/services/vibration/nvVibrationPatternSO.h"

/// A pattern under a name.
struct nvVibrationObject {
    static void Describe(Schema<nvVibrationObject>& schema);

    /// `Name`, or when that is empty or "???" the first word of the pattern's own name.
    std::string EffectiveName() const;

    bool IsOn = true;
    std::string Name;
    std::shared_ptr<nvVibrationPatternSO> Pattern;
};

/// A set of named vibrations, and the rates at which this device plays them.
struct nvVibrationManagerSO : Preset {
    static void Describe(Schema<nvVibrationManagerSO>& schema);

    /// The entry of that name, or null. Names and rates are fixed by the first call.
    nvVibrationObject* Vibrate(std::string_view sName, bool bPlay = true);

    std::vector<nvVibrationObject> PatternList;
    float AndroidDurationRate = 1;
    float AndroidAmplitudeRate = 1;
    float AndroidFallbackAmplitudeRate = 0.4f;  ///< For a device without haptic clicks.
    float AndroidSharpnessesRate = 1;
    float Volume = 1;

private:
    void BuildNameTable();

    std::optional<std::map<std::string, size_t, std::less<>>> m_indexOfName;
    float m_fDurationRate = 1, m_fAmplitudeRate = 1, m_fSharpnessesRate = 1;
};
