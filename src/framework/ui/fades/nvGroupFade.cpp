#include "framework/ui/fades/nvGroupFade.h"

REGISTER_COMPONENT(nvGroupFade, MotionWidget);

void nvGroupFade::Describe(Schema<nvGroupFade>& schema) {
    schema.Field("DelayTime", &nvGroupFade::DelayTime)
        .Field("FadeTime", &nvGroupFade::FadeTime)
        .Field("StartAlpha", &nvGroupFade::StartAlpha)
        .Field("EndAlpah", &nvGroupFade::EndAlpah)
        .Field("FadeEaseType", &nvGroupFade::FadeEaseType);
}

void nvGroupFade::Begin() {
    Tween::KillAll(FadeGroup);
    FadeGroup->SetAlpha(StartAlpha);
    Run(Tween::Fade(FadeGroup, EndAlpah, FadeTime)).SetEase(FadeEaseType).SetDelay(DelayTime);
}
