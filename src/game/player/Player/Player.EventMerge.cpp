#include <cmath>

#include "engine/core/Format.h"
#include "engine/core/Numbers.h"
#include "framework/foundation/time/nvDateTime.h"
#include "framework/services/language/nvLangMng.h"
#include "framework/services/text/nvInteger.h"
#include "game/events/mergeevent/CEventMergeManager.h"
#include "game/player/Player/Player.h"
#include "game/shell/Main/Main.h"
#include "game/tables/GameDataManager.h"
#include "game/tables/events/CParadeManager.h"
#include "game/tables/events/PassTables.h"

// "Timer" is the end of play, and 0 until play begins. "ETimer" is the end of the event's life, when its state is
// forgotten.

namespace {

using namespace EventMergeState;

constexpr int64_t kDay = 86400;
/// After the end of play, for collecting rewards.
constexpr int64_t kCollectTime = 3 * 3600;
/// Start dates further apart than this are different seasons, and a timer longer than this is suspect.
constexpr int kSeasonDays = 30;
constexpr int kMostGraceDays = 7;

CEventMergeManager& Schedules() {
    return *GameDataManager::inst()->EventMergeManager;
}

int MissionCount(const CEventMerge& event) {
    return static_cast<int>(event.xRewardMissions.size());
}

std::string StoryOf(const CEventMerge& event) {
    return "dialogue_" + event.ID;
}

void TellStory(Player& player, const CEventMerge& event) {
    Main::StartStory(StoryOf(event),
                     Owned(&player, [&player](Player::Text code) { player.EventMerge_OnCloseStart(code); }));
}

}  // namespace

int Player::EventMerge_CheckState(bool) {
    const int state = xEventMerge->GetInt("State");
    if (state != Prepare && state != Ready && state != EventMergeState::Start && state != End)
        return EventMerge_Begin();

    if (!m_cEventMerge) m_cEventMerge = Schedules().GetEvent(xEventMergeSID.Text());
    EventMerge_ClampStaleTimer();
    EventMerge_SyncEndTimer();

    if (nvDateTime::IsEndTime(xEventMerge->GetLong("ETimer"))) {
        xEventMerge->RemoveAll();
        return None;
    }
    // Play has not begun: a first check that found a popup open must not end the event.
    if (state == Prepare) return EventMerge_SetState(Ready);
    return nvDateTime::IsExpired(EventMerge_GetTimer()) ? None : EventMerge_SetState(Ready);
}

CEventMerge* Player::EventMerge_FindToday() {
    const int64_t now = nvDateTime::GetUnixTimeStamp();
    if (now < m_lEventMergeDayStart || now >= m_lEventMergeDayEnd || m_cEventMergeManager != &Schedules()) {
        m_lEventMergeDayStart = nvDateTime::ToUnixTime(nvDateTime::Now().Date());
        m_lEventMergeDayEnd = m_lEventMergeDayStart + kDay;
        m_cEventMergeManager = &Schedules();
        m_cEventMergeToday = Schedules().CheckEvent(nvDateTime::Today());
    }
    return m_cEventMergeToday;
}

int Player::EventMerge_Begin() {
    m_cEventMerge = EventMerge_FindToday();
    if (!m_cEventMerge) return None;

    if (EventMerge_IsOwnSchedule() && !EventMerge_IsOtherCycle()) {  // It has been played already.
        if (xEventMerge->GetInt("Err") == 0) {
            Main::SendLog("@시즌", xEventMerge->GetLogData() + "/" + m_cEventMerge->SID);
            xEventMerge->Update("Err", 1);
        }
        return None;
    }
    if (GetLevel() < m_cEventMerge->GetLv()) return None;

    xEventMerge->RemoveAll();
    xEventMergeSID.SetString(m_cEventMerge->SID);
    xEventMergeSDate.SetString(m_cEventMerge->StartDate);
    xEventMergeBoard.SetString("");
    xEventMerge->Update("Timer", 0);
    xEventMerge->Update("ETimer", EventMerge_GetEndTimer() + kCollectTime);
    xEventMerge->Update("Event", m_cEventMerge->ID);
    xEventMerge->Update("State", int{Prepare});
    return EventMerge_SetState(Ready);
}

