#include "framework/ui/fades/zFadePumpLoop.h"

#include "engine/render/Graphic.h"

REGISTER_COMPONENT(zFadePumpLoop, MotionWidget);

void zFadePumpLoop::Describe(Schema<zFadePumpLoop>& schema) {
    schema.Field("FadeTime", &zFadePumpLoop::FadeTime)
        .Field("StartFade", &zFadePumpLoop::StartFade)
        .Field("EndFade", &zFadePumpLoop::EndFade)
        .Field("mFadeEase", &zFadePumpLoop::mFadeEase);
}

void zFadePumpLoop::Begin() {
    const auto graphic = GetComponent<Graphic>();
    if (!graphic) return;
    Tween::KillAll(graphic);
    graphic->SetAlpha(StartFade);
    Run(Tween::Fade(graphic, EndFade, FadeTime)).SetEase(mFadeEase).SetLoops(Tween::Forever, LoopType::Yoyo);
}
