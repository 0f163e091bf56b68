#include "game/board/mgItem/mgItem.h"
#include "engine/core/Numbers.h"
#include "engine/ui/Image.h"
#include "framework/foundation/time/nvDateTime.h"
#include "framework/services/sound/GameSnd.h"
#include "game/board/MergeBoard.h"
#include "game/board/mgSlot/mgSlot.h"

void mgItem::SetTimer(DateTime start, double minutes, bool bTimer) {
    if (minutes == 0) return;
    m_dtStart = start;
    m_bTimer = bTimer;
    // Whole seconds must come back whole from their saved minutes.
    m_fTimer = static_cast<float>(Numbers::Round(minutes * 60, 2));
}

void mgItem::StartTimer(bool bClock, TimerType type) {
    if (!m_bTimer || m_fTimer == 0) return;
    if (m_dtStart == DateTime::MinValue()) m_dtStart = nvDateTime::GetTime();
    m_enumTimerType = type;
    ShowRing(bClock ? type : TimerType::None);

    m_corTimer.Stop();
    // The first step may itself stop this timer and start the next, whose handle must then be the one that is kept.
    const int run = ++m_timerRuns;
    RoutineHandle started = StartRoutine(RunTimer(run));
    if (run == m_timerRuns) m_corTimer = std::move(started);
}

void mgItem::StopTimer() {
    m_bTimer = false;
    if (m_fTimer == 0) return;
    m_fTimer = 0;
    m_enumTimerType = TimerType::None;
    ShowRing(TimerType::None);
    ++m_timerRuns;
    m_corTimer.Stop();
}

void mgItem::ShowRing(TimerType type) {
    TimerImage->SetActive(type == TimerType::Clock);
    ADTimerImage->SetActive(type == TimerType::AD);
}

double mgItem::Elapsed() const {
    return (nvDateTime::GetTime() - m_dtStart).TotalSeconds();
}

int mgItem::GetRemainTime() const {
    return Numbers::ToInt(m_fTimer - std::trunc(Elapsed()));
}

float mgItem::TickLength() const {
    // A hundred steps a ring, but often enough that the end of a long wait, or a return to the game, shows at once.
    return std::min(m_fTimer, 100.f) / 100;
}

int mgItem::DueCharges() const {
    const int room = std::max(m_nMakeMaxHP - m_nMakeHP, 0);
    return m_nMakeCTime > 0 ? std::min(Numbers::RoundToInt(Elapsed() / m_nMakeCTime), room) : room;
}

Routine mgItem::RunTimer(int run) {
    while (run == m_timerRuns) {
        if (m_enumTimerType == TimerType::AD) ADTimerFill360Image->SetFillAmount(1);
        if (m_enumTimerType == TimerType::Clock) {
            TimerFill360Image->SetFillAmount(static_cast<float>(Elapsed() / m_fTimer));
        }

        if (m_bMakeRefill && DueCharges() >= m_nMakeMinHP) {
            AddRefilledCharges(DueCharges());
        } else if (Elapsed() > m_fTimer) {
            co_await RealSeconds(0.75f);
            if (run == m_timerRuns) EndTimer();
            co_return;
        }
        co_await RealSeconds(TickLength());
    }
}

void mgItem::EndTimer() {
    if ((IsBubble() || IsLock()) && m_bAdLock) return;

    if (IsBubble()) {
        m_mgSlot->BubblePang(false);
    } else if (IsLock()) {
        m_mgSlot->SetLock(false);
        SetChestBox();
        m_uiMerge->OnChangeBoardSlot(false);
        GameSnd::Play("chest_unlock");
    } else {
        const int due = IsActiveMake() ? std::max(DueCharges(), 0) : 0;
        const bool hasRoom = IsActiveMake() && m_nMakeHP < m_nMakeMaxHP;
        StopTimer();
        if (hasRoom) SetMakeAddHP(due);
    }
}

void mgItem::SetAdLock(bool bLock) {
    m_bAdLock = bLock;
    // A time that ran out during the advert ends now.
    if (!bLock && !m_corTimer.IsRunning()) OnEnableTimer();
}
