#include "framework/ui/motion/zRotationLoop.h"

#include <cmath>

REGISTER_COMPONENT(zRotationLoop, Component);

void zRotationLoop::Describe(Schema<zRotationLoop>& schema) {
    schema.Field("TurnSpeed", &zRotationLoop::TurnSpeed)
        .Field("StartAngle", &zRotationLoop::StartAngle)
        .Field("EndAngle", &zRotationLoop::EndAngle);
}

void zRotationLoop::Update() {
    const float angle = GetNode()->Rotation() + TurnSpeed * Time::Delta();
    if (StartAngle == 0 && EndAngle == 0) return GetNode()->SetRotation(std::fmod(angle, 360.f));
    if (angle < StartAngle) TurnSpeed = std::abs(TurnSpeed);
    if (angle > EndAngle) TurnSpeed = -std::abs(TurnSpeed);
    GetNode()->SetRotation(Clamp(angle, StartAngle, EndAngle));
}
