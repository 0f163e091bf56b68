#include "framework/ui/motion/nvDoongLoop.h"

REGISTER_COMPONENT(nvDoongLoop, MotionWidget);

void nvDoongLoop::Describe(Schema<nvDoongLoop>& schema) {
    schema.Field("OnPlay", &nvDoongLoop::PlayOnEnable)
        .Field("UnscaledTime", &nvDoongLoop::UnscaledTime)
        .Field("Duration", &nvDoongLoop::Duration)
        .Field("InitialPlayDelay", &nvDoongLoop::InitialPlayDelay)
        .Field("UpMove", &nvDoongLoop::UpMove)
        .Field("DownMove", &nvDoongLoop::DownMove)
        .Field("OffY", &nvDoongLoop::OffY)
        .Field("Easing", &nvDoongLoop::Easing)
        .Field("EasingWeight", &nvDoongLoop::EasingWeight)
        .Handler("Play", &nvDoongLoop::Play);
}

void nvDoongLoop::Play() {
    Stop();
    const Vec2 rest = GetNode()->AnchoredPosition();
    m_rest = rest;
    GetNode()->SetAnchoredPosition({rest.x, rest.y + UpMove + OffY});
    Run(Tween::AnchoredMoveY(GetNode(), rest.y - DownMove + OffY, Duration))
        .SetEase(Easing, EasingWeight)
        .SetLoops(Tween::Forever, LoopType::Yoyo);
}

void nvDoongLoop::Rest() {
    if (const auto rest = std::exchange(m_rest, {})) GetNode()->SetAnchoredPosition(*rest);
}
