#include "game/passes/TodayLeaf.h"

#include "engine/core/Format.h"
#include "engine/ui/Label.h"
#include "framework/foundation/time/nvDateTime.h"

REGISTER_COMPONENT(TodayLeaf, Component);

void TodayLeaf::Describe(Schema<TodayLeaf>& schema) {
    schema.Field("MonthText", &TodayLeaf::MonthText).Field("DayText", &TodayLeaf::DayText);
}

void TodayLeaf::OnEnable() {
    const DateTime today = nvDateTime::Now();
    MonthText->SetTextKey(Format("CALENDAR_MONTH_{0}", today.Month()));
    DayText->SetText(std::to_string(today.Day()));
}
