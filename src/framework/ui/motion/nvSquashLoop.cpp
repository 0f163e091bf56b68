#include "framework/ui/motion/nvSquashLoop.h"

#include <algorithm>
#include "engine/core/Random.h"

REGISTER_COMPONENT(nvSquashLoop, MotionWidget);

namespace {

constexpr float kShortestPause = 0.01f;

}  // namespace

void nvSquashLoop::Describe(Schema<nvSquashLoop>& schema) {
    schema.Field("OnPlay", &nvSquashLoop::PlayOnEnable)
        .Field("UnscaledTime", &nvSquashLoop::UnscaledTime)
        .Optional("Target", &nvSquashLoop::Target)
        .Field("PlayImmediately", &nvSquashLoop::PlayImmediately)
        .Field("Interval", &nvSquashLoop::Interval)
        .Field("StartDelay", &nvSquashLoop::StartDelay)
        .Field("RandomizePhase", &nvSquashLoop::RandomizePhase)
        .Field("StretchScale", &nvSquashLoop::StretchScale)
        .Field("OvershootScale", &nvSquashLoop::OvershootScale)
        .Field("StretchDuration", &nvSquashLoop::StretchDuration)
        .Field("OvershootDuration", &nvSquashLoop::OvershootDuration)
        .Field("SettleDuration", &nvSquashLoop::SettleDuration)
        .Field("StretchEase", &nvSquashLoop::StretchEase)
        .Field("OvershootEase", &nvSquashLoop::OvershootEase)
        .Field("SettleEase", &nvSquashLoop::SettleEase)
        .Handler("Play", &nvSquashLoop::Play)
        .Handler("PlaySquash", &nvSquashLoop::PlaySquash);
}

Vec2 nvSquashLoop::BaseScale() {
    if (!m_baseScale) m_baseScale = Element()->Scale();
    return *m_baseScale;
}

Vec2 nvSquashLoop::Scaled(Vec2 factors) {
    return BaseScale() * factors;
}

void nvSquashLoop::Begin() {
    if (PlayImmediately) return Play();
    const float phase = RandomizePhase && Interval > 0 ? Random::Range(0.f, Interval) : 0;
    m_looping = true;
    After(StartDelay + phase, [this] { Play(); });
}

Tween nvSquashLoop::Hop() {
    Element()->SetScale(BaseScale());
    return Run(Tween::Sequence())
        .Append(Tween::Scale(Element(), Scaled(StretchScale), StretchDuration).SetEase(StretchEase))
        .Append(Tween::Scale(Element(), Scaled(OvershootScale), OvershootDuration).SetEase(OvershootEase))
        .Append(Tween::Scale(Element(), BaseScale(), SettleDuration).SetEase(SettleEase));
}

void nvSquashLoop::Play() {
    Hop().AppendInterval(std::max(Interval, kShortestPause)).SetLoops(Tween::Forever);
    m_looping = true;
}

void nvSquashLoop::PlaySquash() {
    Hop().OnComplete(this, [this] {
        if (m_looping && IsActiveAndEnabled()) Play();
    });
}

void nvSquashLoop::Rest() {
    m_looping = false;
    Element()->SetScale(BaseScale());
}
