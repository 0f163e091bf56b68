#pragma once

#include <string>
#include <utility>
#include <vector>

class Json;

/// The column "event_week": a flag for each weekday from Sunday, then optionally the day, or the list of days, on
/// which a new run begins.
struct EventWeek {
    static constexpr int kDays = 7;

    static EventWeek Parse(const Json& column);

    bool IsWhole() const { return xEventWeek.size() >= kDays; }
    bool IsBlank() const;
    /// Weekdays wrap around. False for every day of a list that is not whole.
    bool IsOn(int weekday) const;
    bool IsStartDay(int weekday) const;
    /// The days from this one to the midnight at which its run ends; 0 on a day that is off.
    int RunLength(int weekday) const;
    /// The days since the run that covers this one began.
    int DaysSinceStart(int weekday) const;
    /// The first date of today's run and the first date after it; both empty on a day that is off.
    std::pair<std::string, std::string> GetEventPeriod() const;

    std::vector<int> xEventWeek, xStartDays;
};
