#pragma once

#include "engine/animation/Curve.h"
#include "engine/scene/Presets.h"

/// A drawn easing curve that several screens and effects share.
struct nvAnimationCurveSO : Preset {
    static void Describe(Schema<nvAnimationCurveSO>& schema);

    const Curve& Easing() const { return EaseCurve; }

    Curve EaseCurve;
};
