#include "framework/ui/fades/zFade.h"

REGISTER_COMPONENT(zFade, MotionWidget);

void zFade::Describe(Schema<zFade>& schema) {
    schema.Optional("FadeImage", &zFade::FadeImage)
        .Field("FadeTime", &zFade::FadeTime)
        .Field("StartColor", &zFade::StartColor)
        .Field("EndColor", &zFade::EndColor)
        .Field("FadeEaseType", &zFade::FadeEaseType);
}

Tween zFade::Fade(Graphic* graphic) {
    if (graphic) graphic->SetColor(StartColor);
    return Run(Tween::BlendTint(graphic, EndColor, FadeTime)).SetEase(FadeEaseType);
}
