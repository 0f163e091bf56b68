#include "framework/ui/jelly/nvScaleJelly.h"

REGISTER_COMPONENT(nvScaleJelly, MotionWidget);

void nvScaleJelly::Describe(Schema<nvScaleJelly>& schema) {
    schema.Field("_playOnEnable", &nvScaleJelly::PlayOnEnable)
        .Field("_unscaledTime", &nvScaleJelly::UnscaledTime)
        .Field("_popFromScale", &nvScaleJelly::_popFromScale)
        .Field("_popDuration", &nvScaleJelly::_popDuration)
        .Field("_popEase", &nvScaleJelly::_popEase)
        .Field("_popDelay", &nvScaleJelly::_popDelay)
        .Field("_jiggleAmount", &nvScaleJelly::_jiggleAmount)
        .Field("_jiggleDuration", &nvScaleJelly::_jiggleDuration)
        .Field("_idleLoop", &nvScaleJelly::_idleLoop)
        .Field("_idleInterval", &nvScaleJelly::_idleInterval)
        .Field("_idleLoopCount", &nvScaleJelly::_idleLoopCount)
        .Handler("Pop", &nvScaleJelly::Pop)
        .Handler("Jiggle", &nvScaleJelly::Jiggle)
        .Handler("StartIdle", &nvScaleJelly::StartIdle);
}

void nvScaleJelly::CacheBaseScale() {
    if (!m_vBaseScale) m_vBaseScale = GetNode()->Scale();
}

void nvScaleJelly::Rest() {
    if (m_vBaseScale) GetNode()->SetScale(*m_vBaseScale);
}

void nvScaleJelly::Pop() {
    CacheBaseScale();
    GetNode()->SetScale(*m_vBaseScale * _popFromScale);
    IdleAfter(Run(Tween::Scale(GetNode(), *m_vBaseScale, _popDuration)).SetEase(_popEase).SetDelay(_popDelay));
}

void nvScaleJelly::Jiggle() {
    IdleAfter(Wobble());
}

void nvScaleJelly::StartIdle() {
    Wobble().PrependInterval(_idleInterval).SetLoops(Cycles(_idleLoopCount));
}

Tween nvScaleJelly::Wobble() {
    CacheBaseScale();
    const auto squash = [&](float amount, float share) {
        return Tween::Scale(GetNode(), *m_vBaseScale * Vec2{1 + amount, 1 - amount}, _jiggleDuration * share);
    };
    return Run(Tween::Sequence())
        .Append(squash(_jiggleAmount, 0.2f))
        .Append(squash(-0.6f * _jiggleAmount, 0.2f))
        .Append(squash(0, 0.6f).SetEase(Ease::OutElastic));
}

void nvScaleJelly::IdleAfter(Tween motion) {
    if (_idleLoop) motion.OnComplete(this, [this] { StartIdle(); });
}
