#include "game/events/collect/CollectEventTables.h"

#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "framework/foundation/codecs/nvColor.h"
#include "framework/foundation/stores/nvEncryptDB.h"
#include "framework/foundation/time/nvDateTime.h"
#include "framework/services/text/nvInteger.h"
#include "game/tables/TablePlayer.h"
#include "game/tables/TableRow.h"

namespace {

/// The board saves this under "CEvt_<id>_play" when it starts an event.
constexpr int kStartedMark = 147;
constexpr float kSecondEventDropRate = 30;

CCollectEvent ReadEvent(const TableRow& row, int position, const CCollectEventLvList& levels) {
    return {.No = position,
            .xEventID = row.Id,
            .xLv = row.Cell("lv"),
            .xDay = row.Cell("day"),
            .xWhereLv = row.Cell("wlv"),
            .xWhereRate = row.Cell("wrate"),
            .xLv1Up = row.Cell("lv1up"),
            .m_nMaxCollectNum = levels.GetTotalNum()};
}

void ReadRewards(const TableRow& row, CCollectEvent& event) {
    event.xItems = row.Items("reward");
    event.xInApp = row.Cell("inapp");
}

void ReadGradient(const std::string& text, Color& start, Color& end) {
    const auto colors = Strings::Split(text, ':');
    if (colors.size() < 2) return;
    start = nvColor::Hex(colors[0]);
    end = nvColor::Hex(colors[1]);
}

}  // namespace

CCollectEventLvList::CCollectEventLvList(std::string_view table) {
    Set("lv0", {0, nvInt(), nvInt(), nvInt()});
    std::vector<Step> steps;
    for (const TableRow& row : TableRow::Take(table)) {
        if (TryAdd(row.Id, {nvInteger::Parse(row.Id), nvInt(), nvInt(), nvInt()})) {
            steps.push_back({row.Int("num"), row.Int("lv1up")});
        } else {
            row.Reject("level 0 needs no row");
        }
    }
    SetSteps(steps);
}

void CCollectEventLvList::SetSteps(const std::vector<Step>& steps) {
    if (steps.empty()) return;
    m_nTotanNum = 0;
    size_t index = 0;
    for (auto& [id, level] : *this) {
        const bool isLast = index == steps.size();
        const Step& step = isLast ? steps.back() : steps[index++];
        if (!isLast) m_nTotanNum += step.Items;
        level.xNum.SetInt(step.Items);
        level.xLvNum.SetInt(isLast ? step.Items : m_nTotanNum);
        level.xLv1Up.SetInt(step.Diamonds);
    }
}

CCollectEventLv* CCollectEventLvList::GetEventLv(int level) {
    CCollectEventLv* found = Find(fmt::format("lv{}", std::max(level, 0)));
    return found ? found : GetMaxEvent();
}

CCollectEventLv* CCollectEventLvList::GetNumToLv(int collected) {
    CCollectEventLv* found = First([&](const CCollectEventLv& level) { return level.xLvNum.AsInt() > collected; });
    return found ? found : GetMaxEvent();
}

CCollectEventItemLvList::CCollectEventItemLvList(std::string_view table) {
    for (const TableRow& row : TableRow::Take(table))
        Set(nvInteger::Parse(row.Id), {row.Cell("wrate"), row.Cell("1st"), row.Cell("2nd"), row.Cell("3rd")});
}

int CCollectEventItemLvList::GetItemLv(std::string_view tier, int level) const {
    const CCollectEventItemLv drops = Get(level);
    return tier == "1st"   ? drops.x1st.AsInt()
           : tier == "2nd" ? drops.x2nd.AsInt()
           : tier == "3rd" ? drops.x3rd.AsInt()
                           : 0;
}

float CCollectEventItemLvList::GetItemWRate(std::string_view tier, int level) const {
    return GetItemLv(tier, level) > 0 ? At(level).xWRate.AsFloat() : 0;
}

CCollectEventList::CCollectEventList(const CCollectEventLvList& levels, const TablePlayer& player) : m_player(player) {
    for (const TableRow& row : TableRow::Read("collect_event")) Set(row.Id, ReadEvent(row, Count() + 1, levels));
}

