#include "framework/ui/motion/zRotationRangeLoop.h"

REGISTER_COMPONENT(zRotationRangeLoop, MotionWidget);

void zRotationRangeLoop::Describe(Schema<zRotationRangeLoop>& schema) {
    schema.Field("RotationTime", &zRotationRangeLoop::RotationTime)
        .Field("StartAngle", &zRotationRangeLoop::StartAngle)
        .Field("EndAngle", &zRotationRangeLoop::EndAngle)
        .Field("RotateEase", &zRotationRangeLoop::RotateEase);
}

void zRotationRangeLoop::Begin() {
    GetNode()->SetRotation(StartAngle);
    Run(Tween::Rotate(GetNode(), EndAngle, RotationTime / 2))
        .SetEase(RotateEase)
        .SetLoops(Tween::Forever, LoopType::Yoyo);
}
