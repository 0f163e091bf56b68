#include <cmath>

#include "engine/core/DateTime.h"
#include "engine/core/Format.h"
#include "engine/core/Strings.h"
#include "engine/scene/Presets.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "framework/foundation/time/nvDateTime.h"
#include "framework/services/language/nvLangMng.h"
#include "framework/services/vibration/nvVibrationManagerSO.h"
#include "game/devtools/uiTestModeSetting/Rows.h"
#include "game/devtools/uiTestModeSetting/uiTestModeSetting.h"
#include "game/shell/Main/Main.h"

// ---- The clock's test offset, which lives in memory only: a restart clears it

std::string uiTestModeSetting::ClockText(const DateTime& now) {
    const std::vector<std::string> days = Strings::Split(nvLangMng::GetText("TEST_WEEKDAYS"), ',');
    const size_t day = static_cast<size_t>(now.DayOfWeek());
    return Format("{0} ({1}) {2}", now.ToString("yyyy-MM-dd"), day < days.size() ? days[day] : "",
                  now.ToString("HH:mm:ss"));
}

std::string uiTestModeSetting::OffsetText(const TimeSpan& offset, bool on) {
    if (!on) return nvLangMng::GetText("TEST_OFFSET_NONE");
    const TimeSpan size = offset.Ticks() < 0 ? -offset : offset;
    return Format(nvLangMng::GetText("TEST_OFFSET"), offset.Ticks() < 0 ? "-" : "+", size.Days(),
                  Format("{0:00}", size.Hours()), Format("{0:00}", size.Minutes()));
}

void uiTestModeSetting::TestTime_Init() {
    if (TestTimeToggle) {
        TestTimeToggle->SetOnWithoutNotify(nvDateTime::TestMode_IsEnabled());
        TestTimeToggle->OnValueChanged.Subscribe(this, [this](bool on) { TestTime_OnToggle(on); });
    }
    TestTime_RefreshDisplay();
}

Routine uiTestModeSetting::RefreshClock() {
    for (;;) {
        TestTime_RefreshDisplay();
        co_await Seconds(1);
    }
}

void uiTestModeSetting::TestTime_RefreshDisplay() {
    if (TestTimeDisplayText) TestTimeDisplayText->SetText(ClockText(nvDateTime::Now()));
    if (TestTimeOffsetText) {
        TestTimeOffsetText->SetText(OffsetText(nvDateTime::TestMode_GetOffset(), nvDateTime::TestMode_IsEnabled()));
    }
}

void uiTestModeSetting::TestTime_OnToggle(bool on) {
    nvDateTime::TestMode_SetEnable(on);
    TestTime_RefreshDisplay();
}

void uiTestModeSetting::TestTime_AddDay() {
    nvDateTime::TestMode_AddOffset(1, 0, 0);
    TestTime_RefreshDisplay();
}

void uiTestModeSetting::TestTime_SubDay() {
    nvDateTime::TestMode_AddOffset(-1, 0, 0);
    TestTime_RefreshDisplay();
}

void uiTestModeSetting::TestTime_AddHour() {
    nvDateTime::TestMode_AddOffset(0, 1, 0);
    TestTime_RefreshDisplay();
}

void uiTestModeSetting::TestTime_SubHour() {
    nvDateTime::TestMode_AddOffset(0, -1, 0);
    TestTime_RefreshDisplay();
}

void uiTestModeSetting::TestTime_AddMin() {
    nvDateTime::TestMode_AddOffset(0, 0, 10);
    TestTime_RefreshDisplay();
}

void uiTestModeSetting::TestTime_SubMin() {
    nvDateTime::TestMode_AddOffset(0, 0, -10);
    TestTime_RefreshDisplay();
}

void uiTestModeSetting::TestTime_Reset() {
    nvDateTime::TestMode_Reset();
    TestTime_RefreshDisplay();
}

// ---- The vibration tuner: the last step of the pattern "Test", and a button for each pattern that is on

