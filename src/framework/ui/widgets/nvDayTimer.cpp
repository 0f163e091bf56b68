#include "framework/ui/widgets/nvDayTimer.h"

#include <algorithm>

#include "engine/core/Format.h"
#include "engine/scene/Schema.h"
#include "engine/ui/Label.h"
#include "framework/foundation/time/nvDateTime.h"

REGISTER_COMPONENT(nvDayTimer, Component);

namespace {

void ShowUnit(Label* label, int64_t value, bool needed) {
    if (!label) return;
    label->SetActive(needed);
    label->SetText(ToText(value, "00"));
}

}  // namespace

void nvDayTimer::Describe(Schema<nvDayTimer>& schema) {
    schema.Optional("DayText", &nvDayTimer::DayText)
        .Optional("HourText", &nvDayTimer::HourText)
        .Optional("MinuteText", &nvDayTimer::MinuteText)
        .Optional("SecondText", &nvDayTimer::SecondText);
}

void nvDayTimer::SetTimer(int64_t lEndTime) {
    m_lEndTime = lEndTime;
    m_corTimer.Stop();
    if (IsActiveAndEnabled()) m_corTimer = StartRoutine(Tick());
}

void nvDayTimer::OnEnable() {
    if (m_lEndTime != 0) SetTimer(m_lEndTime);
}

Routine nvDayTimer::Tick() {
    for (;;) {
        const int64_t now = nvDateTime::GetUnixTimestamp();
        const int64_t remaining = std::max(m_lEndTime, now) - now;
        ShowUnit(DayText, remaining / 86400, remaining >= 86400);
        ShowUnit(HourText, remaining / 3600 % 24, remaining >= 3600);
        ShowUnit(MinuteText, remaining / 60 % 60, remaining >= 60);
        if (SecondText) SecondText->SetText(ToText(remaining % 60, "00"));
        co_await RealSeconds(1);
    }
}
