#pragma once

#include <string>
#include <vector>

#include "engine/core/DateTime.h"

/// The local notifications that the game leaves behind when it goes to the background: its state (energy full, a chest
/// open), its running events, and invitations to come back some days later.
class Reminders {
public:
    void SetLocalPush();
    /// The invitations to come back stay.
    void LocalPush_CancelState();

private:
    void LocalPush_CancelAll();
    void checkLocalPush();
    void setEventLocalPush();
    void LocalPush_ScheduleDay();

    std::vector<std::string> m_listPushStateKey, m_listPushDayKey;
    DateTime m_dtPushDay;
};
