#include "framework/ui/fades/nvShine.h"

REGISTER_COMPONENT(nvShine, MotionWidget);

void nvShine::Describe(Schema<nvShine>& schema) {
    schema.Field("_playOnEnable", &nvShine::PlayOnEnable)
        .Field("_unscaledTime", &nvShine::UnscaledTime)
        .Optional("_shine", &nvShine::_shine)
        .Field("_travel", &nvShine::_travel)
        .Field("_duration", &nvShine::_duration)
        .Field("_interval", &nvShine::_interval)
        .Field("_startDelay", &nvShine::_startDelay)
        .Field("_loopCount", &nvShine::_loopCount)
        .Field("_ease", &nvShine::_ease)
        .Handler("Play", &nvShine::Play);
}

void nvShine::Rest() {
    if (!_shine) return;
    if (!m_rest) m_rest = _shine->AnchoredPosition();
    _shine->SetAnchoredPosition(*m_rest);
}

void nvShine::Play() {
    if (!_shine) return;
    Rest();
    const float travel = _travel > 0 ? _travel : _shine->Parent()->Size().x;
    Run(Tween::Sequence())
        .Append(Tween::AnchoredMoveX(_shine, m_rest->x + travel, _duration).SetEase(_ease))
        .AppendCallback(this, [this] { Rest(); })
        .AppendInterval(_interval)
        .SetLoops(Cycles(_loopCount))
        .SetDelay(_startDelay);
}
