#include "framework/ui/easing/zEasing.h"

float zEasing::At(::Ease ease, float t, float b, float c, float d, float s) {
    return b + c * Evaluate(ease, d > 0 ? t / d : 1, s == 0 ? DefaultOvershoot : s);
}

float zEasing::Ease(std::string_view ease, float x, float t, float b, float c, float d) {
    if (ease == "linear") return linear(x, t, b, c, d);
    constexpr std::string_view prefix = "ease";
    const auto found = ease.starts_with(prefix) ? FindEase(ease.substr(prefix.size())) : std::nullopt;
    const bool offered = found && ((*found >= ::Ease::InSine && *found <= ::Ease::InOutCirc) ||
                                   (*found >= ::Ease::InBack && *found <= ::Ease::InOutBack));
    return offered ? At(*found, t, b, c, d) : 0;
}

void zEasing::Set(float start, float end, float duration) {
    m_start = start;
    m_total = end - start;
    m_duration = duration;
}
