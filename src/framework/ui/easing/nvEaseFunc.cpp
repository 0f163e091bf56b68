#include "framework/ui/easing/nvEaseFunc.h"

#include <cmath>
#include <iterator>
#include "engine/core/Math.h"

nvEaseFunc::Function nvEaseFunc::GetFunc(nvEase enumEase) {
    static constexpr Function kFunctions[] = {
        InQuad,     OutQuad,     InOutQuad, InCubic,    OutCubic,  InOutCubic, InQuart,    OutQuart,
        InOutQuart, InQuint,     OutQuint,  InOutQuint, InSine,    OutSine,    InOutSine,  InExpo,
        OutExpo,    InOutExpo,   InCirc,    OutCirc,    InOutCirc, Linear,     Spring,     InBounce,
        OutBounce,  InOutBounce, InBack,    OutBack,    InOutBack, InElastic,  OutElastic, InOutElastic};
    const auto index = static_cast<size_t>(enumEase);
    return index < std::size(kFunctions) ? kFunctions[index] : Linear;
}

float nvEaseFunc::Spring(float t) {
    return 1 - std::exp(-6 * t) * std::cos(4.5f * kPi * t);
}

float nvEaseFunc::InExpo(float t) {
    return std::exp2(10 * (t - 1));
}

float nvEaseFunc::OutExpo(float t) {
    return 1 - std::exp2(-10 * t);
}

float nvEaseFunc::InOutExpo(float t) {
    return t < 0.5f ? InExpo(2 * t) / 2 : (1 + OutExpo(2 * t - 1)) / 2;
}

float nvEaseFunc::InElastic(float t) {
    return std::sin(6.5f * kPi * t) * InExpo(t);
}

float nvEaseFunc::OutElastic(float t) {
    return std::sin(-6.5f * kPi * (t + 1)) * std::exp2(-10 * t) + 1;
}

float nvEaseFunc::InOutElastic(float t) {
    return t < 0.5f ? InElastic(2 * t) / 2 : (1 + OutElastic(2 * t - 1)) / 2;
}
