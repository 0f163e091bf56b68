#include "framework/services/vibration/nvVibrationManagerSO.h"

void nvVibrationObject::Describe(Schema<nvVibrationObject>& schema) {
    schema.Field("IsOn", &nvVibrationObject::IsOn)
        .Field("Name", &nvVibrationObject::Name)
        .Field("Pattern", &nvVibrationObject::Pattern);
}

void nvVibrationManagerSO::Describe(Schema<nvVibrationManagerSO>& schema) {
    schema.Field("PatternList", &nvVibrationManagerSO::PatternList)
        .Field("AndroidDurationRate", &nvVibrationManagerSO::AndroidDurationRate)
        .Field("AndroidAmplitudeRate", &nvVibrationManagerSO::AndroidAmplitudeRate)
        .Field("AndroidFallbackAmplitudeRate", &nvVibrationManagerSO::AndroidFallbackAmplitudeRate)
        .Field("AndroidSharpnessesRate", &nvVibrationManagerSO::AndroidSharpnessesRate)
        .Field("Volume", &nvVibrationManagerSO::Volume);
}

std::string nvVibrationObject::EffectiveName() const {
    if ((!Name.empty() && Name != "???") || !Pattern) return Name;
    const std::string& whole = Pattern->name;
    const size_t start = whole.find_first_not_of(" -");
    return start == std::string::npos ? whole : whole.substr(start, whole.find_first_of(" -", start) - start);
}

nvVibrationObject* nvVibrationManagerSO::Vibrate(std::string_view sName, bool bPlay) {
    if (!m_indexOfName) BuildNameTable();
    const auto found = m_indexOfName->find(sName);
    if (found == m_indexOfName->end()) return nullptr;
    nvVibrationObject& entry = PatternList.at(found->second);
    if (bPlay) entry.Pattern->Vibrate(m_fAmplitudeRate * Volume, m_fDurationRate, m_fSharpnessesRate);
    return &entry;
}

void nvVibrationManagerSO::BuildNameTable() {
    m_indexOfName.emplace();
    for (size_t i = 0; i < PatternList.size(); ++i) {
        if (PatternList[i].IsOn && PatternList[i].Pattern)
            m_indexOfName->try_emplace(PatternList[i].EffectiveName(), i);
    }
    m_fDurationRate = AndroidDurationRate;
    m_fSharpnessesRate = AndroidSharpnessesRate;
    m_fAmplitudeRate = nvVibration::IsHapticAvailable() ? AndroidAmplitudeRate : AndroidFallbackAmplitudeRate;
}
