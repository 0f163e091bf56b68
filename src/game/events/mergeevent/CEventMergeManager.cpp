#include "game/events/mergeevent/CEventMergeManager.h"

#include "engine/core/DateTime.h"
#include "engine/core/Strings.h"
#include "framework/foundation/random/nvRandom.h"
#include "framework/foundation/time/nvDateTime.h"
#include "framework/online/server/nvRivetMng.h"
#include "framework/services/text/nvInteger.h"
#include "game/events/common/tables/EventWeek.h"
#include "game/tables/TableRow.h"
#include "game/tables/events/EventRewards.h"

namespace {

CEventMerge ReadEvent(const TableRow& row, const CEventMergeSchedule& schedule) {
    const auto dropRange = Strings::Split(row.Text("mrate"), '~');
    const bool hasRange = dropRange.size() >= 2;
    const EventRewards missions = EventRewards::Split(row.Items("rewardMission"));
    const EventRewards prize = EventRewards::Split(row.Items("reward"));
    const bool hasPrize = !prize.Bases.empty();

    CEventMerge event{.SID = schedule.ID,
                      .ID = row.Id,
                      .xStartNum = row.Cell("snum"),
                      .EventColor = row.Hex("mrcol"),
                      .BackColor = row.Hex("bcol"),
                      .OddSlotColor = row.Hex("ocol"),
                      .EvenSlotColor = row.Hex("ecol"),
                      .StartRand = hasRange ? nvInteger::Parse(dropRange[0]) : 0,
                      .EndRand = hasRange ? nvInteger::Parse(dropRange[1]) : 0,
                      .xItem = row.Item("item"),
                      .xMission = row.Item("mission"),
                      .xMissions = row.Items("listMission"),
                      .xRewardMissions = missions.Bases,
                      .xRewardMissionAlt = missions.Alternates,
                      .xRewardMissionBonus = missions.Bonuses,
                      .xRewardItem = hasPrize ? prize.Bases[0] : row.Item("reward"),
                      .xRewardItemAlt = hasPrize ? prize.Alternates[0] : nullptr,
                      .xRewardItemBonus = hasPrize ? prize.Bonuses[0] : nullptr,
                      .xParade = row.Cell("parade"),
                      .xCheckIn = row.Cell("checkin"),
                      .StartDate = schedule.StartDate,
                      .EndDate = schedule.EndDate,
                      .EventDay = schedule.EventDay,
                      .EventLog = row.Text("eventlog"),
                      .Schedule = &schedule};
    event.SetRate(Strings::Split(schedule.xRate.AsString(), ','));
    return event;
}

}  // namespace

int64_t CEventMerge::EndTimer() const {
    return nvDateTime::GetUnixTimestamp(EndDate, true);
}

int CEventMerge::GetLv() const {
    constexpr int kLowestGate = 10;
    return std::max(Schedule ? Schedule->xLv.AsInt() : 0, kLowestGate);
}

int CEventMerge::GetRandNum() const {
    return nvRandom::Rand(StartRand, EndRand);
}

void CEventMerge::SetRate(const std::vector<std::string>& weights) {
    m_arrRate.clear();
    m_nTotalRate = 0;
    for (const std::string& weight : weights) m_nTotalRate += m_arrRate.emplace_back(nvInteger::Parse(weight));
}

int CEventMerge::GetRandItemNum() const {
    if (m_nTotalRate < 1) return 0;
    int roll = nvRandom::Rand(1, m_nTotalRate);
    int count = static_cast<int>(m_arrRate.size());
    while (count > 0 && (roll -= m_arrRate[count - 1]) >= 1) --count;
    return count;
}

