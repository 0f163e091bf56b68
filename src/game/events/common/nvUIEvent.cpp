#include "game/events/common/nvUIEvent.h"

#include <cmath>

#include "engine/core/Format.h"
#include "engine/core/Random.h"
#include "engine/core/Strings.h"
#include "framework/foundation/containers/nvEncryptDictionary.h"
#include "framework/foundation/time/nvDateTime.h"
#include "framework/online/server/nvRivetMng.h"
#include "game/events/common/tables/EventCells.h"
#include "game/events/common/tables/nvUIEventGetItemWhere.h"
#include "game/shell/diagnostics/nvAIDebug.h"
#include "game/tables/TableRow.h"

namespace {

constexpr int64_t kSecondsADay = 86400;

/// true is no limit, false one play, and a number stands for itself.
int RepeatOf(const Json& cell) {
    if (cell.IsBool()) return cell.AsBool() ? 0 : 1;
    return cell.AsInt();
}

std::pair<std::string, std::string> DatesOf(std::string_view text) {
    const size_t tilde = text.find('~');
    if (tilde == std::string_view::npos) return {};
    return {nvDateTime::NormalizeDate(Strings::Trim(text.substr(0, tilde))),
            nvDateTime::NormalizeDate(Strings::Trim(text.substr(tilde + 1)))};
}

/// The local midnight that begins the day `days` after today.
int64_t Midnight(int days) {
    return nvDateTime::GetUnixTimestamp(nvDateTime::GetDayDate(days));
}

bool CoversToday(const std::string& start, const std::string& end) {
    const std::string today = nvDateTime::Today();
    return start <= today && today <= end;
}

}  // namespace

EventTerms::EventTerms(const TableRow& row)
    : xID(row.Id),
      RepeatCount(RepeatOf(row["repeat"])),
      Week(EventWeek::Parse(row["event_week"])),
      xReward(row.Text("reward")),
      xEtc1(row["etc1"]),
      xEtc2(row["etc2"]),
      xEtc3(row["etc3"]),
      xEtc4(row["etc4"]),
      xEtc5(row["etc5"]),
      xTheme(row["theme"]) {
    std::tie(EventStartDate, EventEndDate) = DatesOf(row.Text("event_date"));
}

nvUIEventSchedule::nvUIEventSchedule(const TableRow& row)
    : EventTerms(row), GetItem1(row["getitem"]), GetItem2(row["getitem2"]) {}

int64_t nvUIEventSchedule::EndOfRun() const {
    if (EventStartDate.empty() || EventEndDate.empty() || !CoversToday(EventStartDate, EventEndDate)) return 0;
    if (Week.IsBlank()) return nvDateTime::GetUnixTimestamp(EventEndDate, true);
    const int today = nvDateTime::GetWeekNo();
    if (!Week.IsOn(today)) return 0;
    return Midnight(Week.RunLength(today));
}

nvUIEvent::nvUIEvent(const TableRow& row, std::shared_ptr<nvEncryptDictionary> data,
                     nvUIEventGetItemWhereManager& sources)
    : EventTerms(row),
      ButtonTheme(row.Text("button")),
      xEventDay(row.Int("event_day")),
      xLv(row.Int("lv")),
      xTimeLimit(row.Float("time_limit")),
      xPackWeek(row.Int("pack_week")),
      xStartBonus(row.Int("sbonus")),
      xGetRatio(row.Cell("getratio")),
      xNeedItem(row.Item("needItem")),
      IsStartPopup(row.Bool("spop")),
      IsPlayPopup(row.Bool("apop")),
      IsEndPopup(row.Bool("epop")),
      IsPlayTutorial(row.Bool("stuto")),
      FinishUseItem(row.Int("uitem_finish")),
      xEventData(std::move(data)),
      EventWhereManager(&sources) {
    AddItemWhereListRatio(row["getitem"], row["getitem2"]);
}

// ---- The calendar

int64_t nvUIEvent::CheckScheduleList() {
    for (const nvUIEventSchedule& schedule : m_listSchedule) {
        if (const int64_t end = schedule.EndOfRun(); end > 0) {
            Apply(schedule);
            return end;
        }
    }
    return 0;
}

void nvUIEvent::Apply(const nvUIEventSchedule& schedule) {
    xReward = schedule.xReward;
    for (auto [mine, theirs] : {std::pair{&xEtc1, &schedule.xEtc1},
                                {&xEtc2, &schedule.xEtc2},
                                {&xEtc3, &schedule.xEtc3},
                                {&xEtc4, &schedule.xEtc4},
                                {&xEtc5, &schedule.xEtc5},
                                {&xTheme, &schedule.xTheme}}) {
        if (*theirs) *mine = *theirs;
    }
    if (EventCells::IsValidItems(schedule.GetItem1) || EventCells::IsValidItems(schedule.GetItem2)) {
        GetItemWhereListRatio.clear();
        GetItemProbList.clear();
        AddItemWhereListRatio(schedule.GetItem1, schedule.GetItem2);
    }
}

bool nvUIEvent::CheckEvent() {
    if (!Week.IsWhole()) return false;
    Timer = CheckScheduleList();
    const int64_t end = Timer >= 1 ? Timer : EndOfOwnRun();
    const int64_t now = nvDateTime::GetUnixTimeStamp();
    const bool on = end > 0 && static_cast<float>(xTimeLimit.AsFloat() * 3600) < static_cast<float>(end - now);
    Timer = on ? end : 0;
    return on;
}

