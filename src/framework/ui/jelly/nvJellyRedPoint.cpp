#include "framework/ui/jelly/nvJellyRedPoint.h"

REGISTER_COMPONENT(nvJellyRedPoint, JellyTrigger);

void nvJellyRedPoint::Describe(Schema<nvJellyRedPoint>& schema) {
    schema.Optional("_watchTarget", &nvJellyRedPoint::_watchTarget).Field("_popOnShow", &nvJellyRedPoint::_popOnShow);
}

void nvJellyRedPoint::OnEnable() {
    if (!_watchTarget && _jelly) _watchTarget = _jelly->GetNode();
    m_bLast = false;
    Update();
}

void nvJellyRedPoint::Update() {
    if (std::exchange(m_bLast, IsActive()) != IsActive()) Trigger(m_bLast);
}

void nvJellyRedPoint::Trigger(bool show) {
    if (!_jelly) return;
    if (!show)
        _jelly->Stop();
    else if (_popOnShow)
        _jelly->Pop();
    else
        _jelly->StartIdle();
}
