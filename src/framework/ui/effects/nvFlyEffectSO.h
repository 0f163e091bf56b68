#pragma once

#include "engine/animation/Tween.h"
#include "engine/render/Graphic.h"
#include "framework/ui/easing/nvAnimationCurveSO.h"

/// The look of a flight. Each pair of ...Start and ...End is a range from which every flight draws a value of its own,
/// so that a burst of icons spreads out. A weight is the overshoot of an ease, or the power to which a curve is raised.
struct nvFlyEffectSO : Preset {
    static void Describe(Schema<nvFlyEffectSO>& schema);

    bool IsFollowTarget = false;
    bool IsStartScale = false;
    float StartScaleStart = 1;
    float StartScaleEnd = 1;
    float DurationStart = 1.2f;
    float DurationEnd = 1.5f;
    float DelayStart = 0.12f;
    float DelayEnd = 0.3f;

    // The two axes have eases of their own, which bends the path. A curve replaces its axis's ease.
    Ease xEase = Ease::InOutSine;
    std::shared_ptr<nvAnimationCurveSO> xEaseCurve;
    float xEaseWeightStart = 2.5f;
    float xEaseWeightEnd = 3.3f;
    Ease yEase = Ease::InOutBack;
    std::shared_ptr<nvAnimationCurveSO> yEaseCurve;
    float yEaseWeightStart = -0.1f;
    float yEaseWeightEnd = -0.1f;

    // An optional scale for the first share of the flight.
    bool IsMScale = false;
    float MScaleTimeRate = 0.5f;
    float MScaleStart = 1.3f;
    float MScaleEnd = 1.3f;
    Ease MScaleEase = Ease::OutBack;
    float MScaleEaseWeightStart = 10;
    float MScaleEaseWeightEnd = 10;

    // The scale on arrival.
    float ScaleStart = 1.3f;
    float ScaleEnd = 1.3f;
    Ease ScaleEase = Ease::OutBack;
    float ScaleEaseWeightStart = 10;
    float ScaleEaseWeightEnd = 10;

    bool IsCompleteHide = true;  ///< The icon hides itself after the arrival callback.
    MaterialPtr HideMaterial;    ///< Any material makes it fade and grow first. It is not applied.
    float HideStart = 0.2f;
    float HideEnd = 0.2f;
    float HideScaleStart = 1.7f;
    float HideScaleEnd = 1.7f;
};
