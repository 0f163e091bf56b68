#include "framework/ui/motion/nvShake.h"

REGISTER_COMPONENT(nvShake, MotionWidget);

void nvShake::Describe(Schema<nvShake>& schema) {
    schema.Field("_playOnEnable", &nvShake::PlayOnEnable)
        .Field("_unscaledTime", &nvShake::UnscaledTime)
        .Field("_mode", &nvShake::_mode, {"Position", "Rotation", "Both"})
        .Field("_duration", &nvShake::_duration)
        .Field("_strengthPos", &nvShake::_strengthPos)
        .Field("_strengthRot", &nvShake::_strengthRot)
        .Field("_vibrato", &nvShake::_vibrato)
        .Field("_randomness", &nvShake::_randomness)
        .Field("_loop", &nvShake::_loop)
        .Field("_interval", &nvShake::_interval)
        .Handler("Shake", &nvShake::Shake);
}

void nvShake::Rest() {
    if (!m_restPosition) {
        m_restPosition = GetNode()->AnchoredPosition();
        m_restRotation = GetNode()->Rotation();
    }
    // A layout may have placed the node since, which a shake that only turns it must not undo.
    if (_mode != Mode::Rotation) GetNode()->SetAnchoredPosition(*m_restPosition);
    GetNode()->SetRotation(m_restRotation);
}

void nvShake::Shake() {
    Rest();
    const Tween shake = Run(Tween::Sequence());
    if (_mode != Mode::Rotation)
        shake.Join(Tween::ShakePosition(GetNode(), _strengthPos, _duration, _vibrato, _randomness));
    if (_mode != Mode::Position)
        shake.Join(Tween::ShakeRotation(GetNode(), _strengthRot, _duration, _vibrato, _randomness));
    if (_loop) shake.AppendInterval(_interval).SetLoops(Tween::Forever);
}
