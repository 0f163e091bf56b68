#include "framework/ui/fades/nvFade.h"

#include "engine/render/Graphic.h"

REGISTER_COMPONENT(nvFade, MotionWidget);

void nvFade::Describe(Schema<nvFade>& schema) {
    schema.Field("Play", &nvFade::PlayOnEnable)
        .Field("UnscaledTime", &nvFade::UnscaledTime)
        .Field("IsCanvasGroup", &nvFade::IsCanvasGroup)
        .Field("Duration", &nvFade::Duration)
        .Field("InitialPlayDelay", &nvFade::InitialPlayDelay)
        .Field("StartColor", &nvFade::StartColor)
        .Field("EndColor", &nvFade::EndColor)
        .Field("StartAlpha", &nvFade::StartAlpha)
        .Field("EndAlpha", &nvFade::EndAlpha)
        .Field("EaseType", &nvFade::EaseType)
        .Field("EasingWeight", &nvFade::EasingWeight)
        .Field("LoopType", &nvFade::LoopType, {"Restart", "Yoyo", "Incremental"})
        .Field("LoopCnt", &nvFade::LoopCnt)
        .Field("LoopDelay", &nvFade::LoopDelay);
}

void nvFade::Begin() {
    Run(IsCanvasGroup ? FadeGroup() : FadeGraphic())
        .SetDelay(InitialPlayDelay + LoopDelay)
        .SetEase(EaseType, EasingWeight)
        .SetLoops(Cycles(LoopCnt), LoopType);
}

Tween nvFade::FadeGroup() {
    m_canvasGroup.Take(*GetNode())->SetAlpha(StartAlpha);
    return Tween::Fade(m_canvasGroup.Get(), EndAlpha, Duration).OnComplete(this, [this] {
        if (m_canvasGroup.WasAdded() && m_canvasGroup.Get()->Alpha() >= 0.95f) m_canvasGroup.GiveBack();
    });
}

Tween nvFade::FadeGraphic() {
    const auto graphic = GetComponent<Graphic>();
    if (graphic) graphic->SetColor(StartColor);
    return Tween::BlendTint(graphic, EndColor, Duration);
}