void uiTestModeSetting::SetVibrationTest() {
    if (!vibrationTimeSlider) return;
    vibrationManager = Presets::Find<nvVibrationManagerSO>("Main").get();
    if (!vibrationManager) return;
    testVibrationObj = vibrationManager->Vibrate("Test", false);
    if (!testVibrationObj || !testVibrationObj->Pattern || testVibrationObj->Pattern->StepList.empty()) return;
    durationRate = vibrationManager->AndroidDurationRate;
    amplitudeRate = vibrationManager->AndroidAmplitudeRate;
    sharpnessesRate = vibrationManager->AndroidSharpnessesRate;
    const auto& steps = testVibrationObj->Pattern->StepList;
    testVibrationIndex = static_cast<int>(steps.size()) - 1;
    step_DurationRate = steps.back().Duration;
    step_AmplitudeRate = steps.back().Amplitude;
    step_SharpnessesRate = steps.back().Sharpnesses;
    curVibrationEditType = VibrationEditType::None;
    OnChangeVibrationInfo();
}

void uiTestModeSetting::OnChangeVibrationSlider(int type) {
    if (!testVibrationObj || !testVibrationObj->Pattern) return;
    curVibrationEditType = static_cast<VibrationEditType>(type);
    nvVibrationStep& step = testVibrationObj->Pattern->StepList[testVibrationIndex];
    switch (curVibrationEditType) {
        case VibrationEditType::Time:
            step.Duration = step_DurationRate = static_cast<int>(vibrationTimeSlider->Value());
            break;
        case VibrationEditType::Power:
            step.Amplitude = step_AmplitudeRate = static_cast<int>(vibrationPowerSlider->Value());
            break;
        case VibrationEditType::Sharpness:
            step.Sharpnesses = step_SharpnessesRate = static_cast<int>(vibrationSharpnessSlider->Value());
            break;
        case VibrationEditType::None: break;
    }
    OnChangeVibrationInfo();
}

void uiTestModeSetting::OnChangeVibrationInfo() {
    if (!testVibrationObj || !testVibrationObj->Pattern) return;
    testVibrationObj->Pattern->UpdateStepList(durationRate, amplitudeRate, sharpnessesRate);
    const auto show = [](Slider* slider, Label* text, int value) {
        if (slider) slider->SetValueWithoutNotify(static_cast<float>(value));
        if (text) text->SetText(std::to_string(value));
    };
    show(vibrationTimeSlider.Get(), testVibrationTimeText.Get(), step_DurationRate);
    show(vibrationPowerSlider.Get(), testVibrationPowerText.Get(), step_AmplitudeRate);
    show(vibrationSharpnessSlider.Get(), testVibrationSharpnessesText.Get(), step_SharpnessesRate);
}

void uiTestModeSetting::TestVibration() {
    Main::Vibrate("Test");
}

void uiTestModeSetting::OnClickVibrationTest(const std::string& name) {
    if (vibrationManager) vibrationManager->Vibrate(name);
}

void uiTestModeSetting::SetVibrationListTest() {
    if (!VibrationListGroup || !VibrationListPrefab || !vibrationManager) return;
    size_t used = 0;
    for (const nvVibrationObject& entry : vibrationManager->PatternList) {
        if (!entry.IsOn || !entry.Pattern) continue;
        const std::string label = entry.EffectiveName();
        Node* row = RowAt(VibrationListGroup, VibrationListPrefab, used);
        ++used;
        row->SetActive(true);
        // Numbered: the patterns are named after sounds, in no language of the player's.
        if (const auto text = row->GetComponentInChildren<Label>(Inactive::Include)) {
            text->SetText(Format(nvLangMng::GetText("TEST_PATTERN"), used));
        }
        if (const auto button = row->GetComponentInChildren<Button>(Inactive::Include)) {
            button->OnClick.Clear();
            button->OnClick.Subscribe(this, [this, label] { OnClickVibrationTest(label); });
        }
    }
    HideRowsFrom(VibrationListGroup, used);
}
