#pragma once

#include <string_view>

#include "engine/animation/Ease.h"

/// The eases in their classic form: `t` is the time elapsed, `b` the start value, `c` the change and `d` the duration.
/// `x` is ignored. An overshoot `s` of 0 means the usual one.
class zEasing {
public:
    template <::Ease shape>
    struct Equation {
        float operator()(float x, float t, float b, float c, float d, float s = 0) const {
            return At(shape, t, b, c, d, s);
        }
    };

    /// By a method's exact name. The bounces and unknown names give 0.
    static float Ease(std::string_view ease, float x, float t, float b, float c, float d);

    void Set(float start, float end, float duration);
    /// The value between the start and the end that were set, after `step` of the duration.
    float Rate(std::string_view ease, float step) const { return Ease(ease, step, step, m_start, m_total, m_duration); }

    static constexpr Equation<::Ease::Linear> linear{};
    static constexpr Equation<::Ease::InQuad> easeInQuad{};
    static constexpr Equation<::Ease::OutQuad> easeOutQuad{};
    static constexpr Equation<::Ease::InOutQuad> easeInOutQuad{};
    static constexpr Equation<::Ease::InCubic> easeInCubic{};
    static constexpr Equation<::Ease::OutCubic> easeOutCubic{};
    static constexpr Equation<::Ease::InOutCubic> easeInOutCubic{};
    static constexpr Equation<::Ease::InQuart> easeInQuart{};
    static constexpr Equation<::Ease::OutQuart> easeOutQuart{};
    static constexpr Equation<::Ease::InOutQuart> easeInOutQuart{};
    static constexpr Equation<::Ease::InQuint> easeInQuint{};
    static constexpr Equation<::Ease::OutQuint> easeOutQuint{};
    static constexpr Equation<::Ease::InOutQuint> easeInOutQuint{};
    static constexpr Equation<::Ease::InSine> easeInSine{};
    static constexpr Equation<::Ease::OutSine> easeOutSine{};
    static constexpr Equation<::Ease::InOutSine> easeInOutSine{};
    static constexpr Equation<::Ease::InExpo> easeInExpo{};
    static constexpr Equation<::Ease::OutExpo> easeOutExpo{};
    static constexpr Equation<::Ease::InOutExpo> easeInOutExpo{};
    static constexpr Equation<::Ease::InCirc> easeInCirc{};
    static constexpr Equation<::Ease::OutCirc> easeOutCirc{};
    static constexpr Equation<::Ease::InOutCirc> easeInOutCirc{};
    static constexpr Equation<::Ease::InBack> easeInBack{};
    static constexpr Equation<::Ease::OutBack> easeOutBack{};
    static constexpr Equation<::Ease::InOutBack> easeInOutBack{};
    static constexpr Equation<::Ease::InBounce> easeInBounce{};
    static constexpr Equation<::Ease::OutBounce> easeOutBounce{};
    static constexpr Equation<::Ease::InOutBounce> easeInOutBounce{};

private:
    static float At(::Ease ease, float t, float b, float c, float d, float s = 0);

    float m_start = 0, m_total = 0, m_duration = 1;
};
