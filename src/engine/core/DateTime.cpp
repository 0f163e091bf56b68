#include "engine/core/DateTime.h"

#include <unicode/calendar.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <ctime>
#include <memory>

#include "engine/core/Numbers.h"
#include "engine/core/Strings.h"

namespace {

constexpr int64_t kEpochDay = 719'162;  // From 0001-01-01 to 1970-01-01.
constexpr int64_t kMaxTicks = 3'652'059 * TimeSpan::TicksPerDay - 1;
constexpr size_t kFractionDigits = 7;

constexpr std::array<std::string_view, 12> kMonths = {"January",   "February", "March",    "April",
                                                      "May",       "June",     "July",     "August",
                                                      "September", "October",  "November", "December"};
constexpr std::array<std::string_view, 7> kWeekdays = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                       "Thursday", "Friday", "Saturday"};

/// The whole part is scaled as an integer, because a double cannot hold a date to the tick.
TimeSpan Scaled(double count, int64_t unit) {
    const double limit = static_cast<double>(kMaxTicks / unit + 1);
    double whole = 0;
    const double fraction = std::modf(std::clamp(count, -limit, limit), &whole);
    return TimeSpan(Numbers::ToLong(whole) * unit + Numbers::ToLong(Numbers::Round(fraction * unit)));
}

std::chrono::year_month_day Calendar(int64_t ticks) {
    return std::chrono::sys_days(std::chrono::days(ticks / TimeSpan::TicksPerDay - kEpochDay));
}

