#pragma once

#include "engine/animation/Ease.h"

enum class nvEase {
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InSine,
    OutSine,
    InOutSine,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    Linear,
    Spring,
    InBounce,
    OutBounce,
    InOutBounce,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
};

/// The easing functions of the movers, from a progress in 0..1 to an eased value. Most are the engine's; the
/// exponential ones do not snap to their ends, and the elastic ones swing differently.
class nvEaseFunc {
public:
    using Function = float (*)(float t);

    /// Linear for a value outside the enumeration.
    static Function GetFunc(nvEase enumEase);

    static float Linear(float t) { return t; }
    static float Spring(float t);
    static float InExpo(float t);
    static float OutExpo(float t);
    static float InOutExpo(float t);
    static float InElastic(float t);
    static float OutElastic(float t);
    static float InOutElastic(float t);

    static float InQuad(float t) { return Evaluate(Ease::InQuad, t); }
    static float OutQuad(float t) { return Evaluate(Ease::OutQuad, t); }
    static float InOutQuad(float t) { return Evaluate(Ease::InOutQuad, t); }
    static float InCubic(float t) { return Evaluate(Ease::InCubic, t); }
    static float OutCubic(float t) { return Evaluate(Ease::OutCubic, t); }
    static float InOutCubic(float t) { return Evaluate(Ease::InOutCubic, t); }
    static float InQuart(float t) { return Evaluate(Ease::InQuart, t); }
    static float OutQuart(float t) { return Evaluate(Ease::OutQuart, t); }
    static float InOutQuart(float t) { return Evaluate(Ease::InOutQuart, t); }
    static float InQuint(float t) { return Evaluate(Ease::InQuint, t); }
    static float OutQuint(float t) { return Evaluate(Ease::OutQuint, t); }
    static float InOutQuint(float t) { return Evaluate(Ease::InOutQuint, t); }
    static float InSine(float t) { return Evaluate(Ease::InSine, t); }
    static float OutSine(float t) { return Evaluate(Ease::OutSine, t); }
    static float InOutSine(float t) { return Evaluate(Ease::InOutSine, t); }
    static float InCirc(float t) { return Evaluate(Ease::InCirc, t); }
    static float OutCirc(float t) { return Evaluate(Ease::OutCirc, t); }
    static float InOutCirc(float t) { return Evaluate(Ease::InOutCirc, t); }
    static float InBounce(float t) { return Evaluate(Ease::InBounce, t); }
    static float OutBounce(float t) { return Evaluate(Ease::OutBounce, t); }
    static float InOutBounce(float t) { return Evaluate(Ease::InOutBounce, t); }
    static float InBack(float t) { return Evaluate(Ease::InBack, t); }
    static float OutBack(float t) { return Evaluate(Ease::OutBack, t); }
    static float InOutBack(float t) { return Evaluate(Ease::InOutBack, t); }
};
