#include "framework/ui/widgets/nvTodayTimer.h"

#include "engine/scene/Schema.h"
#include "engine/ui/Label.h"
#include "framework/foundation/time/nvDateTime.h"
#include "framework/ui/widgets/nvHourTimer.h"

REGISTER_COMPONENT(nvTodayTimer, Component);

void nvTodayTimer::Describe(Schema<nvTodayTimer>& schema) {
    schema.Optional("TimeText", &nvTodayTimer::TimeText);
}

Routine nvTodayTimer::Tick() {
    for (;;) {
        const DateTime now = nvDateTime::GetTime();
        const int64_t seconds = (now.Date().AddDays(1) - now).Ticks() / TimeSpan::TicksPerSecond;
        if (TimeText) TimeText->SetText(nvHourTimer::FormatRemaining(seconds, false));
        co_await RealSeconds(1);
    }
}