std::chrono::year_month MonthOf(int year, int month) {
    return std::chrono::year(std::clamp(year, 0, 10'000)) / 1 +
           std::chrono::months(std::clamp(month, -200'000, 200'000) - 1);
}

TimeSpan ZoneOffsetAt(DateTime utc) {
    const time_t seconds = utc.EpochSeconds();
    tm local{};
    localtime_r(&seconds, &local);
    return TimeSpan(local.tm_gmtoff * TimeSpan::TicksPerSecond);
}

std::string Padded(int number, size_t width) {
    return Strings::PadLeft(std::to_string(number), width, '0');
}

std::string Fraction(int64_t ticks, size_t width) {
    return Padded(static_cast<int>(ticks % TimeSpan::TicksPerSecond), kFractionDigits).substr(0, width);
}

/// Walks a pattern, handing over each run of one of `letters` as a field and the rest as literal text.
template <class OnField, class OnLiteral>
void WalkPattern(std::string_view pattern, std::string_view letters, OnField onField, OnLiteral onLiteral) {
    while (!pattern.empty()) {
        const char c = pattern[0];
        size_t length = 1;
        if (Strings::Contains(letters, c)) {
            length = std::min(pattern.find_first_not_of(c), pattern.size());
            onField(c, length);
        } else if (c == '\'' || c == '"') {
            const size_t close = std::min(pattern.find(c, 1), pattern.size());
            onLiteral(pattern.substr(1, close - 1));
            length = close + 1;
        } else if (c == '\\') {
            onLiteral(pattern.substr(1, 1));
            length = 2;
        } else {
            onLiteral(pattern.substr(0, 1));
        }
        pattern.remove_prefix(std::min(length, pattern.size()));
    }
}

/// Takes the fields of a date from the front of a text. One mismatch spoils the result.
struct DateReader {
    std::string_view rest;
    bool valid = true;
    int year = 1, month = 1, day = 1, hour = 0, minute = 0, second = 0, ticks = 0;

    bool Accept(std::string_view anyOf) {
        if (rest.empty() || !Strings::Contains(anyOf, rest[0])) return false;
        rest.remove_prefix(1);
        return true;
    }

    std::string_view Digits(size_t least, size_t most) {
        const std::string_view digits = rest.substr(0, std::min(most, rest.find_first_not_of("0123456789")));
        if (digits.size() < least) valid = false;
        rest.remove_prefix(digits.size());
        return digits;
    }

    int Number(size_t least, size_t most) { return Strings::ToInt(Digits(least, most)); }

    int NumberAfter(std::string_view separators) {
        if (!Accept(separators)) valid = false;
        return Number(1, 2);
    }

    void ReadFraction(size_t least, size_t most) {
        ticks = Strings::ToInt(Strings::PadRight(Digits(least, most).substr(0, kFractionDigits), kFractionDigits, '0'));
    }

    std::optional<TimeSpan> ReadZone() {
        if (Accept("Z")) return TimeSpan();
        const bool west = rest.starts_with('-');
        if (!Accept("+-")) return std::nullopt;
        const int hours = Number(2, 2);
        Accept(":");
        const TimeSpan offset(hours, Number(0, 2), 0);
        return west ? -offset : offset;
    }

    std::optional<DateTime> Result() const {
        const bool dateExists = year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 &&
                                day <= DateTime::DaysInMonth(year, month);
        if (!valid || !rest.empty() || !dateExists || hour > 23 || minute > 59 || second > 59) return std::nullopt;
        return DateTime(year, month, day, hour, minute, second) + TimeSpan(ticks);
    }
};

enum class Zone { Local, Utc };

std::optional<DateTime> ParseInto(Zone zone, std::string_view text) {
    const std::string trimmed = Strings::Trim(text);
    DateReader reader{trimmed};
    reader.year = reader.Number(4, 4);
    reader.month = reader.NumberAfter("-/.");
    reader.day = reader.NumberAfter("-/.");
    if (reader.Accept("T ")) {
        reader.hour = reader.Number(1, 2);
        reader.minute = reader.NumberAfter(":");
        if (reader.Accept(":")) reader.second = reader.Number(1, 2);
        if (reader.Accept(".")) reader.ReadFraction(1, trimmed.size());
    }
    const std::optional<TimeSpan> offset = reader.ReadZone();
    const std::optional<DateTime> time = reader.Result();
    if (!time || !offset) return time;
    return zone == Zone::Utc ? *time - *offset : (*time - *offset).ToLocalTime();
}

std::string FieldText(DateTime time, char letter, size_t width) {
    const auto name = [&](std::string_view full) { return std::string(width == 3 ? full.substr(0, 3) : full); };
    switch (letter) {
        case 'y': return Padded(width <= 2 ? time.Year() % 100 : time.Year(), width);
        case 'M': return width > 2 ? name(kMonths[time.Month() - 1]) : Padded(time.Month(), width);
        case 'd': return width > 2 ? name(kWeekdays[static_cast<int>(time.DayOfWeek())]) : Padded(time.Day(), width);
        case 'H': return Padded(time.Hour(), width);
        case 'h': return Padded((time.Hour() + 11) % 12 + 1, width);
        case 'm': return Padded(time.Minute(), width);
        case 's': return Padded(time.Second(), width);
        case 'f': return Fraction(time.Ticks(), width);
        default: return std::string(time.Hour() < 12 ? "AM" : "PM").substr(0, width);
    }
}

std::string FieldText(TimeSpan span, char letter, size_t width) {
    switch (letter) {
        case 'd': return Padded(span.Days(), width);
        case 'h': return Padded(span.Hours(), width);
        case 'm': return Padded(span.Minutes(), width);
        case 's': return Padded(span.Seconds(), width);
        default: return Fraction(span.Ticks(), width);
    }
}

template <class Time>
std::string Write(Time time, std::string_view pattern, std::string_view letters) {
    std::string text;
    WalkPattern(
        pattern, letters, [&](char letter, size_t width) { text += FieldText(time, letter, width); },
        [&](std::string_view literal) { text += literal; });
    return text;
}

}  // namespace

TimeSpan TimeSpan::FromDays(double days) {
    return Scaled(days, TicksPerDay);
}
TimeSpan TimeSpan::FromHours(double hours) {
    return Scaled(hours, TicksPerHour);
}
TimeSpan TimeSpan::FromMinutes(double minutes) {
    return Scaled(minutes, TicksPerMinute);
}
TimeSpan TimeSpan::FromSeconds(double seconds) {
    return Scaled(seconds, TicksPerSecond);
}
TimeSpan TimeSpan::FromMilliseconds(double milliseconds) {
    return Scaled(milliseconds, TicksPerMillisecond);
}

std::string TimeSpan::ToString(std::string_view pattern) const {
    const std::string_view sign = m_ticks < 0 && pattern.empty() ? "-" : "";
    if (pattern.empty()) pattern = Days() != 0 ? "d.hh:mm:ss" : "hh:mm:ss";
    return std::string(sign) + Write(m_ticks < 0 ? -*this : *this, pattern, "dhmsf");
}

DateTime::DateTime(int64_t ticks) : m_ticks(std::clamp<int64_t>(ticks, 0, kMaxTicks)) {}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond) {
    const int64_t days =
        std::chrono::sys_days(MonthOf(year, month) / 1).time_since_epoch().count() + kEpochDay + day - 1;
    const int64_t seconds = ((days * 24 + hour) * 60 + minute) * 60 + second;
    *this = MinValue().AddSeconds(static_cast<double>(seconds)).AddMilliseconds(millisecond);
}

