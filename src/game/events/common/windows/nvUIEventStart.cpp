#include "game/events/common/windows/nvUIEventStart.h"

#include "framework/ui/widgets/nvDayTimer.h"
#include "framework/ui/widgets/nvHourTimer.h"

REGISTER_COMPONENT(nvUIEventStart, zViewBehaviour);

void nvUIEventStart::Describe(Schema<nvUIEventStart>& schema) {
    schema.Optional("_nvDayTimer", &nvUIEventStart::_nvDayTimer)
        .Optional("EventTimer", &nvUIEventStart::EventTimer)
        .Handler("OnClose", &nvUIEventStart::OnClose)
        .Handler("OnBackKeyClicked", &nvUIEventStart::OnBackKeyClicked)
        .Handler("OnClickStart", &nvUIEventStart::OnClickStart);
}

void nvUIEventStart::Open(int64_t endTime, std::function<void()> result) {
    SetActive(false);
    m_actResult = std::move(result);
    show();
    if (_nvDayTimer) _nvDayTimer->SetTimer(endTime);
    if (EventTimer) EventTimer->SetTimer(endTime);
}

void nvUIEventStart::Close() {
    if (!isVisible()) return;
    hide();
    if (auto result = std::exchange(m_actResult, {})) result();
    GetNode()->Destroy();
}