int Player::EventMerge_SetState(int nState) {
    if (!m_cEventMerge) return None;
    const int state = xEventMerge->GetInt("State");
    if ((state != Prepare && state != Ready) || Main::IsTutorialingOrOpenActiveUI()) return state;

    if (state == Prepare) {
        EventMerge_BeginPlay(nState);
    } else if (xTutStory->IsExistItem(StoryOf(*m_cEventMerge))) {
        EventMerge_OnCloseStart();
        return EventMergeState::Start;
    }
    TellStory(*this, *m_cEventMerge);
    return state == Prepare ? nState : state;
}

void Player::EventMerge_BeginPlay(int nState) {
    const CEventMerge& event = *m_cEventMerge;
    const int missionLevel = nvInteger::Parse(event.xMission->ToString());
    const std::string item = event.xItem->ToString();

    xEventMerge->Update("State", nState);
    xEventMerge->Update("Timer", EventMerge_GetEndTimer());
    xEventMerge->Update("Bonus", Numbers::ToInt(std::pow(2.0, missionLevel - 1) * MissionCount(event)));
    xEventMerge->Update("UseMark", UseStat_Mark());
    Book_ClearFlag(item);
    xEventMerge->Update("__" + item, event.xStartNum.AsInt());

    xTutStory->RemoveItem(StoryOf(event));
    CShop_Reset("pack_" + event.ID);
    CShop_Reset("pack_" + event.ID + "2");
}

void Player::EventMerge_OnCloseStart(Text) {
    xEventMerge->Update("State", int{EventMergeState::Start});
    Main::OpenEventNotice("merge", EventMerge_GetTimer());
}

// ---- Queries

std::string Player::EventMerge_GetEventID() const {
    return Schedules().GetEventID(xEventMergeSID.Text());
}

int64_t Player::EventMerge_GetEndTimer() const {
    if (const int64_t forced = xEventMerge->GetLong("TestTimer")) return forced;
    if (!m_cEventMerge) return 0;
    return EventMerge_IsPeriod() ? m_cEventMerge->EndTimer()
                                 : nvDateTime::GetUnixTimeStamp(m_cEventMerge->EventDay * kDay);
}

bool Player::EventMerge_IsExpiredTimer() const {
    return xEventMerge->GetInt("State") == None || nvDateTime::IsExpired(EventMerge_GetTimer());
}

bool Player::EventMerge_IsAllClear() const {
    return m_cEventMerge && xEventMerge->GetInt("Reward") >= MissionCount(*m_cEventMerge);
}

bool Player::EventMerge_IsAlive() const {
    return m_cEventMerge && xEventMerge->GetInt("State") != End && !EventMerge_IsExpiredTimer() &&
           !EventMerge_IsAllClear();
}

CCheckIn2* Player::EventMerge_CheckIn() {
    if (EventMerge_CheckState() < Ready || !m_cEventMerge) return nullptr;
    return GameDataManager::inst()->CheckIn2Manager->GetEvent(m_cEventMerge->xCheckIn.AsString());
}

CParade* Player::EventMerge_GetParade() const {
    return m_cEventMerge ? GameDataManager::inst()->ParadeManager->GetParade(m_cEventMerge->xParade.AsString())
                         : nullptr;
}

std::string Player::EventMerge_GetPeriod() const {
    if (!m_cEventMerge) return {};
    const auto start = DateTime::Parse(m_cEventMerge->StartDate), end = DateTime::Parse(m_cEventMerge->EndDate);
    // The language orders the months and days: "12/31~1/3", "31/12–3/1".
    return start && end
               ? Format(nvLangMng::GetText("DATE_SPAN"), start->Month(), start->Day(), end->Month(), end->Day())
               : "";
}

bool Player::EventMerge_IsPeriod() const {
    return m_cEventMerge && m_cEventMerge->IsPeriod();
}

// ---- Keeping the timers sound when the schedule changes under a running event

bool Player::EventMerge_IsOwnSchedule() const {
    return m_cEventMerge && m_cEventMerge->SID == xEventMergeSID.Text();
}