DateTime DateTime::MaxValue() {
    return DateTime(kMaxTicks);
}
DateTime DateTime::Epoch() {
    return DateTime(kEpochDay * TimeSpan::TicksPerDay);
}
DateTime DateTime::FromEpochSeconds(double seconds) {
    return Epoch().AddSeconds(seconds);
}

int DateTime::DaysInMonth(int year, int month) {
    return static_cast<unsigned>((MonthOf(year, month) / std::chrono::last).day());
}

std::optional<DateTime> DateTime::Parse(std::string_view text) {
    return ParseInto(Zone::Local, text);
}
std::optional<DateTime> DateTime::ParseUtc(std::string_view text) {
    return ParseInto(Zone::Utc, text);
}

std::optional<DateTime> DateTime::ParseExact(std::string_view text, std::string_view pattern) {
    DateReader reader{text};
    const auto readField = [&](char letter, size_t width) {
        if (letter == 'f') return reader.ReadFraction(width, width);
        const int number = reader.Number(width, std::max<size_t>(width, 2));
        switch (letter) {
            case 'y': reader.year = width <= 2 ? 2000 + number : number; break;
            case 'M': reader.month = number; break;
            case 'd': reader.day = number; break;
            case 'H': reader.hour = number; break;
            case 'm': reader.minute = number; break;
            default: reader.second = number;
        }
    };
    WalkPattern(pattern, "yMdHmsf", readField, [&](std::string_view literal) {
        for (const char& c : literal) reader.valid &= reader.Accept({&c, 1});
    });
    return reader.Result();
}

int DateTime::Year() const {
    return static_cast<int>(Calendar(m_ticks).year());
}
int DateTime::Month() const {
    return static_cast<unsigned>(Calendar(m_ticks).month());
}
int DateTime::Day() const {
    return static_cast<unsigned>(Calendar(m_ticks).day());
}
int DateTime::DayOfYear() const {
    return (*this - DateTime(Year(), 1, 1)).Days() + 1;
}
DayOfWeek DateTime::DayOfWeek() const {
    return static_cast<::DayOfWeek>((m_ticks / TimeSpan::TicksPerDay + 1) % 7);
}
int64_t DateTime::EpochSeconds() const {
    return (m_ticks - Epoch().m_ticks) / TimeSpan::TicksPerSecond;
}

WeekRule WeekRule::OfRegion(std::string_view region) {
    UErrorCode status = U_ZERO_ERROR;
    const icu::Locale locale("und", std::string(region).c_str());
    const std::unique_ptr<icu::Calendar> calendar(icu::Calendar::createInstance(locale, status));
    if (U_FAILURE(status)) return {};
    return {static_cast<DayOfWeek>(calendar->getFirstDayOfWeek(status) - UCAL_SUNDAY),
            calendar->getMinimalDaysInFirstWeek()};
}

int DateTime::WeekOfYear(WeekRule rule) const {
    const DateTime newYear(Year(), 1, 1);
    const int daysInOldYear =
        Numbers::Modulo(static_cast<int>(newYear.DayOfWeek()) - static_cast<int>(rule.FirstDay), 7);
    const int week = (DayOfYear() - 1 + daysInOldYear) / 7 + (7 - daysInOldYear >= rule.DaysInFirstWeek ? 1 : 0);
    return week > 0 || Year() == 1 ? week : newYear.AddDays(-1).WeekOfYear(rule);
}

DateTime DateTime::AddMonths(int months) const {
    const int month = Month() + months;
    return DateTime(Year(), month, std::min(Day(), DaysInMonth(Year(), month))) + TimeOfDay();
}

DateTime DateTime::ToLocalTime() const {
    return *this + ZoneOffsetAt(*this);
}

DateTime DateTime::ToUniversalTime() const {
    // The offset depends on the instant that is being sought, so a first guess picks the side of a change of season.
    return *this - ZoneOffsetAt(*this - ZoneOffsetAt(*this));
}

std::string DateTime::ToString(std::string_view pattern) const {
    return Write(*this, pattern.empty() ? "yyyy-MM-dd HH:mm:ss" : pattern, "yMdHhmsft");
}
