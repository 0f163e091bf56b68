#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/DateTime.h"

/// How the game reads the time. The present comes from `nvWorldTime`, or from the device while there is none.
///
/// A timestamp is in *local wall-clock* seconds since 1970 unless the function's name ends in `Utc`. A stored 0 means
/// unset. A date is a text "yyyy-MM-dd", and a range is two dates joined by "~".
class nvDateTime {
public:
    /// Makes the trusted clock if there is none.
    static void Init();

    static DateTime Now();
    static DateTime GetTime() { return Now(); }
    static DateTime LocalNow() { return Now(); }
    static DateTime UtcNow();

    // ---- Timestamps

    static int64_t GetUnixTimeStamp(int64_t addSeconds = 0) { return ToUnixTime(Now()) + addSeconds; }
    static int64_t GetUnixTimestamp(int64_t addSeconds = 0) { return GetUnixTimeStamp(addSeconds); }
    static int64_t Timestamp(int64_t addSeconds = 0) { return GetUnixTimeStamp(addSeconds); }
    static int64_t GetUnixTimestampUtc(int64_t addSeconds = 0) { return ToUnixTime(UtcNow()) + addSeconds; }
    static int64_t GetUnixTimeStampFromUtc(int64_t utcTimestamp) {
        return ToUnixTime(FromUnixTime(utcTimestamp).ToLocalTime());
    }
    /// `fullDay` gives the day's last second. A text that is no date gives 0, with a warning.
    static int64_t GetUnixTimestamp(std::string_view date, bool fullDay = false);

    /// These change no zone. A text that is no number reads as 0.
    static int64_t ToUnixTime(DateTime time) { return time.EpochSeconds(); }
    static DateTime FromUnixTime(int64_t timestamp) {
        return DateTime::FromEpochSeconds(static_cast<double>(timestamp));
    }
    static DateTime FromUnixTime(std::string_view timestamp);

    // ---- Expiry. An unset time has ended, but has not expired.

    static bool IsEndTime(int64_t timestamp) { return GetUnixTimeStamp() >= timestamp; }
    static bool IsEnded(int64_t timestamp) { return IsEndTime(timestamp); }
    static bool IsEndTimestamp(int64_t timestamp) { return IsEndTime(timestamp); }
    static bool IsEndTimeUtc(int64_t timestamp) { return GetUnixTimestampUtc() >= timestamp; }
    static bool IsExpired(int64_t timestamp) { return timestamp != 0 && IsEndTime(timestamp); }
    static bool IsExpiredTime(int64_t timestamp) { return IsExpired(timestamp); }
    static bool IsExpiredTimestamp(int64_t timestamp) { return IsExpired(timestamp); }
    static bool IsExpiredUtc(int64_t timestamp) { return timestamp != 0 && IsEndTimeUtc(timestamp); }

    /// Negative once passed.
    static int64_t GetRemainTime(int64_t timestamp);
    /// Lengthens a running period; a lapsed one starts again from now.
    static int64_t GetExtendUnixTimestamp(int64_t timestamp, int64_t seconds);
    static int64_t ExtendTimestamp(int64_t timestamp, int64_t seconds) {
        return GetExtendUnixTimestamp(timestamp, seconds);
    }
    /// `days` from now if that is above 0; else the last second of the range; else now.
    static int64_t GetExpiredTimestamp(std::string_view range, int days = 0);

    // ---- The present, as keys of periods

    static std::string GetDate() { return GetDayDate(0); }
    static std::string Today() { return GetDate(); }
    static std::string GetDayDate(int addDays) { return Now().AddDays(addDays).ToString("yyyy-MM-dd"); }
    static std::string AddDay(int days) { return GetDayDate(days); }
    static bool IsToday(std::string_view date) { return date == Today(); }
    static std::string GetDateHour() { return Now().ToString("yyyy-MM-dd HH"); }
    static std::string ShortToday() { return Now().ToString("yyyyMMdd"); }
    static std::string Month() { return Now().ToString("yyyy-MM"); }
    static std::string Year() { return Now().ToString("yyyy"); }
    static int GetHour() { return Now().Hour(); }
    /// "2025-7". Weeks begin on Monday, and the first holds 1 January.
    static std::string WeekOfYear();
    /// The same, by the week rules of the device's region.
    static std::string GetWeekOfYear();

    // ---- Ranges, with both ends included

    /// "2025/1/5" becomes "2025-01-05". What cannot be read comes back trimmed.
    static std::string NormalizeDate(std::string_view date);
    /// Whether today is in the range. `whenEmpty` answers for a missing date or range.
    static bool IsRangeDate(std::string_view start, std::string_view end, bool whenEmpty = true);
    static bool IsRangeDate(std::string_view start, const char* end, bool whenEmpty = true) {
        return IsRangeDate(start, std::string_view(end), whenEmpty);
    }
    static bool IsRangeDate(std::string_view range, bool whenEmpty = false);
    static bool IsCheckIn(std::string_view start, std::string_view end) { return IsCheckIn(Today(), start, end); }
    static bool IsCheckIn(std::string_view date, std::string_view start, std::string_view end);

    // ---- Weekdays: 0 is Sunday

    static int DayOfWeek() { return static_cast<int>(Now().DayOfWeek()); }
    static int GetWeekNo() { return DayOfWeek(); }
    /// 1 on Saturday, 2 on Sunday, else 0.
    static int CheckWeekend();
    static bool IsWeekEnd() { return CheckWeekend() > 0; }
    /// The date of that weekday in this Sunday-to-Saturday week; with `onlyAfter`, in the next if it has gone by.
    static std::string GetNearDateStrByDayOfWeek(int dayOfWeek, bool onlyAfter = false);
    /// The range may wrap over the week's end.
    static bool IsDayOfWeekInRange(int dayOfWeek, int start, int end);

    /// "mm:ss", or "hh:mm:ss" from one hour on.
    static std::string SecToTime(double seconds);

    // ---- The developer's offset; see `nvWorldTime`

    static void TestMode_SetEnable(bool enable);
    static void TestMode_SetOffset(int days, int hours, int minutes);
    static void TestMode_AddOffset(int days = 0, int hours = 0, int minutes = 0);
    static void TestMode_Reset();
    static bool TestMode_IsEnabled();
    static TimeSpan TestMode_GetOffset();
};
