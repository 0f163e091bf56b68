#pragma once

#include "framework/ui/motion/MotionWidget.h"

/// Swings its node between two angles with an ease.
class zRotationRangeLoop : public MotionWidget {
public:
    static void Describe(Schema<zRotationRangeLoop>& schema);

    float RotationTime = 0.7f;  ///< There and back.
    float StartAngle = 0;
    float EndAngle = 0;
    Ease RotateEase = Ease::Unset;

protected:
    void Begin() override;
};
