#pragma once

#include "engine/scene/Component.h"

class Label;

/// Shows the time until the next local midnight, for as long as it is enabled.
class nvTodayTimer : public Component {
public:
    static void Describe(Schema<nvTodayTimer>& schema);

protected:
    void OnEnable() override { m_corTimer = StartRoutine(Tick()); }
    void OnDisable() override { m_corTimer.Stop(); }

private:
    Routine Tick();

    Ref<Label> TimeText;
    RoutineHandle m_corTimer;
};