bool Player::EventMerge_IsOtherCycle() const {
    if (!EventMerge_IsOwnSchedule()) return false;
    const auto played = DateTime::Parse(xEventMergeSDate.Text()), scheduled = DateTime::Parse(m_cEventMerge->StartDate);
    return played && scheduled && std::abs((*played - *scheduled).TotalDays()) > kSeasonDays;
}

bool Player::EventMerge_IsScheduleNotStarted() const {
    return EventMerge_IsOwnSchedule() && m_cEventMerge->StartDate > nvDateTime::Today();
}

bool Player::EventMerge_IsRunningSchedule(int64_t remain) const {
    if (!EventMerge_IsOwnSchedule() || EventMerge_IsScheduleNotStarted()) return false;
    return EventMerge_IsPeriod() ? m_cEventMerge->EndDate >= nvDateTime::Today()
                                 : m_cEventMerge->EventDay * kDay >= remain;
}

/// A player who has claimed a tenth of the missions keeps up to a week for the rest.
int64_t Player::EventMerge_GetStaleGrace(int64_t timer) const {
    if (timer == 0 || !m_cEventMerge || xEventMerge->GetInt("State") == End) return 0;
    const int missions = MissionCount(*m_cEventMerge);
    const int claimed = std::clamp(xEventMerge->GetInt("Reward"), 0, missions);
    if (missions == 0 || claimed * 10 < missions) return 0;

    const int days = Numbers::CeilToInt(static_cast<double>(kMostGraceDays) * (missions - claimed) / missions);
    return std::clamp(days, 1, kMostGraceDays) * kDay;
}

void Player::EventMerge_ClampStaleTimer() {
    const int64_t timer = EventMerge_GetTimer(), lifeEnd = xEventMerge->GetLong("ETimer");
    const int64_t now = nvDateTime::GetUnixTimeStamp();
    if (xEventMerge->GetLong("TestTimer") != 0 || xEventMerge->GetInt("Clamp") != 0 || now >= lifeEnd) return;

    const int64_t playEnd = std::max(timer, lifeEnd - kCollectTime), remain = playEnd - now;
    const bool plausible = remain < kSeasonDays * kDay || EventMerge_IsRunningSchedule(remain);
    if (plausible && !EventMerge_IsScheduleNotStarted() && !EventMerge_IsOtherCycle()) return;

    const int64_t grace = EventMerge_GetStaleGrace(timer);
    const int64_t newTimer = grace > 0 ? std::min(playEnd, now + grace) : now;
    if (timer != 0) xEventMerge->Update("Timer", newTimer);
    xEventMerge->Update("ETimer", grace > 0 ? newTimer + kCollectTime : now);
    xEventMerge->Update("Clamp", 1);

    Main::SendLog("@시즌보정", Format("{0}/{1}/{2}~{3}/{4}/{5}->{6}", xEventMergeSID, xEventMergeSDate,
                                      m_cEventMerge ? m_cEventMerge->StartDate : "",
                                      m_cEventMerge ? m_cEventMerge->EndDate : "", timer, lifeEnd, newTimer));
}

void Player::EventMerge_SyncEndTimer() {
    if (!EventMerge_IsPeriod() || !EventMerge_IsOwnSchedule() || xEventMerge->GetLong("TestTimer") != 0) return;
    const int64_t timer = EventMerge_GetTimer(), lifeEnd = xEventMerge->GetLong("ETimer");
    if (nvDateTime::IsEndTime(lifeEnd) || xEventMerge->GetInt("Clamp") != 0) return;
    if (EventMerge_IsScheduleNotStarted() || EventMerge_IsOtherCycle()) return;

    const int64_t scheduledEnd = m_cEventMerge->EndTimer();
    if ((timer == 0 || timer == scheduledEnd) && lifeEnd == scheduledEnd + kCollectTime) return;

    if (timer != 0) xEventMerge->Update("Timer", scheduledEnd);
    xEventMerge->Update("ETimer", scheduledEnd + kCollectTime);
    Main::SendLog("@시즌시간", Format("{0}/{1}/{2}->{3}/{4}", m_cEventMerge->SID, m_cEventMerge->EndDate, timer,
                                      scheduledEnd, lifeEnd));
}