CCollectEvent* CCollectEventList::GetEvent(std::string_view id, bool newTable) {
    CCollectEvent* event = id.empty() ? nullptr : Find(id);
    if (!event || !event->xInApp.IsNull()) return event;

    const auto rows = TableRow::Read(newTable ? "collect_event" : "collect_event9");
    const auto row = std::ranges::find(rows, id, &TableRow::Id);
    if (row == rows.end()) return nullptr;
    ReadRewards(*row, *event);
    return event;
}

CCollectEvent* CCollectEventList::CheckNewEvent(int level) {
    return First([&](const CCollectEvent& event) {
        return event.xLv.AsInt() <= level &&
               m_player.DB2->GetInt("CEvt_" + event.xEventID.AsString() + "_play") != kStartedMark;
    });
}

const std::vector<CCollectEventPass>& CCollectEventPassList::GetPassList(std::string_view event, bool newTable) {
    if (!Contains(event))
        for (const TableRow& row : TableRow::Read(newTable ? "collect_event_pass" : "collect_event_pass9"))
            if (row.GroupId() == event) (*this)[event].push_back({row.Item("free"), row.Items("cash")});
    return ListAt(*this, event);
}

void CCollectEvent2LvList::Update(const std::vector<CCollectEvent2Pass>& pass) {
    if (std::ssize(pass) < GetMaxLevel()) return;
    std::vector<Step> steps;
    for (int i = 0; i < GetMaxLevel(); ++i) steps.push_back({pass[i].xNum.AsInt(), pass[i].xLv1Up.AsInt()});
    SetSteps(steps);
}

CCollectEvent2List::CCollectEvent2List(const CCollectEvent2LvList& levels) {
    for (const TableRow& row : TableRow::Take("collect_event2")) {
        CCollectEvent2& event = Set(row.Id, {ReadEvent(row, Count() + 1, levels), row.Cell("week"), row.Cell("week2")});
        ReadRewards(row, event);
        event.xWhereRate = nvFloat(kSecondEventDropRate);
        if (const auto window = row.Window("event_date")) {
            event.StartDate = window->Start;
            event.EndDate = window->End;
            event.EventDay = row.Int("day");
        }
        ReadGradient(row.Text("tcol"), event.TitleColorStart, event.TitleColorEnd);
        ReadGradient(row.Text("bcol"), event.BackColorStart, event.BackColorEnd);
        event.FreeColor = row.Hex("t1col");
        event.CashColor = row.Hex("t2col");
        event.OddColor = row.Hex("ocol");
        event.EvenColor = row.Hex("ecol");
        event.xRewardPass = row.Cell("rewardPass");
        event.IsEnergy = row.Id == "fevertime";
    }
}

CCollectEvent2* CCollectEvent2List::CheckNewEvent(int level) {
    const int weekday = nvDateTime::DayOfWeek();
    return First([&](const CCollectEvent2& event) {
        return event.xLv.AsInt() <= level && (event.xWeek.AsInt() == weekday || event.xWeek2.AsInt() == weekday) &&
               nvDateTime::IsRangeDate(event.StartDate, event.EndDate, true);
    });
}

CCollectEvent2PassList::CCollectEvent2PassList(CCollectEvent2LvList& levels) : m_cCollectEvent2LvList(levels) {
    for (const TableRow& row : TableRow::Take("collect_event2_pass"))
        if (const std::string pass = row.GroupId(); !pass.empty())
            (*this)[pass].push_back({row.Cell("num"), row.Cell("lv1up"), row.Item("free"), row.Items("cash")});

    RemoveIf([&](const std::string& pass, const std::vector<CCollectEvent2Pass>& steps) {
        if (std::ssize(steps) >= levels.GetMaxLevel()) return false;
        Log::Error("[GameDataManager] Pass {} of collect_event2_pass is left out: it has fewer steps than levels",
                   pass);
        return true;
    });
}

const std::vector<CCollectEvent2Pass>& CCollectEvent2PassList::GetPassList(std::string_view pass) {
    const auto& steps = ListAt(*this, pass);
    m_cCollectEvent2LvList.Update(steps);
    return steps;
}
