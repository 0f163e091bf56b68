#include "engine/core/DateTime.h"

#include <gtest/gtest.h>

#include "support/TimeZone.h"

TEST(DateTime, ParsesOnlyDatesThatExist) {
    const TimeZone seoul("KST-9");
    const std::pair<const char*, const char*> cases[] = {
        {" 2028/2/29 ", "2028-02-29 00:00:00"},
        {"2027-01-04 9:30", "2027-01-04 09:30:00"},
        {"2027-01-04T20:00:01.123456789Z", "2027-01-05 05:00:01"},
        {"2027-01-04T10:00:00-05:30", "2027-01-05 00:30:00"},
        {"2027-02-29", "none"},
        {"2027-01-04 24:00", "none"},
        {"2027-01", "none"},
        {"2027-01-04x", "none"},
        {"", "none"},
    };
    for (const auto& [text, local] : cases) {
        const std::optional<DateTime> time = DateTime::Parse(text);
        EXPECT_EQ(time ? time->ToString() : "none", local) << text;
    }
    EXPECT_EQ(DateTime::ParseExact("2027010423", "yyyyMMddHH"), DateTime(2027, 1, 4, 23));
    EXPECT_FALSE(DateTime::ParseExact("2027-1-4", "yyyy-MM-dd"));
}

TEST(DateTime, FollowsTheCalendar) {
    const DateTime time = DateTime::FromEpochSeconds(1'801'400'709.25);
    EXPECT_EQ(time.ToString("ddd d MMM yy, h:mm:ss.ff tt 'day'"), "Sun 31 Jan 27, 1:05:09.25 PM day");
    EXPECT_EQ(time.AddMonths(1).Date(), DateTime(2027, 2, 28));
    EXPECT_EQ(time.AddMonths(-2).Date(), DateTime(2026, 11, 30));
    EXPECT_EQ(time.AddDays(1e300), DateTime::MaxValue());
    EXPECT_EQ(DateTime::MaxValue().ToString(), "9999-12-31 23:59:59");
    EXPECT_EQ((DateTime(2027, 1, 30, 12) - time).ToString(), "-1.01:05:09");
}

TEST(DateTime, CountsWeeksByRule) {
    struct Case {
        DateTime day;
        int plain, german, american;
    };
    const Case cases[] = {
        {{2027, 1, 1}, 1, 53, 1}, {{2027, 1, 3}, 1, 53, 2}, {{2027, 1, 4}, 2, 1, 2}, {{2025, 2, 12}, 7, 7, 7}};
    for (const auto& [day, plain, german, american] : cases) {
        EXPECT_EQ(day.WeekOfYear(), plain) << day.ToString();
        EXPECT_EQ(day.WeekOfYear(WeekRule::OfRegion("DE")), german) << day.ToString();
        EXPECT_EQ(day.WeekOfYear(WeekRule::OfRegion("US")), american) << day.ToString();
    }
}

TEST(DateTime, ConvertsZonesAcrossAChangeOfSeason) {
    const TimeZone newYork("EST5EDT,M3.2.0,M11.1.0");
    for (const auto [utcHour, localHour] : {std::pair{6, 1}, {7, 3}, {10, 6}}) {
        EXPECT_EQ(DateTime(2027, 3, 14, utcHour).ToLocalTime(), DateTime(2027, 3, 14, localHour));
        EXPECT_EQ(DateTime(2027, 3, 14, localHour).ToUniversalTime(), DateTime(2027, 3, 14, utcHour));
    }
}
