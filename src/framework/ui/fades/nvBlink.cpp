#include "framework/ui/fades/nvBlink.h"

REGISTER_COMPONENT(nvBlink, MotionWidget);

void nvBlink::Describe(Schema<nvBlink>& schema) {
    schema.Field("_playOnEnable", &nvBlink::PlayOnEnable)
        .Field("_unscaledTime", &nvBlink::UnscaledTime)
        .Optional("_canvasGroup", &nvBlink::_canvasGroup)
        .Optional("_graphic", &nvBlink::_graphic)
        .Field("_minAlpha", &nvBlink::_minAlpha)
        .Field("_maxAlpha", &nvBlink::_maxAlpha)
        .Field("_duration", &nvBlink::_duration)
        .Field("_loopCount", &nvBlink::_loopCount)
        .Field("_ease", &nvBlink::_ease)
        .Handler("Play", &nvBlink::Play);
}

void nvBlink::CacheOrig() {
    if (m_origAlpha) return;
    if (!_canvasGroup && !_graphic) {
        _canvasGroup = GetComponent<CanvasGroup>();
        _graphic = GetComponent<Graphic>();
    }
    m_origAlpha = GetAlpha();
}

float nvBlink::GetAlpha() const {
    return _canvasGroup ? _canvasGroup->Alpha() : _graphic ? _graphic->Alpha() : 1;
}

void nvBlink::SetAlpha(float alpha) {
    if (_canvasGroup)
        _canvasGroup->SetAlpha(alpha);
    else if (_graphic)
        _graphic->SetAlpha(alpha);
}

void nvBlink::Play() {
    CacheOrig();
    SetAlpha(_maxAlpha);
    Run(Tween::Value(this, _maxAlpha, _minAlpha, _duration, [this](float alpha) { SetAlpha(alpha); }))
        .SetEase(_ease)
        .SetLoops(Cycles(_loopCount * 2), LoopType::Yoyo);
}

void nvBlink::Rest() {
    if (m_origAlpha) SetAlpha(*m_origAlpha);
}