CEventMergeManager::CEventMergeManager() {
    for (const TableRow& row : TableRow::Take("emerge_schedule")) {
        if (row.Text("event").size() < 3) continue;
        CEventMergeSchedule schedule{row.Id,           {}, {}, row.Int("event_day"), row.Cell("lv"), row.Cell("event"),
                                     row.Cell("nrate")};
        const EventWeek week = EventWeek::Parse(row["event_week"]);
        if (const auto window = row.Window("event_date")) {
            schedule.StartDate = window->Start;
            schedule.EndDate = window->End;
            Set(row.Id, std::move(schedule));
        } else if (week.IsWhole() && !week.IsBlank()) {
            m_listWeekly.push_back({schedule, week.xEventWeek, week.xStartDays});
        } else {
            row.Reject("it has no dates");
        }
    }
    for (const TableRow& row : TableRow::Take("emerge_suprise")) {
        auto& gift = m_dicSupriseGift.Set(
            row.Id,
            {.ID = row.Id, .xRewardNo = row.Cell("rewardno"), .xMin = row.Cell("min"), .xItems = row.Items("items")});
        for (const std::string& number : Strings::Split(row.Text("rewardno"), ','))
            gift.RewardNo.insert(nvInteger::Parse(number));
    }
}

CEventMerge* CEventMergeManager::GetEvent(const CEventMergeSchedule& schedule) {
    if (CEventMerge* built = m_dicEvent.Find(schedule.ID)) return built;

    const nvRivetArray events = nvRivetMng::inst()->JSONSource("emerge");
    for (int index = 0; index < events.ValueList.Count(); ++index)
        if (events.ValueList[index][events.ID].AsString() == schedule.xEvent.AsString())
            return &m_dicEvent.Set(schedule.ID, ReadEvent(TableRow("emerge", events, index), schedule));
    return nullptr;
}

CEventMerge* CEventMergeManager::GetEvent(std::string_view scheduleId) {
    const CEventMergeSchedule* schedule = Find(scheduleId);
    if (!schedule) {
        const auto at = scheduleId.find('@');
        if (at != std::string_view::npos) schedule = RunOf(scheduleId.substr(0, at), scheduleId.substr(at + 1));
        // A run is known by its first date; any other date names none.
        if (schedule && schedule->ID != scheduleId) schedule = nullptr;
    }
    return schedule ? GetEvent(*schedule) : nullptr;
}

CEventMergeSchedule* CEventMergeManager::RunOf(std::string_view ruleId, std::string_view date) {
    const auto rule =
        std::ranges::find(m_listWeekly, ruleId, [](const WeeklyRule& weekly) { return weekly.Schedule.ID; });
    const auto day = DateTime::Parse(date);
    if (rule == m_listWeekly.end() || !day) return nullptr;

    EventWeek week;
    week.xEventWeek = rule->Week;
    week.xStartDays = rule->StartDays;
    const int weekday = static_cast<int>(day->DayOfWeek());
    if (!week.IsOn(weekday)) return nullptr;
    const std::string start = day->AddDays(-week.DaysSinceStart(weekday)).ToString("yyyy-MM-dd");
    const std::string end = day->AddDays(week.RunLength(weekday) - 1).ToString("yyyy-MM-dd");
    const std::string id = rule->Schedule.ID + "@" + start;
    if (CEventMergeSchedule* known = Find(id)) return known;
    CEventMergeSchedule& run = Set(id, rule->Schedule);
    run.ID = id;
    run.StartDate = start;
    run.EndDate = end;
    return &run;
}

std::string CEventMergeManager::GetEventID(std::string_view scheduleId) {
    const CEventMerge* event = GetEvent(scheduleId);
    return event ? event->ID : "";
}

CEventMerge* CEventMergeManager::CheckEvent(std::string_view date) {
    const CEventMergeSchedule* running = First(
        [&](const CEventMergeSchedule& schedule) { return schedule.StartDate <= date && date <= schedule.EndDate; });
    for (size_t rule = 0; !running && rule < m_listWeekly.size(); ++rule)
        running = RunOf(m_listWeekly[rule].Schedule.ID, date);
    return running ? GetEvent(*running) : nullptr;
}

CEventMergeSupriseGift* CEventMergeManager::GetSupriseGift(std::string_view eventId) {
    CEventMergeSupriseGift* own = m_dicSupriseGift.Find(eventId);
    return own ? own : m_dicSupriseGift.Find("default");
}

bool CEventMergeManager::IsSupriseGiftRewardNo(std::string_view eventId, int rewardNo) {
    const CEventMergeSupriseGift* gift = GetSupriseGift(eventId);
    return gift && gift->RewardNo.contains(rewardNo);
}
