#include "framework/foundation/time/nvDateTime.h"

#include <algorithm>

#include "engine/core/Format.h"
#include "engine/core/Numbers.h"
#include "engine/core/Strings.h"
#include "engine/io/SystemClock.h"
#include "framework/foundation/time/nvWorldTime.h"
#include "platform/Device.h"
#include "platform/Platform.h"

namespace {

constexpr int64_t kSecondsPerHour = 3600;
constexpr int64_t kSecondsPerDay = 24 * kSecondsPerHour;
constexpr int kDaysPerWeek = 7;

std::string WeekKey(DateTime now, WeekRule rule) {
    return Format("{0}-{1}", now.Year(), now.WeekOfYear(rule));
}

bool IsDigits(const std::string& text) {
    return text.find_first_not_of("0123456789") == text.npos && Strings::ParseInt(text);
}

}  // namespace

void nvDateTime::Init() {
    nvWorldTime::GetOrCreate();
}

DateTime nvDateTime::UtcNow() {
    return nvWorldTime::HasInstance() ? nvWorldTime::inst()->TrustedUtc() : SystemClock::UtcNow();
}
DateTime nvDateTime::Now() {
    return UtcNow().ToLocalTime();
}

int64_t nvDateTime::GetUnixTimestamp(std::string_view date, bool fullDay) {
    if (const std::optional<DateTime> time = DateTime::Parse(date))
        return ToUnixTime(*time) + (fullDay ? kSecondsPerDay - 1 : 0);
    Log::Warning("[nvDateTime] \"{}\" is not a date", date);
    return 0;
}

DateTime nvDateTime::FromUnixTime(std::string_view timestamp) {
    return DateTime::FromEpochSeconds(Strings::ParseDouble(timestamp).value_or(0));
}

int64_t nvDateTime::GetRemainTime(int64_t timestamp) {
    return Numbers::WrapSubtract(timestamp, GetUnixTimeStamp());
}

int64_t nvDateTime::GetExtendUnixTimestamp(int64_t timestamp, int64_t seconds) {
    return Numbers::WrapAdd(std::max(timestamp, GetUnixTimeStamp()), seconds);
}

int64_t nvDateTime::GetExpiredTimestamp(std::string_view range, int days) {
    if (days > 0) return GetUnixTimeStamp(days * kSecondsPerDay);
    const std::vector<std::string> dates = Strings::Split(range, '~');
    return dates.size() < 2 ? GetUnixTimeStamp() : GetUnixTimestamp(dates[1], /*fullDay=*/true);
}

std::string nvDateTime::WeekOfYear() {
    return WeekKey(Now(), {});
}
std::string nvDateTime::GetWeekOfYear() {
    return WeekKey(Now(), WeekRule::OfRegion(Platform::Get<Device>().CountryCode()));
}

std::string nvDateTime::NormalizeDate(std::string_view date) {
    const std::string trimmed = Strings::Trim(date);
    if (trimmed.size() == 10 && trimmed[4] == '-' && trimmed[7] == '-') return trimmed;
    const std::vector<std::string> parts = Strings::SplitAny(trimmed, "-/.");
    if (parts.size() != 3 || !std::ranges::all_of(parts, IsDigits)) return trimmed;
    return Format("{0:D4}-{1:D2}-{2:D2}", Strings::ToInt(parts[0]), Strings::ToInt(parts[1]), Strings::ToInt(parts[2]));
}

bool nvDateTime::IsRangeDate(std::string_view start, std::string_view end, bool whenEmpty) {
    return start.empty() || end.empty() ? whenEmpty : IsCheckIn(start, end);
}

bool nvDateTime::IsRangeDate(std::string_view range, bool whenEmpty) {
    const std::vector<std::string> dates = Strings::Split(range, '~');
    if (dates.size() < 2) return whenEmpty;
    return IsRangeDate(NormalizeDate(dates[0]), NormalizeDate(dates[1]), false);
}

bool nvDateTime::IsCheckIn(std::string_view date, std::string_view start, std::string_view end) {
    return NormalizeDate(start) <= date && date <= NormalizeDate(end);
}

int nvDateTime::CheckWeekend() {
    const ::DayOfWeek today = Now().DayOfWeek();
    return today == ::DayOfWeek::Sunday ? 2 : today == ::DayOfWeek::Saturday ? 1 : 0;
}

std::string nvDateTime::GetNearDateStrByDayOfWeek(int dayOfWeek, bool onlyAfter) {
    const int offset = dayOfWeek - DayOfWeek();
    return GetDayDate(onlyAfter && offset < 0 ? offset + kDaysPerWeek : offset);
}

bool nvDateTime::IsDayOfWeekInRange(int dayOfWeek, int start, int end) {
    return end >= start ? dayOfWeek >= start && dayOfWeek <= end : dayOfWeek >= start || dayOfWeek <= end;
}

std::string nvDateTime::SecToTime(double seconds) {
    const int64_t whole = std::max<int64_t>(Numbers::ToLong(seconds), 0);
    if (whole < kSecondsPerHour) return Format("{0:D2}:{1:D2}", whole / 60, whole % 60);
    return Format("{0:D2}:{1:D2}:{2:D2}", whole / kSecondsPerHour, whole / 60 % 60, whole % 60);
}

void nvDateTime::TestMode_SetEnable(bool enable) {
    nvWorldTime::inst()->TestMode_SetEnable(enable);
}
void nvDateTime::TestMode_SetOffset(int days, int hours, int minutes) {
    nvWorldTime::inst()->TestMode_SetOffset(days, hours, minutes);
}
void nvDateTime::TestMode_AddOffset(int days, int hours, int minutes) {
    nvWorldTime::inst()->TestMode_AddOffset(days, hours, minutes);
}
void nvDateTime::TestMode_Reset() {
    nvWorldTime::inst()->TestMode_Reset();
}
bool nvDateTime::TestMode_IsEnabled() {
    return nvWorldTime::HasInstance() && nvWorldTime::inst()->TestMode_IsEnabled();
}
TimeSpan nvDateTime::TestMode_GetOffset() {
    return TestMode_IsEnabled() ? nvWorldTime::inst()->TestMode_GetOffset() : TimeSpan();
}
