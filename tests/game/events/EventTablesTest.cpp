#include <gtest/gtest.h>

#include "driver/Driver.h"
#include "engine/core/Json.h"
#include "engine/core/Strings.h"
#include "game/events/common/nvUIEventProfileManager.h"
#include "game/events/common/tables/CUIEventRewardBoxManager.h"
#include "game/events/common/tables/EventWeek.h"
#include "game/tables/TableRow.h"

namespace {

EventWeek Week(const char* json) {
    return EventWeek::Parse(Json::Parse(json));
}

TEST(EventWeek, RunsEndBeforeTheFirstDayOffOrTheNextStartDay) {
    struct Case {
        const char* week;
        int weekday, days;
    };
    for (const auto [week, weekday, days] : {Case{"[0,1,1,1,1,1,0]", 3, 3},
                                             {"[0,1,1,1,1,1,0,[1,4]]", 3, 1},
                                             {"[0,1,1,1,1,1,0,[1,4]]", 4, 2},
                                             {"[1,1,1,1,1,1,1,4]", 1, 3},
                                             {"[1,1,1,1,1,1,1,4]", 4, 7},
                                             {"[1,1,1,1,1,1,1,9]", 2, 7},
                                             {"[1,1,1,1,1,1,1]", 0, 7},
                                             {"[0,1,1,1,1,1,0]", 0, 0}}) {
        EXPECT_EQ(Week(week).RunLength(weekday), days) << week << " on day " << weekday;
    }
}

TEST(EventWeek, AShortListIsOnNoDayAndIsNotReadPastItsEnd) {
    const EventWeek week = Week("[1,1,1]");
    EXPECT_FALSE(week.IsWhole());
    for (int weekday = 0; weekday < EventWeek::kDays; ++weekday) {
        EXPECT_FALSE(week.IsOn(weekday));
        EXPECT_EQ(week.RunLength(weekday), 0);
    }
    EXPECT_EQ(week.GetEventPeriod(), (std::pair<std::string, std::string>{}));
    EXPECT_TRUE(Week("[]").IsBlank());
    EXPECT_FALSE(Week("[0,0,0,0,0,0,0,3]").IsBlank());
}

TEST(RewardBoxes, ARepeatedKeyKeepsTheFirstRowAndTheRestOfTheTable) {
    const Driver driver{{.launch = {.firstScene = ""}}};
    const std::vector<TableRow> rows{
        TableRow("event_reward_box", Json::Parse(R"({"event":"Race","item":"box_a","num":1,"linkRateLv":0})")),
        TableRow("event_reward_box", Json::Parse(R"({"event":"Race","item":"box_a","num":5})")),
        TableRow("event_reward_box",
                 Json::Parse(R"({"event":"Race","item":"box_b","num":2,"linkRateLv":3,"linkRate":"x"})"))};
    const CUIEventRewardBoxManager boxes(rows);
    ASSERT_TRUE(boxes.IsRewardItem("Race/box_a"));
    EXPECT_EQ(boxes.GetRewardItem("Race/box_a")->xNum.AsInt(), 1);
    EXPECT_EQ(boxes.GetRewardItem("Race/box_a")->DrawLevel(), 1);
    ASSERT_TRUE(boxes.IsRewardItem("Race/box_b"));
    EXPECT_EQ(boxes.GetRewardItem("Race/box_b")->DrawLevel(), 3);
    EXPECT_EQ(boxes.GetRewardItem("Race/box_b")->GetLinkRate(), "");
    EXPECT_FALSE(boxes.IsRewardItem(""));
}

TEST(RankProfiles, RivalsStandAtMostFiveLevelsFromThePlayer) {
    const Driver driver{{.launch = {.firstScene = ""}}};
    nvUIEventProfileManager profiles;
    const std::vector<std::string> cards = profiles.GetProfileList(600, 10);
    ASSERT_EQ(cards.size(), 600u);
    int lowest = 10, highest = 10;
    for (size_t i = 1; i < cards.size(); ++i) {
        const int level = std::stoi(Strings::Split(cards[i], '|').at(1));
        lowest = std::min(lowest, level);
        highest = std::max(highest, level);
    }
    EXPECT_EQ(lowest, 5);
    EXPECT_EQ(highest, 15);
}

}  // namespace
