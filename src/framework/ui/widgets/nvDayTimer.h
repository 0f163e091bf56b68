#pragma once

#include <cstdint>

#include "engine/scene/Component.h"

class Label;

/// Counts down in a label for each unit, and hides those of the larger units that are not needed.
class nvDayTimer : public Component {
public:
    static void Describe(Schema<nvDayTimer>& schema);

    /// In local epoch seconds. A hidden timer keeps it until it is shown.
    void SetTimer(int64_t lEndTime);

protected:
    void OnEnable() override;
    void OnDisable() override { m_corTimer.Stop(); }

private:
    Routine Tick();

    Ref<Label> DayText, HourText, MinuteText, SecondText;

    int64_t m_lEndTime = 0;
    RoutineHandle m_corTimer;
};
