#include "framework/ui/effects/EffectControllers.h"

#include "engine/render/Effects.h"

REGISTER_COMPONENT(EffectController, Component);

void EffectController::Describe(Schema<EffectController>& schema) {
    schema.Field("Play", &EffectController::Play)
        .Field("UnscaledTime", &EffectController::UnscaledTime)
        .Field("Duration", &EffectController::Duration)
        .Field("InitialPlayDelay", &EffectController::InitialPlayDelay)
        .Field("EaseType", &EffectController::EaseType)
        .Field("LoopType", &EffectController::LoopType, {"Restart", "Yoyo", "Incremental"})
        .Field("LoopCnt", &EffectController::LoopCnt)
        .Field("LoopDelay", &EffectController::LoopDelay);
}

void EffectController::OnEnable() {
    if (!Play || !Apply(0)) return;
    m_tween = Tween::Value(this, 0, 1, Duration, [this](float progress) { Apply(progress); })
                  .SetUnscaled(UnscaledTime)
                  .SetDelay(InitialPlayDelay + LoopDelay)
                  .SetEase(EaseType)
                  .SetLoops(LoopCnt < 1 ? Tween::Forever : LoopCnt, LoopType);
}

REGISTER_COMPONENT(nvUIEffectController, EffectController);

void nvUIEffectController::Describe(Schema<nvUIEffectController>& schema) {
    schema.Field("Effect", &nvUIEffectController::Effect, {"Effect", "Color", "Blur"})
        .Field("StartFactor", &nvUIEffectController::StartFactor)
        .Field("EndFactor", &nvUIEffectController::EndFactor);
}

bool nvUIEffectController::Apply(float progress) {
    const Ref<ToneEffect> tone = GetComponent<ToneEffect>();
    if (!tone) return false;
    const float value = LerpUnclamped(StartFactor, EndFactor, progress);
    switch (Effect) {
        case UIEffectType::Effect: tone->EffectFactor = value; break;
        case UIEffectType::Color: tone->ColorFactor = value; break;
        case UIEffectType::Blur: tone->BlurFactor = value; break;
    }
    return true;
}

REGISTER_COMPONENT(nvUIShinyController, EffectController);

void nvUIShinyController::Describe(Schema<nvUIShinyController>& schema) {
    schema
        .Field("Effect", &nvUIShinyController::Effect,
               {"Effect", "Width", "Rotation", "Softness", "Brightness", "Gloss"})
        .Field("StartFactor", &nvUIShinyController::StartFactor)
        .Field("EndFactor", &nvUIShinyController::EndFactor);
}

bool nvUIShinyController::Apply(float progress) {
    const Ref<ShineEffect> shine = GetComponent<ShineEffect>();
    if (!shine) return false;
    const float value = LerpUnclamped(StartFactor, EndFactor, progress);
    switch (Effect) {
        case UIShinyType::Effect: shine->EffectFactor = value; break;
        case UIShinyType::Width: shine->Width = value; break;
        case UIShinyType::Rotation: shine->Rotation = (value - 0.5f) * 180; break;
        case UIShinyType::Softness: shine->Softness = value; break;
        case UIShinyType::Brightness: shine->Brightness = value; break;
        case UIShinyType::Gloss: shine->Gloss = value; break;
    }
    return true;
}

REGISTER_COMPONENT(nvUIShadowController, EffectController);

void nvUIShadowController::Describe(Schema<nvUIShadowController>& schema) {
    schema.Field("StartDistance", &nvUIShadowController::StartDistance)
        .Field("EndDistance", &nvUIShadowController::EndDistance)
        .Field("StartAlpha", &nvUIShadowController::StartAlpha)
        .Field("EndAlpha", &nvUIShadowController::EndAlpha);
}

bool nvUIShadowController::Apply(float progress) {
    const Ref<ShadowEffect> shadow = GetComponent<ShadowEffect>();
    if (!shadow) return false;
    shadow->SetOffset(LerpUnclamped(StartDistance, EndDistance, progress));
    shadow->SetColor(Color::Black().WithAlpha(LerpUnclamped(StartAlpha, EndAlpha, progress)));
    return true;
}