int64_t nvUIEvent::EndOfOwnRun() const {
    if (!EventStartDate.empty() && !EventEndDate.empty() && !CoversToday(EventStartDate, EventEndDate)) return 0;
    const int days = getEventDay();
    if (!Week.IsOn(nvDateTime::GetWeekNo()) || days < 1) return 0;
    if (xEventDay.AsInt() >= 1) return nvDateTime::GetUnixTimeStamp(xEventDay.AsInt() * kSecondsADay);
    return Midnight(days);
}

int nvUIEvent::getEventDay() const {
    return Week.RunLength(nvDateTime::GetWeekNo());
}

// ---- The run

void nvUIEvent::SetState(nvUIEventState state) {
    if (!xEventData) return;
    State = state;
    xEventData->Update("State", static_cast<int>(state));
}

int64_t nvUIEvent::GetTimer() const {
    return xEventData ? xEventData->GetLong("Timer") : 0;
}

bool nvUIEvent::IsExpired() const {
    return nvDateTime::IsExpired(GetTimer());
}

int nvUIEvent::GetItemNum() const {
    return xEventData ? xEventData->GetInt("Item") : 0;
}

std::vector<nvItemPtr> nvUIEvent::GetRewardItems(const Json& row, std::string_view column) const {
    const std::string own = Strings::Trim(xReward.AsString());
    const Json& chosen = !own.empty() && EventCells::IsValidItems(row[own]) ? row[own] : row[column];
    return nvRivetMng::JSONToItemArray(chosen, true);
}

// ---- Drops

void nvUIEvent::AddItemWhereListRatio(const Json& getitem, const Json& getitem2) {
    if (EventCells::IsValidItems(getitem)) {
        GetItemWhereListRatio.push_back({1, EventWhereManager->AddWhere(xID.AsString(), getitem)});
    }
    for (const nvItemPtr& item : nvRivetMng::JSONToItemArray(getitem2, false)) {
        const std::string attribute = item->xAttr.AsString();
        if (attribute.starts_with('_')) {
            GetItemProbList.push_back(item);
            nvAIDebug::Log("UIEProb", Format("{0}: {1} draws in {2}", xID, item->xID, attribute));
        } else if (const auto list = EventWhereManager->GetWhere(item->xID.AsString())) {
            GetItemWhereListRatio.push_back({item->xNum.AsFloat(), list});
        }
    }
}

float nvUIEvent::GetWhereItemNum(std::string_view key) const {
    float points = 0;
    for (const nvUIEventGetItemWhereListRatio& entry : GetItemWhereListRatio) {
        points += entry.WhereList->GetPoint(key) * entry.Ratio;
    }
    return points;
}

int nvUIEvent::WhereEarnNum(std::string_view key) {
    const float points = GetWhereItemNum(key);
    if (points <= 0) return 0;
    const float total = points + ItemPoint();
    const float whole = std::trunc(total);
    SetItemPoint(total - whole);
    return std::max(static_cast<int>(whole), 0);
}

void nvUIEvent::GetWhereProbItems(std::string_view key, std::vector<nvItemPtr>& drawn) const {
    const size_t cut = key.rfind('_');
    if (cut == std::string_view::npos) return;
    const std::optional<int64_t> level = Strings::ParseLong(key.substr(cut + 1));
    if (!level) return;
    const std::string_view source = key.substr(0, cut);
    if (!m_dropRand || m_dropSeedings != Random::Seedings()) {
        m_dropSeedings = Random::Seedings();
        m_dropRand.emplace(Random::StreamSeed("event-drops:" + xID.AsString()));
    }
    for (const nvItemPtr& item : GetItemProbList) {
        if (item->xID.Text() != source) continue;
        const std::string table = item->xAttr.AsString();
        const auto row = nvRivetMng::inst()->GetProbability(table, static_cast<int>(*level), &*m_dropRand);
        if (!row || row->sItem == "blank") {
            nvAIDebug::Log("UIEProb", Format("{0}: nothing from {1} at {2}", xID, table, *level));
            continue;
        }
        nvAIDebug::Log("UIEProb", Format("{0}: {1} x{2} from {3}", xID, row->sItem, row->nNum, table));
        drawn.push_back(nvItem::Make(row->sItem, row->nNum));
    }
}

float nvUIEvent::ItemPoint() const {
    return xEventData ? xEventData->GetFloat("IPoint") : 0;
}

void nvUIEvent::SetItemPoint(float carry) {
    if (xEventData) xEventData->Update("IPoint", carry);
}

// ---- Drops that were kept back

int nvUIEvent::GetKeepEventItemNum() const {
    return xEventData ? xEventData->GetInt("_Item") : 0;
}

void nvUIEvent::FlushKeepEventItem() {
    const int kept = GetKeepEventItemNum();
    if (kept <= 0) return;
    xEventData->Update("_Item", 0);
    xEventData->Add("Item", kept);
}

std::optional<nvKeepEventItem> nvUIEvent::GetKeepEventItem() {
    if (!IsKeepEventItem()) return std::nullopt;
    const int kept = GetKeepEventItemNum();
    FlushKeepEventItem();
    return nvKeepEventItem{.Button = EventButton, .Item = nvItem::Make(GetItem(), kept)};
}
