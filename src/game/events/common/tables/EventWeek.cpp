#include "game/events/common/tables/EventWeek.h"

#include "engine/core/Json.h"
#include "framework/foundation/time/nvDateTime.h"

namespace {

int Wrap(int weekday) {
    return ((weekday % EventWeek::kDays) + EventWeek::kDays) % EventWeek::kDays;
}

}  // namespace

EventWeek EventWeek::Parse(const Json& column) {
    EventWeek week;
    if (!column.IsArray()) return week;
    for (const Json& element : column.Items()) week.xEventWeek.push_back(element.IsArray() ? 0 : element.AsInt());
    if (column.Count() <= kDays) return week;
    const Json& starts = column[kDays];
    if (starts.IsArray()) {
        for (const Json& day : starts.Items()) {
            if (day.IsNumber() && day.AsInt() >= 0 && day.AsInt() < kDays) week.xStartDays.push_back(day.AsInt());
        }
    } else if (starts.IsNumber() && starts.AsInt() >= 0 && starts.AsInt() < kDays) {
        week.xStartDays.push_back(starts.AsInt());
    }
    return week;
}

bool EventWeek::IsBlank() const {
    for (const int flag : xEventWeek) {
        if (flag != 0) return false;
    }
    return true;
}

bool EventWeek::IsOn(int weekday) const {
    // A list shorter than a week cannot say anything of a day: reading it by weekday would run past its end.
    return IsWhole() && xEventWeek[Wrap(weekday)] == 1;
}

bool EventWeek::IsStartDay(int weekday) const {
    for (const int day : xStartDays) {
        if (day == Wrap(weekday)) return true;
    }
    return false;
}

int EventWeek::RunLength(int weekday) const {
    if (!IsOn(weekday)) return 0;
    if (!xStartDays.empty()) {
        for (int k = 1; k < kDays; ++k) {
            if (!IsOn(weekday + k) || IsStartDay(weekday + k)) return k;
        }
        return kDays;
    }
    int days = 0;
    while (days < kDays && IsOn(weekday + days)) ++days;
    return days;
}

int EventWeek::DaysSinceStart(int weekday) const {
    if (xStartDays.empty()) {
        int since = 0;
        while (since < kDays - 1 && IsOn(weekday - since - 1)) ++since;
        return since;
    }
    for (int back = 0; back < kDays; ++back) {
        if (IsStartDay(weekday - back)) return back;
        if (!IsOn(weekday - back)) return back - 1;
    }
    return 0;
}

std::pair<std::string, std::string> EventWeek::GetEventPeriod() const {
    const int today = nvDateTime::GetWeekNo();
    if (!IsOn(today)) return {};
    return {nvDateTime::GetDayDate(-DaysSinceStart(today)), nvDateTime::GetDayDate(RunLength(today))};
}
