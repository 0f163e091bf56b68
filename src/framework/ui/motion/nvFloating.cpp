#include "framework/ui/motion/nvFloating.h"

#include <cmath>

#include "engine/ui/ScreenDim.h"

REGISTER_COMPONENT(nvFloating, Component);

void nvFloating::Describe(Schema<nvFloating>& schema) {
    schema.Field("RottationSpeed", &nvFloating::RottationSpeed)
        .Field("Bounciness", &nvFloating::Bounciness)
        .Field("Frequency", &nvFloating::Frequency);
}

void nvFloating::Start() {
    m_rest = GetNode()->AnchoredPosition();
    // In step with the others that started with the stage's clock.
    m_time = Time::Now();
}

void nvFloating::Update() {
    if (ScreenDim::Over(*GetNode())) return;
    m_time += Time::Delta();
    const Vec2 turn = GetNode()->Turn();
    GetNode()->SetTurn({turn.x, std::fmod(turn.y + RottationSpeed * Time::Delta(), 360.f)});
    GetNode()->SetAnchoredPosition(m_rest);
    GetNode()->SetPosition(Position() + Vec2{0, Bounciness * static_cast<float>(std::sin(kPi * Frequency * m_time))});
}
