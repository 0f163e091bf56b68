#include "framework/ui/motion/ScalePump.h"

REGISTER_COMPONENT(ScalePump, MotionWidget);

void ScalePump::Describe(Schema<ScalePump>& schema) {
    schema.Field("UnscaledTime", &ScalePump::UnscaledTime)
        .Field("ReadyDelayTime", &ScalePump::ReadyDelayTime)
        .Field("ReadyStartScale", &ScalePump::ReadyStartScale)
        .Field("ReadyEndScale", &ScalePump::ReadyEndScale)
        .Field("ReadyScaleTime", &ScalePump::ReadyScaleTime)
        .Field("ReadyScaleEase", &ScalePump::ReadyScaleEase)
        .Field("ScaleTime", &ScalePump::ScaleTime)
        .Field("StartScale", &ScalePump::StartScale)
        .Field("EndScale", &ScalePump::EndScale)
        .Field("ScaleEase", &ScalePump::ScaleEase);
}

Tween ScalePump::Strokes(int count) {
    GetNode()->SetScale(StartScale);
    return Tween::Scale(GetNode(), EndScale, ScaleTime).SetEase(ScaleEase).SetLoops(count, LoopType::Yoyo);
}

Tween ScalePump::PopIn() {
    return Tween::Scale(GetNode(), ReadyEndScale, ReadyScaleTime)
        .SetEase(ReadyScaleEase)
        .SetDelay(ReadyDelayTime)
        .OnStart(this, [this] { GetNode()->SetScale(ReadyStartScale); });
}
