#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Field.h"

class Label;

/// Counts a label down to an end time, in local epoch seconds of the trusted clock, and tells once when that is
/// reached. A hidden timer keeps its end time and catches up when it is shown.
class nvHourTimer : public Component {
public:
    static void Describe(Schema<nvHourTimer>& schema);

    /// "1D 01:01", "01:02:05" or "02:05".
    static std::string FormatRemaining(int64_t seconds, bool days = true);
    /// A length of time in words of the largest unit that holds it whole: "5 minutes", "2 hours", "90 seconds".
    static std::string FormatSpan(int64_t seconds);

    /// Ignored unless the timer is active and enabled. An end time that has passed ends it inside the call, unless the
    /// call comes from its own end handler: then it stays ended, so a handler that sets a passed time cannot recurse.
    void SetTimer(int64_t lEndTime);
    void AddTimer(int nTimer);
    /// Ends the countdown now, leaving the label as it is.
    void EndTimer();
    /// True also when no countdown is set.
    bool IsEndTimer() const;

    bool DayEnable = true;
    Ref<Label> TimeText;
    /// A handler may set the timer again. A screen file names its handler in the field of the same name.
    Event<> OnEndTimer;

protected:
    void OnEnable() override;
    void OnDisable() override { m_corTimer.Stop(); }

private:
    Routine OnChangeTimer();
    /// Writes the time that is left, and tells whether there is any.
    bool ShowRemaining();
    void Finish();

    Binding m_onEndTimer;
    int64_t m_lEndTime = 0;
    RoutineHandle m_corTimer;
    bool m_finishing = false;
};
