#include "game/tables/events/PassTables.h"

#include "engine/core/Strings.h"
#include "framework/services/text/nvInteger.h"
#include "game/shell/Main/Main.h"
#include "game/tables/TablePlayer.h"
#include "game/tables/TableRow.h"

namespace {

/// The keys of weeks are shorter.
constexpr size_t kShortestEventId = 3;

}  // namespace

CPassManager::CPassManager() {
    for (const TableRow& row : TableRow::Take("pass")) {
        Set(row.Id, {.ID = row.Id,
                     .xEventDate = row.Cell("event_date"),
                     .xEndDate = row.Cell("edate"),
                     .xLimitLv = row.Cell("limitLv"),
                     .Bonus = row.Text("bonus"),
                     .xStep = row.Cell("step"),
                     .xNum = row.Cell("num"),
                     .xIsAd = row.Cell("ad"),
                     .xIsPass = row.Cell("pass"),
                     .xInApp = row.Cell("inapp")});
    }
}

CPassListManager::CPassListManager(std::string_view table) {
    for (const TableRow& row : TableRow::Take(table)) {
        const int step = nvInteger::Parse(row.Id);
        if (table == "level_pass" || table == "mission_pass") {
            Set(step, {.No = step, .RewardItem = row.FirstId("reward"), .RewardItemAD = row.FirstId("rewardAD")});
        } else {
            Set(step, {.No = step,
                       .Item = row.FirstId("item"),
                       .Reward = row.Int("reward"),
                       .RewardAD = row.Int("rewardAD"),
                       .xItems = row.Items("item")});
        }
    }
}

CCheckIn2Manager::CCheckIn2Manager(const TablePlayer& player) {
    const bool newWeeks = Main::IsQuayside() && player.CheckDateOrMore("2025-02-15");
    for (const TableRow& row : TableRow::Take("checkin")) {
        std::string id = Strings::Trim(row.Id);
        if (id.starts_with(newWeeks ? "week" : "nweek")) continue;
        if (id.starts_with(newWeeks ? "nweek" : "week")) id = std::to_string(m_nWeekNum++);

        CCheckIn2& checkIn = Set(id, {.ID = id,
                                      .xDay6 = row.Items("day1_6"),
                                      .xDay7 = row.Items("day7"),
                                      .BGColor = row.Text("bgcol"),
                                      .EventLog = row.Text("eventlog")});
        if (const auto window = row.Window("event_date")) {
            checkIn.EventStartDate = window->Start;
            checkIn.EventEndDate = window->End;
            checkIn.EventDay = row.Int("event_day");
        }
    }
}

CCheckIn2* CCheckIn2Manager::GetWeek(int week) {
    return week >= 0 && week < m_nWeekNum ? Find(std::to_string(week)) : nullptr;
}

CCheckIn2* CCheckIn2Manager::GetEvent(std::string_view id) {
    return id.size() >= kShortestEventId ? Find(id) : nullptr;
}

CCheckIn2* CCheckIn2Manager::FindEvent(std::string_view date) {
    return First([&](const CCheckIn2& checkIn) {
        return checkIn.ID.size() >= kShortestEventId && checkIn.EventStartDate <= date && date <= checkIn.EventEndDate;
    });
}
