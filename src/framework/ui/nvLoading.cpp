#include "framework/ui/nvLoading.h"

#include "engine/animation/Tween.h"

REGISTER_COMPONENT(nvLoading, Component);

void nvLoading::Describe(Schema<nvLoading>& schema) {
    schema.Field("TimeOutHide", &nvLoading::TimeOutHide)
        .Handler("Show", &nvLoading::Show)
        .Handler("Hide", &nvLoading::Hide)
        .Handler("SetTimeOut", &nvLoading::SetTimeOut);
}

void nvLoading::SetTimeOut(int nTimeOut) {
    Show();
    Tween::KillAll(GetNode());
    HideAfter(static_cast<float>(nTimeOut));
}

void nvLoading::OnEnable() {
    if (TimeOutHide > 0) HideAfter(TimeOutHide);
}

void nvLoading::OnDisable() {
    Tween::KillAll(GetNode());
}

void nvLoading::HideAfter(float seconds) {
    Tween::DelayedCall(this, seconds, [this] { Hide(); }).SetTag(GetNode());
}
