#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

/// A signed length of time, in ticks of 100 ns.
class TimeSpan {
public:
    static constexpr int64_t TicksPerMillisecond = 10'000;
    static constexpr int64_t TicksPerSecond = 1000 * TicksPerMillisecond;
    static constexpr int64_t TicksPerMinute = 60 * TicksPerSecond;
    static constexpr int64_t TicksPerHour = 60 * TicksPerMinute;
    static constexpr int64_t TicksPerDay = 24 * TicksPerHour;

    constexpr TimeSpan() = default;
    constexpr explicit TimeSpan(int64_t ticks) : m_ticks(ticks) {}
    constexpr TimeSpan(int hours, int minutes, int seconds)
        : m_ticks(hours * TicksPerHour + minutes * TicksPerMinute + seconds * TicksPerSecond) {}

    /// These stop at 10,000 years either way.
    static TimeSpan FromDays(double days);
    static TimeSpan FromHours(double hours);
    static TimeSpan FromMinutes(double minutes);
    static TimeSpan FromSeconds(double seconds);
    static TimeSpan FromMilliseconds(double milliseconds);

    constexpr int64_t Ticks() const { return m_ticks; }
    constexpr int Days() const { return static_cast<int>(m_ticks / TicksPerDay); }
    constexpr int Hours() const { return static_cast<int>(m_ticks / TicksPerHour % 24); }
    constexpr int Minutes() const { return static_cast<int>(m_ticks / TicksPerMinute % 60); }
    constexpr int Seconds() const { return static_cast<int>(m_ticks / TicksPerSecond % 60); }
    constexpr int Milliseconds() const { return static_cast<int>(m_ticks / TicksPerMillisecond % 1000); }

    constexpr double TotalDays() const { return static_cast<double>(m_ticks) / TicksPerDay; }
    constexpr double TotalHours() const { return static_cast<double>(m_ticks) / TicksPerHour; }
    constexpr double TotalMinutes() const { return static_cast<double>(m_ticks) / TicksPerMinute; }
    constexpr double TotalSeconds() const { return static_cast<double>(m_ticks) / TicksPerSecond; }
    constexpr double TotalMilliseconds() const { return static_cast<double>(m_ticks) / TicksPerMillisecond; }

    /// Fields are d, h, m, s and f, repeated for width; the rest is literal. With no pattern: "[-][d.]hh:mm:ss".
    std::string ToString(std::string_view pattern = {}) const;

    constexpr TimeSpan operator-() const { return TimeSpan(-m_ticks); }
    constexpr TimeSpan operator+(TimeSpan other) const { return TimeSpan(m_ticks + other.m_ticks); }
    constexpr TimeSpan operator-(TimeSpan other) const { return TimeSpan(m_ticks - other.m_ticks); }
    constexpr auto operator<=>(const TimeSpan&) const = default;

private:
    int64_t m_ticks = 0;
};

enum class DayOfWeek { Sunday, Monday, Tuesday, Wednesday, Thursday, Friday, Saturday };

/// How a year's weeks are counted.
struct WeekRule {
    DayOfWeek FirstDay = DayOfWeek::Monday;
    /// How many of its days the first week must have in the new year. Earlier days end the old year's last week.
    int DaysInFirstWeek = 1;

    /// By two-letter region code.
    static WeekRule OfRegion(std::string_view region);
};

/// A reading of a calendar and a clock, in ticks of 100 ns since 0001-01-01. It carries no zone: whoever holds one
/// knows whether it is local or UTC. Arithmetic stops at `MinValue` and `MaxValue`. The present is in `SystemClock`.
class DateTime {
public:
    constexpr DateTime() = default;
    explicit DateTime(int64_t ticks);
    /// A field out of its range carries into the next larger one.
    DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0, int millisecond = 0);

    static DateTime MinValue() { return {}; }
    static DateTime MaxValue();
    /// 1970-01-01.
    static DateTime Epoch();
    /// Seconds since `Epoch`, with no change of zone.
    static DateTime FromEpochSeconds(double seconds);
    static int DaysInMonth(int year, int month);

    /// Reads year, month and day parted by "-", "/" or ".", then optionally "T" or a space and "H:m[:s[.f]]". A text
    /// that ends in "Z" or an offset gives the local time of that instant.
    static std::optional<DateTime> Parse(std::string_view text);
    /// The same, but a text that names its zone gives UTC.
    static std::optional<DateTime> ParseUtc(std::string_view text);
    /// Reads a text laid out exactly as the pattern (fields y, M, d, H, m, s, f).
    static std::optional<DateTime> ParseExact(std::string_view text, std::string_view pattern);

    constexpr int64_t Ticks() const { return m_ticks; }
    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const { return TimeOfDay().Hours(); }
    int Minute() const { return TimeOfDay().Minutes(); }
    int Second() const { return TimeOfDay().Seconds(); }
    int Millisecond() const { return TimeOfDay().Milliseconds(); }
    int DayOfYear() const;
    int WeekOfYear(WeekRule rule = {}) const;
    ::DayOfWeek DayOfWeek() const;
    /// The midnight that began this day.
    DateTime Date() const { return *this - TimeOfDay(); }
    TimeSpan TimeOfDay() const { return TimeSpan(m_ticks % TimeSpan::TicksPerDay); }
    /// Whole seconds since `Epoch`, with no change of zone.
    int64_t EpochSeconds() const;

    /// Keeps the day of the month, or takes the last day of a shorter month.
    DateTime AddMonths(int months) const;
    DateTime AddYears(int years) const { return AddMonths(12 * years); }
    DateTime AddDays(double days) const { return *this + TimeSpan::FromDays(days); }
    DateTime AddHours(double hours) const { return *this + TimeSpan::FromHours(hours); }
    DateTime AddMinutes(double minutes) const { return *this + TimeSpan::FromMinutes(minutes); }
    DateTime AddSeconds(double seconds) const { return *this + TimeSpan::FromSeconds(seconds); }
    DateTime AddMilliseconds(double milliseconds) const { return *this + TimeSpan::FromMilliseconds(milliseconds); }

    /// Takes this as UTC and gives the time in the device's zone.
    DateTime ToLocalTime() const;
    /// Takes this as the time in the device's zone and gives UTC.
    DateTime ToUniversalTime() const;

    /// Fields: yyyy yy, MMMM MMM MM M, dddd ddd dd d, HH H, hh h, mm m, ss s, f to fffffff, tt. Quotes and backslash
    /// escape; the rest is literal. With no pattern: "yyyy-MM-dd HH:mm:ss".
    std::string ToString(std::string_view pattern = {}) const;

    DateTime operator+(TimeSpan span) const { return DateTime(m_ticks + span.Ticks()); }
    DateTime operator-(TimeSpan span) const { return DateTime(m_ticks - span.Ticks()); }
    constexpr TimeSpan operator-(DateTime other) const { return TimeSpan(m_ticks - other.m_ticks); }
    constexpr auto operator<=>(const DateTime&) const = default;

private:
    int64_t m_ticks = 0;
};
